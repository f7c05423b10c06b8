#pragma once
// What the UI's layout is worked out from, as one stamp: the settings of RectTransforms, canvas
// groups, canvases and layout groups go through setters that grow it when a value changes. With
// the world's activity and structure stamps and the watched transforms' stamp it tells the UI
// system whether the layout of the last frame still holds (see UiSystem), without a look at any
// element.

#include <cstdint>

namespace engine {

/// Grows on every change of a UI placement setting, in any world (main thread only, like the
/// transforms' stamps).
std::uint64_t uiSettingsStamp();
/// A UI placement setting changed.
void uiSettingsChanged();

/// Sets `member` to `value`, growing the stamp when that changes it (the value is always
/// stored: a zero keeps the sign it was given).
template <class T>
void assignUiSetting(T& member, const T& value) {
    const bool changed = !(member == value);
    member = value;
    if (changed) uiSettingsChanged();
}

}  // namespace engine
