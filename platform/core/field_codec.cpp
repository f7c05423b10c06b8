/*
 * Reads colours and rotations from JSON, choosing the form by the value's JSON type and, for
 * rotation arrays, by length. Input that fits no form throws FieldError before the target is
 * assigned, so a failed read leaves the old value in place.
 */
#include "platform/core/field_codec.h"

namespace engine {

namespace {
float hexPair(const std::string& text, std::size_t at) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    // from_chars stops at the first non-hex character without an error, so the end is checked too:
    // "1g" yields 1 but ends one character early.
    if (ec != std::errc{} || ptr != text.data() + at + 2)
        throw FieldError("bad colour '" + text + "'");
    return static_cast<float>(value) / 255.0f;
}
}  // namespace

void FieldCodec<Color>::read(const Json& j, Color& c, ReadContext&) {
    if (j.is_string()) {
        auto text = j.get<std::string>();
        if (text.size() != 7 && text.size() != 9) throw FieldError("expected #rrggbb or #rrggbbaa");
        if (text[0] != '#') throw FieldError("expected #rrggbb or #rrggbbaa");
        c = {hexPair(text, 1), hexPair(text, 3), hexPair(text, 5),
             text.size() == 9 ? hexPair(text, 7) : 1.0f};
        return;
    }
    detail::expectArray(j, 3, 4);
    c = {detail::jsonFloat(j, 0), detail::jsonFloat(j, 1), detail::jsonFloat(j, 2),
         j.size() > 3 ? detail::jsonFloat(j, 3) : 1.0f};
}

void FieldCodec<Quaternion>::read(const Json& j, Quaternion& q, ReadContext&) {
    if (j.is_number()) {
        q = Quaternion::fromZ(j.get<float>());
        return;
    }
    detail::expectArray(j, 3, 4);
    if (j.size() == 3) {
        q = Quaternion::euler(detail::jsonFloat(j, 0), detail::jsonFloat(j, 1),
                              detail::jsonFloat(j, 2));
    } else {
        // Scaled to unit length: [0,0,2,2] becomes about [0,0,0.707,0.707], and four zeros give
        // the identity.
        q = Quaternion{detail::jsonFloat(j, 0), detail::jsonFloat(j, 1), detail::jsonFloat(j, 2),
                       detail::jsonFloat(j, 3)}
                .normalized();
    }
}

}  // namespace engine
