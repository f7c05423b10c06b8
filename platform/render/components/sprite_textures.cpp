/*
 * Looks up sprite textures by path and remembers every outcome, failures included. A new path is
 * resolved to a file, loaded through the renderer's own texture store, and replaced by the checker
 * if either step fails. Entries stay until clear(), so an asset added later is not noticed before
 * then.
 */
#include "platform/render/components/sprite_textures.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/render/renderer2d.h"

namespace engine {

namespace {
// Only a dot after the last slash counts: "art/Earth.png" has an extension, "art/v1.2/Earth" has
// none.
bool hasExtension(std::string_view path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

std::string userText(const Component* user) {
    if (!user) return {};
    return " (wanted by " + user->gameObject().path() + " " + user->typeName() + ")";
}
}  // namespace

TextureHandle SpriteTextures::get(Renderer2D& renderer, const Resources* resources, Log& log,
                                  std::string_view resourcePath, const Component* user) {
    if (resourcePath.empty()) return nullptr;
    // The map's transparent comparison lets the string_view be looked up without building a
    // string.
    if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return it->second;

    std::optional<std::filesystem::path> file;
    if (resources) {
        // An explicit extension is tried as written first; ".png" is the usual one left out.
        if (hasExtension(resourcePath)) file = resources->find(resourcePath);
        // Also reached when a name with a dot was not found as written, so "Earth.v2" gets a
        // second try with ".png". Without resources, file stays empty and the path is logged as
        // missing.
        if (!file) file = resources->find(resourcePath, ".png");
    }
    TextureHandle texture;
    if (!file) {
        log.write("render: sprite '" + std::string(resourcePath) + "' is not in the asset folders" +
                  userText(user));
    } else if (auto loaded = renderer.textures().load(file->string())) {
        texture = *loaded;
    } else {
        log.write(loaded.error() + userText(user));
    }
    if (!texture) texture = renderer.textures().missingTexture();
    // The checker is stored too, which is what limits a failure to one log line. The key is copied
    // because the caller's view may not outlive the call.
    byPath_.emplace(std::string(resourcePath), texture);
    return texture;
}

}  // namespace engine
