/*
 * Turns a world's components into one frame: it collects the live renderers, sorts them, and draws
 * them in two passes with the debug overlay last. The Renderer2D is tied to one video device and
 * the texture cache to one Renderer2D, so a change of either empties the cache. A frame takes its
 * renderer from renderer(), runs draw(), which begins the frame but does not end it, and may add
 * drawOverlayReadout() before the caller ends it. One flag, physicsDebug_, governs both the
 * overlay and the recording in the physics source.
 */
#include "platform/render/components/scene_renderer.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/components/backdrop.h"
#include "platform/render/components/camera.h"
#include "platform/render/components/debug_lines.h"
#include "platform/render/components/frame_time_overlay.h"
#include "platform/render/components/renderer.h"
#include "platform/render/components/scene_draw_context.h"
#include "platform/render/debug_draw.h"
#include "platform/render/video.h"

namespace engine {

namespace {
// A sorting record valid only for the current pass: the pointer is not owned, so no renderer may
// be destroyed while a list of these is in use.
struct Entry {
    Renderer* renderer;
    float z;
    std::size_t order;
};

// Active, enabled renderers in hierarchy order (roots in order, depth first).
std::vector<Entry> collect(const World& world, bool backdrops) {
    std::vector<Entry> out;
    for (GameObject* root : world.roots()) {
        root->visit(false, [&](const GameObject& go) {
            for (const auto& c : go.components()) {
                auto* r = dynamic_cast<Renderer*>(c.get());
                if (!r || !r->enabled() || r->isBeingDestroyed()) continue;
                // Keeps one kind per call: with backdrops true only Backdrop components pass, with
                // false only the others.
                if ((dynamic_cast<Backdrop*>(r) != nullptr) != backdrops) continue;
                // out.size() is read before the push, so it numbers the kept renderers 0, 1, 2 in
                // visiting order.
                out.push_back({r, go.transform().position().z, out.size()});
            }
            return true;
        });
    }
    // Within one sortingOrder, z 5 is drawn before z 1, so the nearer one covers it. The visiting
    // number is unique and settles the remaining ties, which std::sort alone would leave in no
    // fixed order.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    return out;
}
}  // namespace

Renderer2D& SceneRenderer::renderer(Video& video) {
    auto device = video.rendererRef();
    // Neither owner ordering before the other means both refer to the same shared device.
    // Ownership is compared rather than addresses, since a new device could reuse the address of a
    // dead one. On first use renderer_ is null, so the renderer is built.
    bool same = renderer_ && !device_.expired() && !device_.owner_before(device) &&
                !device.owner_before(device_);
    if (!same) {
        // Cached textures belong to the old renderer, so they are dropped before it is replaced.
        textures_.clear();
        texturesFor_ = nullptr;
        renderer_ = std::make_unique<Renderer2D>(video);
        device_ = device;
    }
    return *renderer_;
}

std::vector<Renderer*> SceneRenderer::drawOrder(const World& world) const {
    std::vector<Renderer*> out;
    for (const Entry& e : collect(world, false)) out.push_back(e.renderer);
    return out;
}

void SceneRenderer::setPhysicsDebug(bool on) {
    physicsDebug_ = on;
    if (physicsSource_.setRecording) physicsSource_.setRecording(on);
}

void SceneRenderer::setPhysicsDebugSource(PhysicsDebugSource source) {
    physicsSource_ = std::move(source);
    // Hands the current state to the new source, so it does not matter whether the overlay was
    // switched on before or after the source was connected.
    if (physicsSource_.setRecording) physicsSource_.setRecording(physicsDebug_);
}

void SceneRenderer::afterLateUpdate(float) {
    if (const Input* input = world_.service<Input>(); input && input->GetKeyDown(Key::F3))
        setPhysicsDebug(!physicsDebug_);
    syncMainCamera(world_);
    // The output size is asked for only through a renderer whose device still exists; until then
    // the camera keeps the size it has.
    if (renderer_ && !device_.expired()) {
        if (Camera2D* camera = world_.service<Camera2D>())
            camera->setOutputSize(renderer_->video().outputSize().toVector());
    }
}

void SceneRenderer::draw(World& world, Renderer2D& renderer) {
    // Handles from one renderer must not be used with another. Drawing alternately on two
    // renderers therefore empties the cache on each call.
    if (texturesFor_ != &renderer) {
        textures_.clear();
        texturesFor_ = &renderer;
    }
    Camera2D* camera = world.service<Camera2D>();
    if (!camera) camera = &world.emplaceService<Camera2D>();
    // A camera service created just above has not been through afterLateUpdate, so it is synced
    // here, before beginFrame uses it.
    syncMainCamera(world);
    const Camera* main = Camera::main(world);
    renderer.beginFrame(*camera, main ? main->backgroundColor : kDefaultBackgroundColor);

    SceneDrawContext context(world, renderer, textures_);
    auto drawAll = [&](const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            Renderer* r = e.renderer;
            world.guarded(r->typeName() + ".render", [&] { r->render(context); });
        }
    };
    // Backdrops get a pass of their own, so one with sortingOrder 10 still lies behind a sprite
    // with sortingOrder -5.
    drawAll(collect(world, true));
    drawAll(collect(world, false));

    if (physicsDebug_) {
        RendererDebugDraw debug(renderer);
        if (physicsSource_.snapshot) drawPhysicsOverlay(physicsSource_.snapshot(), debug);
        // The debug lines game code asked for during this frame.
        if (const DebugLines* lines = world.service<DebugLines>())
            for (const DebugLines::Line& line : lines->lines(world.time().frameCount))
                debug.segment(line.from.xy(), line.to.xy(), line.color);
    }
}

void SceneRenderer::drawOverlayReadout(const World& world, Renderer2D& renderer) const {
    if (!physicsDebug_) return;
    if (const FrameTimes* times = world.service<FrameTimes>()) drawFrameTimes(*times, renderer);
}

SceneRenderer& installSceneRenderer(World& world, int systemOrder) {
    // A repeated call returns the existing renderer and ignores systemOrder.
    if (SceneRenderer* existing = world.service<SceneRenderer>()) return *existing;
    auto& scene = world.emplaceService<SceneRenderer>(world);
    world.addSystem(scene, systemOrder);
    return scene;
}

}  // namespace engine
