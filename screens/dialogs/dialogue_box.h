#pragma once
// A modal message box: a title, a text and one button. The button closes the box only when the
// box was filled with the action "Accept".

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Brindle::Dialueges {

/// One message box overlay.
class DialogueBox : public engine::Component {
  public:
    /// The action whose button closes the box (compared exactly, case-sensitive).
    static constexpr const char* kAcceptAction = "Accept";

    engine::Ref<engine::Text> TitleTxt;       ///< title line
    engine::Ref<engine::Text> DesciptionTxt;  ///< message text
    engine::Ref<engine::Text> btnTxt;         ///< label of the button
    engine::Ref<engine::Button> dialogueBtn;  ///< the box's only button

    /// Fills the box; its button gets a handler that closes the box only for "Accept".
    void ShowDialogueBox(const std::string& _title, const std::string& _description,
                         const std::string& _btnText, const std::string& _btnAction);
    /// Removes the box.
    void Close();
};

}  // namespace Brindle::Dialueges
