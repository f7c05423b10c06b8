#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/watched_transforms.h"
#include "platform/data/resources.h"
#include "platform/input/input.h"
#include "platform/render/renderer2d.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_stamp.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_scale.h"
#include "platform/ui/ui_walk.h"

namespace engine {

namespace {

// Two clicks closer than this count as a double click.
constexpr double kMultiClickSec = 0.3;

GameObject* parentOf(const GameObject& go) {
    Transform* p = go.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

bool isSelfOrBelow(const GameObject* object, const GameObject& ancestor) {
    return object && object->transform().IsChildOf(ancestor.transform());
}

/// The nearest object from `from` upwards with an active, enabled component implementing H.
template <class H>
GameObject* handlerOwner(GameObject* from) {
    for (GameObject* go = from; go; go = parentOf(*go))
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return go;
    return nullptr;
}

/// Calls `call` on every active, enabled component of `go` implementing H, each guarded.
template <class H, class Call>
void execute(World& world, GameObject& go, const char* operation, Call call) {
    std::vector<Ref<Component>> receivers;
    for (const auto& c : go.components())
        if (dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        world.guarded(c->typeName() + "." + operation, [&] { call(*dynamic_cast<H*>(c)); });
    }
}

/// The receiver of a press on `hit`: a down handler upwards, else a click handler upwards.
GameObject* pressReceiver(GameObject* hit) {
    if (GameObject* down = handlerOwner<IPointerDownHandler>(hit)) return down;
    return handlerOwner<IPointerClickHandler>(hit);
}

// A widget look that moves a rect (a slider's fill) asks for another layout; the looks settle
// after one, so more passes than this in one update mean something keeps changing on its own.
constexpr int kMostLayoutPasses = 4;

/// The topmost touch-catching graphic's object at canvas point `p`, or nullptr.
GameObject* hitIn(const std::vector<UiElement>& elements, Vector2 p) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->node.blocksRaycasts) continue;
        if (it->node.canvasRect().contains(p)) return &it->graphic->gameObject();
    }
    return nullptr;
}

/// Looks up sprite textures for one frame's drawing.
class FrameDrawContext final : public UiDrawContext {
  public:
    FrameDrawContext(Renderer2D& renderer, Resources* resources, Log& log,
                     std::set<std::string>& reported,
                     std::map<std::string, std::string, std::less<>>& files)
        : renderer_(renderer),
          resources_(resources),
          log_(log),
          reported_(reported),
          files_(files) {}

    Renderer2D& renderer() override { return renderer_; }

    const Texture* texture(const std::string& path) override {
        if (path.empty()) return nullptr;
        TextureCache& cache = renderer_.textures();
        // Textures made in memory are found under their key; files through the asset folders.
        if (cache.contains(path)) {
            auto loaded = cache.load(path);
            return loaded ? loaded->get() : cache.missingTexture().get();
        }
        auto known = files_.find(path);
        if (known == files_.end()) {
            std::string file;
            if (resources_)
                if (auto found = resources_->find(path)) file = found->string();
            known = files_.emplace(path, file).first;
        }
        if (known->second.empty()) {
            reportOnce("ui: no texture '" + path + "' in the asset folders");
            return cache.missingTexture().get();
        }
        auto loaded = cache.load(known->second);
        if (!loaded) {
            reportOnce(loaded.error());
            return cache.missingTexture().get();
        }
        return loaded->get();
    }

    void reportOnce(const std::string& line) override {
        if (reported_.insert(line).second) log_.write(line);
    }

  private:
    Renderer2D& renderer_;
    Resources* resources_;
    Log& log_;
    std::set<std::string>& reported_;
    std::map<std::string, std::string, std::less<>>& files_;
};

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), pointer_(std::make_shared<PointerEventData>()), focus_(world, *this) {
}

void UiSystem::afterUpdate(float) {
    processPointer();
    if (const Input* input = world_.service<Input>()) focus_.process(*input);
}

void UiSystem::afterLateUpdate(float) {
    updateLayout();
}

void UiSystem::updateLayout() {
    ensureLayout();
}

