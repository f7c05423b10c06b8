#pragma once
// Finds the game's font files: DejaVu Sans through fontconfig, else Debian's own path.

#include <string>

#include <tl/expected.hpp>

namespace engine {

/// The two faces the game uses: body text and numbers/headings.
enum class FontFace { Regular, Bold };

/// The file for `face`: fontconfig's match for DejaVu Sans (Bold) when it is DejaVu, else
/// /usr/share/fonts/truetype/dejavu/DejaVuSans(-Bold).ttf, else whatever fontconfig offered.
/// The error lists what was tried.
tl::expected<std::string, std::string> findFontFile(FontFace face);

}  // namespace engine
