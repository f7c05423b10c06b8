/*
 * Reads a colour from JSON given as a hex string or an integer array, and throws FieldError for
 * any other shape or value.
 */
#include "platform/core/color32.h"

#include <array>
#include <string>

namespace engine {

namespace {

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

std::uint8_t channelOf(const Json& value) {
    if (!value.is_number_integer()) throw FieldError("expected whole channel values 0..255");
    // Read wide and checked before narrowing, since 256 cast straight to eight bits would become
    // 0.
    auto n = value.get<long long>();
    if (n < 0 || n > 255) throw FieldError("channel " + std::to_string(n) + " is not in 0..255");
    return static_cast<std::uint8_t>(n);
}

}  // namespace

void FieldCodec<Color32>::read(const Json& j, Color32& c, ReadContext&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\"");
        // Alpha starts at 255, so the seven-character form comes out opaque.
        std::array<std::uint8_t, 4> channels{255, 255, 255, 255};
        // For "#ff8000", i takes 1, 3 and 5 and fills channels 0 to 2 with 255, 128 and 0. The
        // sizes let through are odd, so text[i + 1] stays inside the string.
        for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
            int hi = hexDigit(text[i]);
            int lo = hexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) throw FieldError("\"" + text + "\" is not a hex colour");
            channels[k] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        c = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected [r, g, b] or [r, g, b, a] with channels 0..255");
    c.r = channelOf(j[0]);
    c.g = channelOf(j[1]);
    c.b = channelOf(j[2]);
    c.a = j.size() == 4 ? channelOf(j[3]) : std::uint8_t{255};
}

}  // namespace engine
