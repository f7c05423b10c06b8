/*
 * Converts sprites to and from scene JSON, using the shortest of three forms: null, a bare path,
 * or an object with path and rect. Reading checks the data and reports problems as FieldError, and
 * the target is assigned only after every check has passed, so a failed read leaves it as it was.
 */
#include "platform/render/components/sprite.h"

#include "platform/data/resources.h"

namespace engine {

namespace {
// An empty string is let through and gives a sprite that shows nothing; any other path must pass
// isSafeResourcePath.
std::string checkedPath(const Json& j) {
    if (!j.is_string()) throw FieldError("expected a resource path string");
    std::string path = j.get<std::string>();
    if (!path.empty() && !isSafeResourcePath(path))
        throw FieldError("'" + path + "' is not a plain relative resource path");
    return path;
}
}  // namespace

Json FieldCodec<Sprite>::write(const Sprite& sprite, WriteContext& w) {
    if (sprite.empty()) return nullptr;
    // Compares the whole rect, not just its size: a rect at 4, 4 with zero size is written as an
    // object, so its origin survives a round trip.
    if (sprite.rect == Rect{}) return sprite.path;
    return Json{{"path", sprite.path}, {"rect", FieldCodec<Rect>::write(sprite.rect, w)}};
}

void FieldCodec<Sprite>::read(const Json& j, Sprite& sprite, ReadContext& r) {
    if (j.is_null()) {
        sprite = {};
        return;
    }
    if (j.is_string()) {
        sprite = {checkedPath(j), {}};
        return;
    }
    if (!j.is_object()) throw FieldError("expected a sprite path or {\"path\", \"rect\"}");
    // Keys may come in any order, and one left out keeps its default, so an object with only a
    // rect reads as an empty sprite.
    Sprite out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "path") {
            try {
                out.path = checkedPath(it.value());
            } catch (const FieldError& e) {
                // Rethrown with the key in front, so the message tells which part of the sprite
                // was wrong.
                throw FieldError(std::string("path: ") + e.what());
            }
        } else if (it.key() == "rect") {
            try {
                FieldCodec<Rect>::read(it.value(), out.rect, r);
            } catch (const FieldError& e) {
                throw FieldError(std::string("rect: ") + e.what());
            }
            if (out.rect.width < 0.0f || out.rect.height < 0.0f)
                throw FieldError("rect: width and height must not be negative");
        } else {
            throw FieldError("unknown sprite key '" + it.key() + "'");
        }
    }
    sprite = std::move(out);
}

}  // namespace engine
