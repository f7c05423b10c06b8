#pragma once
// The one entry point for the app's overlays: message boxes and the loading screen, copied from
// their templates under the canvas object. The first manager made is the instance and outlives
// scene changes; a later one destroys its own object.

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Brindle::Dialueges {

class DialogueBox;
class Loading;

/// The dialog manager.
class DialogueManager : public engine::Component {
  public:
    engine::Ref<engine::GameObject> dialogueBoxTemplate;  ///< a message box; has a DialogueBox
    engine::Ref<engine::GameObject> loadingTemplate;      ///< a loading screen; has a Loading
    engine::Ref<engine::GameObject> canvasObj;  ///< the object every overlay is placed under

    /// The single instance; empty until the first manager's Awake.
    static inline engine::Ref<DialogueManager> _instance;

    /// The recorded instance, or null.
    static DialogueManager* Instance();
    /// The recorded instance; when none, the first manager of `world`, which is then recorded.
    static DialogueManager* Instance(const engine::World& world);

    /// Records the single instance and keeps its object across scenes; a later one goes.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

    /// canvasObj <- `CanvasParent`.
    void setCanvas(engine::GameObject* CanvasParent);
    /// The same by object path ("/Canvas"), for calls by name; an unknown path sets none.
    void setCanvasByPath(const std::string& CanvasParent);

    /// Opens a box with this title and text and an "OK" button that closes it; the last two
    /// arguments are not passed on. Returns the box (null without its template or canvas).
    DialogueBox* ShowDialogueBox(const std::string& _title, const std::string& _description,
                                 const std::string& _btnText, const std::string& _btnAction);
    /// Opens a box titled "Alert" with `description` and a "Close" button that closes it (null
    /// without its template or canvas).
    DialogueBox* ShowDialogueBox(const std::string& description);
    /// Opens the loading screen and starts loading `sceneName` (registered names only); null
    /// without its template or canvas.
    Loading* ShowLoading(const std::string& sceneName);

  private:
    /// A copy of `templateObject` under canvasObj, keeping its local layout, shown.
    engine::GameObject& spawnOverlay(engine::GameObject& templateObject);
    DialogueBox* openBox(const std::string& title, const std::string& description,
                         const std::string& buttonText, const std::string& action);

    bool duplicate_ = false;
};

}  // namespace Brindle::Dialueges
