/*
 * Describes the drawing components to the global type registry, giving each a name and binding the
 * members that can be reached by string. Renderer goes in first and the four drawables name it as
 * their base, while Camera stands alone. Plain data is bound by member pointer and so is written
 * directly, while materials and line points go through getter and setter pairs, which leaves their
 * bookkeeping to the classes themselves.
 */
#include "platform/render/components/render_types.h"

#include "platform/core/type_registry.h"
#include "platform/render/components/backdrop.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/line_renderer.h"
#include "platform/render/components/planet_renderer.h"
#include "platform/render/components/sprite_renderer.h"

namespace engine {

void registerRenderTypes() {
    auto& registry = TypeRegistry::global();
    // Renderer stands for the whole set: once it is found, nothing below runs again, so a second
    // call adds no duplicates. A type added above this check would be registered on every call.
    if (registry.find<Renderer>()) return;

    // The properties use the shared accessors because material() would give the renderer its own
    // copy just by being read. Both cover slot 0: setting sharedMaterial replaces that slot alone,
    // setting sharedMaterials replaces the whole list.
    registry.add<Renderer>("Renderer")
        .field("sortingOrder", &Renderer::sortingOrder)
        .property<MaterialRef>(
            "sharedMaterial", [](const Renderer& r) { return r.sharedMaterial(); },
            [](Renderer& r, MaterialRef m) { r.setSharedMaterial(std::move(m)); })
        .property<std::vector<MaterialRef>>(
            "sharedMaterials", [](const Renderer& r) { return r.sharedMaterials(); },
            [](Renderer& r, std::vector<MaterialRef> m) { r.setSharedMaterials(std::move(m)); });

    registry.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);

    // Values land in these members unchecked; SpriteRenderer::naturalSize deals with a zero size
    // or an unusable pixelsPerUnit at drawing time.
    registry.add<SpriteRenderer, Renderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size)
        .field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);

    // The positions getter returns its vector by value, so editing the result changes the line
    // only once it is set back.
    registry.add<LineRenderer, Renderer>("LineRenderer")
        .property<int>(
            "positionCount", [](const LineRenderer& l) { return l.positionCount(); },
            [](LineRenderer& l, int n) { l.setPositionCount(n); })
        .property<std::vector<Vector3>>(
            "positions", [](const LineRenderer& l) { return l.GetPositions(); },
            [](LineRenderer& l, std::vector<Vector3> p) { l.SetPositions(p); })
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("dashLength", &LineRenderer::dashLength)
        .field("gapLength", &LineRenderer::gapLength)
        .field("dashOffset", &LineRenderer::dashOffset)
        .method("GetPosition", &LineRenderer::GetPosition);

    registry.add<PlanetRenderer, Renderer>("PlanetRenderer")
        .field("planet", &PlanetRenderer::planet)
        .field("sheet", &PlanetRenderer::sheet)
        .field("frameCount", &PlanetRenderer::frameCount)
        .field("radius", &PlanetRenderer::radius)
        .field("color", &PlanetRenderer::color)
        .field("rollPhase", &PlanetRenderer::rollPhase)
        .field("rollAngle", &PlanetRenderer::rollAngle)
        .field("followMotion", &PlanetRenderer::followMotion)
        .method("currentFrame", &PlanetRenderer::currentFrame);

    registry.add<Backdrop, Renderer>("Backdrop")
        .field("sprite", &Backdrop::sprite)
        .field("color", &Backdrop::color)
        .field("layers", &Backdrop::layers);
}

}  // namespace engine
