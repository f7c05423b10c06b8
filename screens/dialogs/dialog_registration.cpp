/*
 * Enters the message box, the dialog manager and the loading screen in the global type table,
 * which makes their fields and operations reachable by name. The three are added together in one
 * pass, behind a single check for an earlier registration.
 */
#include "screens/dialogs/dialog_registration.h"

#include <string>

#include "platform/core/reference_fields.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"
#include "screens/dialogs/dialogue_box.h"
#include "screens/dialogs/dialogue_manager.h"
#include "screens/dialogs/loading.h"

namespace Brindle::Dialueges {

void registerDialogTypes() {
    // Runs on every call, even when the dialog types are already in the table.
    engine::registerUiTypes();
    auto& registry = engine::TypeRegistry::global();
    // DialogueManager stands for all three types here. A type added below is covered by the same
    // check, so it must not be registered elsewhere first.
    if (registry.find<DialogueManager>()) return;

    using B = DialogueBox;
    registry.add<B>("Brindle.Dialueges.DialogueBox")
        .field("TitleTxt", &B::TitleTxt)
        .field("DesciptionTxt", &B::DesciptionTxt)
        .field("btnTxt", &B::btnTxt)
        .field("dialogueBtn", &B::dialogueBtn)
        .method("ShowDialogueBox", &B::ShowDialogueBox)
        .method("Close", &B::Close);

    using M = DialogueManager;
    using Four = DialogueBox* (M::*)(const std::string&, const std::string&, const std::string&,
                                     const std::string&);
    using One = DialogueBox* (M::*)(const std::string&);
    // ShowDialogueBox is overloaded, so the casts to One and Four are needed to say which form
    // each entry binds. `_instance` is static and therefore goes through a getter that ignores the
    // object it is given. The name setCanvas is bound to the path version, so a caller by name
    // passes a string instead of an object.
    registry.add<M>("Brindle.Dialueges.DialogueManager")
        .field("dialogueBoxTemplate", &M::dialogueBoxTemplate)
        .field("loadingTemplate", &M::loadingTemplate)
        .field("canvasObj", &M::canvasObj)
        .property<engine::Ref<M>>("_instance", [](const M&) { return M::_instance; })
        .method("setCanvas", &M::setCanvasByPath)
        // A button with a fixed argument reaches the one-argument form, so it comes first.
        .method("ShowDialogueBox", static_cast<One>(&M::ShowDialogueBox))
        .method("ShowDialogueBox", static_cast<Four>(&M::ShowDialogueBox))
        .method("ShowLoading", &M::ShowLoading);

    using L = Loading;
    // `_asnycoperation` is computed from progress() at each read and yields a float, not a stored
    // field.
    registry.add<L>("Brindle.Dialueges.Loading")
        .field("LoadingPercentage", &L::LoadingPercentage)
        .field("LoadingFiller", &L::LoadingFiller)
        .property<float>("_asnycoperation", [](const L& l) { return l.progress(); })
        .method("LoadScene", &L::LoadScene);
}

}  // namespace Brindle::Dialueges
