/*
 * Converts a sprite to and from scene JSON, as a bare path when only the texture matters or as an
 * object when a rect or border is set. Reading accepts both forms and null, and throws FieldError
 * for anything else it can't use.
 */
#include "platform/ui/sprite.h"

namespace engine {

Json FieldCodec<Sprite>::write(const Sprite& s, WriteContext& w) {
    if (s.rect == Rect{} && !s.border.any()) return s.texture;
    Json out = {{"texture", s.texture}};
    if (s.rect != Rect{}) out["rect"] = FieldCodec<Rect>::write(s.rect, w);
    // The order left, bottom, right, top must match the positions read takes the margins from.
    if (s.border.any())
        out["border"] = Json::array({s.border.left, s.border.bottom, s.border.right, s.border.top});
    return out;
}

void FieldCodec<Sprite>::read(const Json& j, Sprite& s, ReadContext& r) {
    // Starting from a blank sprite makes null clear it and gives omitted keys their defaults
    // instead of earlier values. A later throw can leave it partly filled.
    s = Sprite{};
    if (j.is_null()) return;
    if (j.is_string()) {
        s.texture = j.get<std::string>();
        return;
    }
    if (!j.is_object()) throw FieldError("expected a texture path or {texture, rect, border}");
    // Rejecting unknown keys reports a misspelt "boarder" instead of silently dropping the
    // margins.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "texture" && it.key() != "rect" && it.key() != "border")
            throw FieldError("unknown key '" + it.key() + "'");
    if (j.contains("texture")) {
        if (!j["texture"].is_string()) throw FieldError("texture: expected a resource path");
        s.texture = j["texture"].get<std::string>();
    }
    try {
        if (j.contains("rect")) FieldCodec<Rect>::read(j["rect"], s.rect, r);
    } catch (const FieldError& e) {
        // Rethrown with the key in front, so the message tells which part of the sprite was wrong.
        throw FieldError(std::string("rect: ") + e.what());
    }
    if (j.contains("border")) {
        const Json& b = j["border"];
        try {
            detail::expectArray(b, 4, 4);
            s.border = {detail::jsonFloat(b, 0), detail::jsonFloat(b, 1), detail::jsonFloat(b, 2),
                        detail::jsonFloat(b, 3)};
        } catch (const FieldError& e) {
            throw FieldError(std::string("border: ") + e.what());
        }
        if (s.border.left < 0 || s.border.bottom < 0 || s.border.right < 0 || s.border.top < 0)
            throw FieldError("border: margins cannot be negative");
    }
    // Zero passes, since it selects the whole texture.
    if (s.rect.width < 0 || s.rect.height < 0) throw FieldError("rect: size cannot be negative");
}

}  // namespace engine