UiSystem::LayoutInputs UiSystem::layoutInputs() const {
    LayoutInputs in;
    in.settings = uiSettingsStamp();
    in.transforms = Transform::watchedChangeStamp();
    in.activity = world_.activityStamp();
    in.structure = world_.structureStamp();
    in.canvasSize = canvasSizeOf(world_);
    if (const auto* scale = world_.service<UiScale>()) {
        in.hasUiScale = true;
        in.uiScale = scale->factor;
    }
    return in;
}

bool UiSystem::layoutHolds() const {
    return laidOutFrom_ && *laidOutFrom_ == layoutInputs();
}

void UiSystem::ensureLayout() const {
    if (layoutHolds() || movePlacesOnly()) {
        // Index loop: a look may ask for a layout of its own, which replaces the list.
        for (std::size_t i = 0; i < widgets_.size(); ++i) refreshWidget(widgets_[i]);
    } else {
        layOut();
    }
    for (int pass = 1; pass < kMostLayoutPasses && !layoutHolds(); ++pass) layOut();
}

const std::vector<UiElement>& UiSystem::elements() const {
    ensureLayout();
    return graphics_;
}

bool UiSystem::movePlacesOnly() const {
    if (!laidOutFrom_) return false;
    LayoutInputs now = layoutInputs();
    const std::uint64_t since = laidOutFrom_->transforms;
    now.transforms = since;
    if (!(now == *laidOutFrom_)) return false;
    moved_.clear();
    if (!watchedChangesSince(since, moved_)) return false;
    // Scale and turn enter only the mapping to the canvas of the element and those below it.
    for (UiElement& e : graphics_) {
        // Compared as addresses only: a transform freed since may be in the record.
        bool below = false;
        for (const Transform* t = &e.node.object->transform(); t && !below; t = t->parent())
            below = std::find(moved_.begin(), moved_.end(), t) != moved_.end();
        if (below) e.node = nodeOf(*e.node.object, now.canvasSize);
    }
    laidOutFrom_->transforms = Transform::watchedChangeStamp();
    return true;
}

void UiSystem::refreshWidget(const LaidOutWidget& entry) const {
    const PointerEventData& pointer = *pointer_;
    const bool hovered = isSelfOrBelow(pointer.pointerEnter.get(), *entry.object);
    const bool pressed = pointer.pressed && pointer.pointerPress.get() == entry.object;
    entry.widget->refresh(hovered, pressed, entry.groupsInteractable);
}

void UiSystem::layOut() const {
    ++layoutPasses_;
    // Taken before: whatever the pass itself changes (a layout group placing its children, a
    // slider's fill) shows as a change, and the next pass confirms the result.
    const LayoutInputs from = layoutInputs();
    laidOutFrom_.reset();
    graphics_.clear();
    widgets_.clear();
    walkUi(world_, [&](GameObject& go, const UiNode& node) {
        // Its scale and rotation place it: a change of them must be noticed.
        go.transform().watchChanges();
        const auto& components = go.components();
        for (const auto& c : components)
            if (auto* group = componentAs<LayoutGroup>(c.get());
                group && !c->isBeingDestroyed() && group->enabled())
                group->applyLayout({node.layout.width, node.layout.height});
        for (const auto& c : components)
            if (auto* widget = componentAs<Selectable>(c.get());
                widget && !c->isBeingDestroyed() && widget->enabled()) {
                widgets_.push_back({widget, &go, node.interactable});
                refreshWidget(widgets_.back());
            }
        for (const auto& c : components)
            if (auto* graphic = componentAs<Graphic>(c.get());
                graphic && !c->isBeingDestroyed() && graphic->enabled())
                graphics_.push_back({graphic, node});
    });
    laidOutFrom_ = from;
}

GameObject* UiSystem::raycast(Vector2 screen) const {
    const Vector2 p = screenToCanvasPoint(world_, screen);
    // Between layouts (a click handler changed the UI) the elements are where they are now.
    if (layoutHolds()) return hitIn(graphics_, p);
    return hitIn(collectGraphics(world_), p);
}

void UiSystem::processPointer() {
    const std::uint64_t frame = world_.time().frameCount;
    if (frame == routedFrame_) return;
    routedFrame_ = frame;
    const Input* input = world_.service<Input>();
    if (!input) return;
    updateLayout();

    PointerEventData& data = *pointer_;
    const Vector2 position = input->mousePosition();
    data.delta = position - data.position;
    data.position = position;
    data.pointerEnter.reset(raycast(position));

    if (input->GetMouseButtonDown()) press();
    if (data.pressed && input->GetMouseButton() && data.delta != Vector2{}) drag();
    if (input->GetMouseButtonUp()) release();
}

