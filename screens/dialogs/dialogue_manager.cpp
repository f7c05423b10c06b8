/*
 * Keeps one dialog manager on record and builds overlays from templates. Awake claims the static
 * `_instance`, Instance(world) can fill it as well, and OnDestroy gives it up. Boxes and the
 * loading screen take the same path: check the template and canvas, copy through spawnOverlay,
 * find the component on the copy and hand it its data. The canvas must be set before an overlay is
 * requested.
 */
#include "screens/dialogs/dialogue_manager.h"

#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "screens/dialogs/dialogue_box.h"
#include "screens/dialogs/loading.h"

namespace Brindle::Dialueges {

DialogueManager* DialogueManager::Instance() {
    return _instance.get();
}

DialogueManager* DialogueManager::Instance(const engine::World& world) {
    if (DialogueManager* recorded = _instance.get()) return recorded;
    for (DialogueManager* manager : world.FindObjectsOfType<DialogueManager>(true)) {
        // A manager on its way out is passed over, since its own OnDestroy would clear the record
        // again.
        if (manager->isBeingDestroyed()) continue;
        _instance = manager;
        return manager;
    }
    return nullptr;
}

void DialogueManager::Awake() {
    // Instance(world) may already have recorded this very manager; the second test keeps it from
    // destroying itself in that case.
    if (!_instance) {
        _instance = this;
        world().DontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
    }
}

void DialogueManager::OnDestroy() {
    // The comparison matters for a duplicate: its destruction must not erase the record of the
    // manager that stays.
    if (_instance.get() == this) _instance.reset();
}

void DialogueManager::setCanvas(engine::GameObject* CanvasParent) {
    canvasObj = CanvasParent;
}

void DialogueManager::setCanvasByPath(const std::string& CanvasParent) {
    setCanvas(world().findPath(CanvasParent));
}

// canvasObj is dereferenced without a test, so callers check it first, as openBox and ShowLoading
// do.
engine::GameObject& DialogueManager::spawnOverlay(engine::GameObject& templateObject) {
    engine::GameObject& copy = engine::Instantiate(templateObject);
    // The copy keeps its local layout under the canvas, not its world position.
    copy.transform().SetParent(&canvasObj->transform(), false);
    // Last in sibling order, so a new overlay comes after those already under the canvas.
    copy.transform().SetAsLastSibling();
    // Templates are usually kept hidden in the scene.
    if (!copy.activeSelf()) copy.SetActive(true);
    return copy;
}

DialogueBox* DialogueManager::openBox(const std::string& title, const std::string& description,
                                      const std::string& buttonText, const std::string& action) {
    // Without its templates or canvas the manager opens nothing; the caller goes on.
    if (!dialogueBoxTemplate || !canvasObj) return nullptr;
    engine::GameObject& copy = spawnOverlay(*dialogueBoxTemplate);
    DialogueBox* box = copy.GetComponent<DialogueBox>();
    if (!box) return nullptr;
    box->ShowDialogueBox(title, description, buttonText, action);
    return box;
}

DialogueBox* DialogueManager::ShowDialogueBox(const std::string& _title,
                                              const std::string& _description,
                                              const std::string& /*_btnText*/,
                                              const std::string& /*_btnAction*/) {
    // Every box opened this way has an "OK" button that closes it, whatever was asked.
    return openBox(_title, _description, "OK", DialogueBox::kAcceptAction);
}

DialogueBox* DialogueManager::ShowDialogueBox(const std::string& description) {
    // The label is free text, but the action must be kAcceptAction, or the box would add no
    // closing handler to its button.
    return openBox("Alert", description, "Close", DialogueBox::kAcceptAction);
}

Loading* DialogueManager::ShowLoading(const std::string& sceneName) {
    if (!loadingTemplate || !canvasObj) return nullptr;
    engine::GameObject& copy = spawnOverlay(*loadingTemplate);
    Loading* loading = copy.GetComponent<Loading>();
    if (!loading) return nullptr;
    // The copy is already active under the canvas here, so loading starts with its screen in
    // place.
    loading->LoadScene(sceneName);
    return loading;
}

}  // namespace Brindle::Dialueges
