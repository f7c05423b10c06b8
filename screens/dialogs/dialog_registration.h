#pragma once
// Registers the message box, the dialog manager and the loading screen with the type table.

namespace Brindle::Dialueges {

/// Registers DialogueBox, DialogueManager and Loading with every field and operation by name
/// (idempotent).
void registerDialogTypes();

}  // namespace Brindle::Dialueges
