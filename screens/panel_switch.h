#pragma once
// The way a panel's own controls open and close it (the rate, quit and rating panels): a close
// button calls Hide on the panel, an open button Show.

#include "platform/core/component.h"

/// Shows and hides its own object, for button bindings.
class PanelSwitch : public engine::Component {
  public:
    /// Shows the panel.
    void Show();
    /// Hides the panel.
    void Hide();
};