void UiSystem::press() {
    PointerEventData& data = *pointer_;
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    data.pressPosition = data.position;
    GameObject* hit = data.pointerEnter.get();
    data.rawPointerPress.reset(hit);
    data.pointerPress.reset();
    dragTarget_.reset();
    GameObject* receiver = pressReceiver(hit);
    // A press inside a non-interactable group is caught (it does not reach what lies beneath)
    // but goes to nobody.
    if (!receiver || !nodeOf(*receiver, canvasSizeOf(world_)).interactable) return;
    data.pointerPress.reset(receiver);
    dragTarget_.reset(handlerOwner<IDragHandler>(hit));
    execute<IPointerDownHandler>(world_, *receiver, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::drag() {
    PointerEventData& data = *pointer_;
    data.dragging = true;
    if (GameObject* target = dragTarget_.get())
        execute<IDragHandler>(world_, *target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void UiSystem::release() {
    PointerEventData& data = *pointer_;
    Ref<GameObject> pressed = data.pointerPress;
    data.pressed = false;
    if (GameObject* receiver = pressed.get())
        execute<IPointerUpHandler>(world_, *receiver, "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The handlers may have changed the UI: look again at what is under the pointer.
    GameObject* under = raycast(data.position);
    data.pointerEnter.reset(under);
    GameObject* clicked = handlerOwner<IPointerClickHandler>(under);
    if (GameObject* receiver = pressed.get();
        receiver && clicked == receiver && data.eligibleForClick) {
        double now = world_.time().timeSinceStart;
        data.clickCount = (data.clickCount > 0 && now - data.clickTime < kMultiClickSec)
                              ? data.clickCount + 1
                              : 1;
        data.clickTime = now;
        execute<IPointerClickHandler>(world_, *receiver, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    dragTarget_.reset();
}

void UiSystem::draw(Renderer2D& renderer, const Camera2D&) {
    updateLayout();
    FrameDrawContext context(renderer, world_.service<Resources>(), world_.log(), reported_,
                             textureFiles_);
    for (const UiElement& e : graphics_) e.graphic->draw(context, e.node);
    focus_.draw(renderer);
}

std::optional<Rect> UiSystem::screenRectOf(const GameObject& object) const {
    if (!rootCanvasOf(object)) return std::nullopt;
    ensureLayout();
    return canvasToScreenRect(world_, nodeOf(object, canvasSizeOf(world_)).canvasRect());
}

std::string UiSystem::whyNotTappable(const GameObject& object) const {
    if (!rootCanvasOf(object)) return "is not on a canvas";
    ensureLayout();
    const UiNode node = nodeOf(object, canvasSizeOf(world_));
    const Rect rect = node.canvasRect();
    if (!object.activeInHierarchy() || node.groupAlpha <= 0.001f || rect.width <= 0.0f ||
        rect.height <= 0.0f)
        return "is hidden";
    if (!node.blocksRaycasts || !node.interactable) return "is not interactable";
    if (const auto* own = object.GetComponent<Selectable>(); own && !own->IsInteractable())
        return "is not interactable";
    const Rect screen = canvasToScreenRect(world_, rect);
    GameObject* hit = raycast(screen.center());
    if (!hit) return "does not catch touches";
    GameObject* receiver = pressReceiver(hit);
    const bool reaches =
        receiver == &object ||
        // A tap on a part of the object (its label, its own picture) that passes up through it.
        (isSelfOrBelow(hit, object) &&
         (!receiver || object.transform().IsChildOf(receiver->transform())));
    if (!reaches) return "is covered by " + hit->path();
    if (receiver) {
        if (const auto* s = receiver->GetComponent<Selectable>(); s && !s->IsInteractable())
            return "is not interactable";
        if (!nodeOf(*receiver, canvasSizeOf(world_)).interactable) return "is not interactable";
    }
    return {};
}

UiSystem& installUi(World& world, int order) {
    auto system = std::make_shared<UiSystem>(world);
    world.setService<UiSystem>(system);
    world.setService<PointerTargets>(std::shared_ptr<PointerTargets>(system, system.get()));
    world.addSystem(*system, order);
    return *system;
}

}  // namespace engine
