/*
 * Writes the texts of a message box and rewires its single button; closing destroys the box's
 * whole object.
 */
#include "screens/dialogs/dialogue_box.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Brindle::Dialueges {

void DialogueBox::ShowDialogueBox(const std::string& _title, const std::string& _description,
                                  const std::string& _btnText, const std::string& _btnAction) {
    TitleTxt->text = _title;
    DesciptionTxt->text = _description;
    btnTxt->text = _btnText;
    // Old handlers go first, so a refilled box does not keep the closing handler of an earlier
    // "Accept".
    dialogueBtn->onClick.RemoveAllListeners();
    if (_btnAction == kAcceptAction) dialogueBtn->onClick.AddListener([this] { Close(); });
}

void DialogueBox::Close() {
    world().Destroy(gameObject());
}

}  // namespace Brindle::Dialueges
