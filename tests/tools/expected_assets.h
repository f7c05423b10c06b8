#pragma once

#include <string>
#include <vector>

namespace orbitkick::test {

/// Folder the build's content generators wrote to.
inline std::string generatedAssetsDir() {
    return ORBITKICK_BINARY_DIR "/generated-assets";
}

/// The planet kinds by the names the game uses ("Jubiter" as spelt there).
inline const std::vector<std::string>& planetNames() {
    static const std::vector<std::string> names = {"Mercury", "Venus",   "Earth", "Mars",
                                                   "Jubiter", "Neptune", "Pluto"};
    return names;
}

/// Every sound the game plays, without ".wav".
inline const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = {
        "kick",   "bounce",    "hit",           "cough1",       "cough2",    "cough3",
        "laugh",  "button",    "star",          "win",          "lose",      "coin",
        "whoosh", "explosion", "glass_shatter", "switch_click", "gate_move", "ambient_loop"};
    return names;
}

/// Sizes of the app icon in the hicolor theme.
inline const std::vector<int>& iconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

/// An image the scenes load, with the size they expect.
struct ExpectedImage {
    std::string path;  // relative to the generated-assets folder
    int width;
    int height;
};

/// Every PNG the scenes and the installer rely on, written down independently of the generator.
std::vector<ExpectedImage> expectedImages();

}  // namespace orbitkick::test
