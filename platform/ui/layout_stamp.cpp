/*
 * Keeps one process-wide counter that grows with each reported UI setting change.
 */
#include "platform/ui/layout_stamp.h"

namespace engine {

namespace {
std::uint64_t gUiSettingsStamp = 0;
}  // namespace

std::uint64_t uiSettingsStamp() {
    return gUiSettingsStamp;
}

void uiSettingsChanged() {
    ++gUiSettingsStamp;
}

}  // namespace engine
