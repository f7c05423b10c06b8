/*
 * Picks a font file for a face by asking fontconfig and checking its answer against the family
 * name and the disk. Three candidates are tried in order: fontconfig's DejaVu Sans, a fixed Debian
 * path, then whatever other file fontconfig named. A failure inside fontconfig comes back as an
 * empty Match, which fails the file check and so leads on to the next candidate.
 */
#include "platform/render/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct Match {
    std::string file;
    std::string family;
};

Match matchWithFontconfig(FontFace face) {
    if (!FcInit()) return {};
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        face == FontFace::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch: they apply the user's configuration and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) return {};
    Match found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the matched pattern, so it is copied before that pattern is
        // destroyed on return.
        found.file = reinterpret_cast<const char*>(file);
    }
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch && family) {
        found.family = reinterpret_cast<const char*>(family);
    }
    return found;
}

// Tests for a regular file without opening it. The error_code overload turns a file system error
// into false instead of an exception.
bool readable(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

tl::expected<std::string, std::string> findFontFile(FontFace face) {
    const std::string debianPath = face == FontFace::Bold
                                       ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                       : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    Match match = matchWithFontconfig(face);
    // fontconfig always answers with something; only DejaVu Sans keeps the game's look.
    if (readable(match.file) && match.family == "DejaVu Sans") return match.file;
    if (readable(debianPath)) return debianPath;
    // Text in another family is preferred to no text, so the family is not checked here.
    if (readable(match.file)) return match.file;
    return tl::unexpected("render: no font for DejaVu Sans" +
                          std::string(face == FontFace::Bold ? " Bold" : "") +
                          ": fontconfig found none and '" + debianPath + "' does not exist");
}

}  // namespace engine
