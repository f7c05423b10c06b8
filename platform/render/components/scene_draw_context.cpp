/*
 * Joins a drawing call to the frame's renderer and the world's services. A world without a
 * Resources service passes null on, and SpriteTextures::get then treats the path as not found.
 */
#include "platform/render/components/scene_draw_context.h"

#include "platform/core/world.h"
#include "platform/data/resources.h"
#include "platform/render/components/sprite_textures.h"
#include "platform/render/renderer2d.h"

namespace engine {

const Camera2D& SceneDrawContext::camera() const {
    return renderer_.camera();
}

TextureHandle SceneDrawContext::texture(std::string_view resourcePath,
                                        const Component& user) const {
    return textures_.get(renderer_, world_.service<Resources>(), world_.log(), resourcePath, &user);
}

}  // namespace engine
