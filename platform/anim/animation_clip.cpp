/*
 * Reads animation clips from JSON and evaluates their curves at a given time. A ClipParser goes
 * through the document once, resolving each curve's property name against the type registry as it
 * goes, and the first fault throws a DataError that gives the place in the JSON, so no partial
 * clip comes back. A curve keeps ascending key times beside a flat array of numbers, or beside a
 * list of texts. The sampler relies on that layout and order without checking them again.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/core/core_types.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"

namespace engine {

namespace {

// Empty parts are kept, so "a..b" gives "a", "" and "b", and empty text gives one empty part. The
// result therefore has at least one element, which parsePropertyPath needs for parts[0]. The parts
// are views into the caller's text and must not outlive it.
std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        // For the last part `dot` is npos; the subtraction is then still larger than what remains,
        // and substr cuts it to the end of the text.
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// Both rows share their numbering, so "y" and "g" are each element 1. Names match in lower case
// alone, and -1 means no match.
int elementIndex(std::string_view name) {
    static constexpr std::string_view kNames[2][4] = {{"x", "y", "z", "w"}, {"r", "g", "b", "a"}};
    for (const auto& row : kNames)
        for (int i = 0; i < 4; ++i)
            if (row[i] == name) return i;
    return -1;
}

std::string joined(const std::vector<std::string_view>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += '.';
        out += parts[i];
    }
    return out;
}

class ClipParser {
  public:
    ClipParser(std::string_view fileName, std::string where)
        : file_(fileName), where_(std::move(where)) {}

    // `where_` places the clip inside a larger document and `at` the fault inside the clip. With
    // file "walk", an empty `where_` and a fault in the third key, the text starts "walk:
    // /curves/0/keys/2". A fault at the root is shown as "/".
    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        std::string place = where_ + at;
        throw DataError(file_ + ": " + (place.empty() ? "/" : place) + ": " + what);
    }

    float number(const Json& j, const std::string& at) const {
        if (!j.is_number()) fail(at, "expected a number");
        return j.get<float>();
    }

    AnimationClip parse(const Json& json) {
        if (!json.is_object()) fail("", "expected a clip object");
        // Unknown keys are refused at every level of the clip, since a misspelt optional key would
        // otherwise just leave its default in force.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "duration" && it.key() != "loop" && it.key() != "curves" &&
                it.key() != "events")
                fail("/" + it.key(), "unknown key");
        AnimationClip clip;
        clip.name = file_;
        if (json.contains("loop")) {
            if (!json["loop"].is_boolean()) fail("/loop", "expected true or false");
            clip.loop = json["loop"].get<bool>();
        }
        // The latest key or event time, used as the duration when none is given. Curves ending at
        // 0.5 and 0.8 with an event at 1.0 give 1.0.
        float last = 0.0f;
        if (json.contains("curves")) {
            const Json& curves = json["curves"];
            if (!curves.is_array()) fail("/curves", "expected an array");
            for (std::size_t i = 0; i < curves.size(); ++i) {
                clip.curves.push_back(curve(curves[i], "/curves/" + std::to_string(i)));
                if (!clip.curves.back().times.empty())
                    last = std::max(last, clip.curves.back().times.back());
            }
        }
        if (json.contains("events")) {
            const Json& events = json["events"];
            if (!events.is_array()) fail("/events", "expected an array");
            for (std::size_t i = 0; i < events.size(); ++i) {
                clip.events.push_back(event(events[i], "/events/" + std::to_string(i)));
                last = std::max(last, clip.events.back().time);
            }
            // Events may be listed in any order, unlike keys. The sort is stable, so events at the
            // same time stay in file order.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
        clip.duration = last;
        // A given duration wins even when keys or events lie beyond it. The above-zero rule
        // applies to a given value alone: a clip whose times are all 0 gets a duration of 0.
        if (json.contains("duration")) {
            clip.duration = number(json["duration"], "/duration");
            if (clip.duration <= 0.0f) fail("/duration", "must be above zero");
        }
        return clip;
    }

  private:
    AnimationCurve curve(const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected a curve object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "path" && it.key() != "property" && it.key() != "interpolation" &&
                it.key() != "keys")
                fail(at + "/" + it.key(), "unknown key");
        AnimationCurve c;
        if (j.contains("path")) {
            if (!j["path"].is_string()) fail(at + "/path", "expected a child path");
            c.path = j["path"].get<std::string>();
        }
        if (!j.contains("property") || !j["property"].is_string())
            fail(at + "/property", "expected a property name");
        c.property = j["property"].get<std::string>();
        std::string error;
        // Resolving the name while loading means a misspelt property fails here with its place in
        // the file. It also means the component type must be registered before the clip is read.
        auto target = parsePropertyPath(c.property, error);
        if (!target) fail(at + "/property", error);
        c.target = *target;
        if (j.contains("interpolation")) {
            const Json& mode = j["interpolation"];
            // A value that is not a string compares unequal to both names and so reaches the same
            // fault.
            if (mode == "Linear") {
                c.interpolation = CurveInterpolation::Linear;
            } else if (mode == "Step") {
                c.interpolation = CurveInterpolation::Step;
            } else {
                fail(at + "/interpolation", "expected \"Linear\" or \"Step\"");
            }
        }
        // At least one key is required, because the first key sets the curve's kind and channel
        // count, which the checks below read.
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            fail(at + "/keys", "expected an array of {time, value}");
        const Json& keys = j["keys"];
        for (std::size_t i = 0; i < keys.size(); ++i)
            key(c, keys[i], at + "/keys/" + std::to_string(i), i);
        // "localPosition.x" or "localRotation.z" names one number, so a curve of colours or pairs
        // is refused. A one-element array such as [5] has one channel and passes.
        const bool single = c.target.element >= 0 || c.target.kind == PropertyPath::Kind::RotationZ;
        if (single && (c.kind != AnimationCurve::ValueKind::Number || c.channels != 1))
            fail(at + "/keys", "'" + c.property + "' takes single numbers");
        if (c.target.kind == PropertyPath::Kind::Active &&
            c.kind != AnimationCurve::ValueKind::Bool)
            fail(at + "/keys", "'active' takes true or false");
        return c;
    }

    // Checks one key and appends it to the curve. The kind of value is taken from its JSON form,
    // not from the target property; curve() compares the two afterwards for single elements and
    // for 'active'.
    void key(AnimationCurve& c, const Json& k, const std::string& at, std::size_t index) {
        if (!k.is_object() || !k.contains("time") || !k.contains("value"))
            fail(at, "expected {time, value}");
        for (auto it = k.begin(); it != k.end(); ++it)
            if (it.key() != "time" && it.key() != "value") fail(at + "/" + it.key(), "unknown key");
        float time = number(k["time"], at + "/time");
        if (time < 0.0f) fail(at + "/time", "cannot be negative");
        // Equal times are allowed and make a jump: at that exact time sample() takes the later
        // key.
        if (!c.times.empty() && time < c.times.back())
            fail(at + "/time", "keys must be in time order");

        const Json& v = k["value"];
        AnimationCurve::ValueKind kind;
        std::vector<float> numbers;
        std::string text;
        if (v.is_boolean()) {
            kind = AnimationCurve::ValueKind::Bool;
            numbers.push_back(v.get<bool>() ? 1.0f : 0.0f);
        } else if (v.is_number()) {
            kind = AnimationCurve::ValueKind::Number;
            numbers.push_back(v.get<float>());
        } else if (v.is_array()) {
            kind = AnimationCurve::ValueKind::Number;
            if (v.empty() || v.size() > 4) fail(at + "/value", "expected 1 to 4 numbers");
            for (std::size_t i = 0; i < v.size(); ++i)
                numbers.push_back(number(v[i], at + "/value/" + std::to_string(i)));
        } else if (v.is_string() && !v.get<std::string>().empty() &&
                   v.get<std::string>()[0] == '#') {
            // Text beginning with '#' is taken for a colour whatever the property is, so it cannot
            // be used as a plain text value.
            kind = AnimationCurve::ValueKind::Number;
            // The colour codec needs a context to read from, but a clip is read without a world.
            // Asking this one for the world throws a FieldError, which is caught below and
            // reported at the key.
            struct NoRefs : ReadContext {
                World& world() override { throw FieldError("no world while reading a clip"); }
                void deferObject(std::string, std::function<void(GameObject*)>) override {}
            } noRefs;
            Color color;
            try {
                FieldCodec<Color>::read(v, color, noRefs);
            } catch (const FieldError& e) {
                fail(at + "/value", e.what());
            }
            // Stored in r, g, b, a order, the same order as elementIndex.
            numbers = {color.r, color.g, color.b, color.a};
        } else if (v.is_string()) {
            kind = AnimationCurve::ValueKind::Text;
            text = v.get<std::string>();
        } else {
            fail(at + "/value", "expected a number, numbers, a colour, true/false or text");
        }
        const int channels = static_cast<int>(numbers.size());
        // The first key fixes kind and channel count for the curve: after [1, 2], a key of [1, 2,
        // 3] fails. sample() needs this, as it finds a key's numbers by multiplying with one
        // channel count.
        if (index == 0) {
            c.kind = kind;
            c.channels = kind == AnimationCurve::ValueKind::Text ? 0 : channels;
        } else if (kind != c.kind ||
                   (kind != AnimationCurve::ValueKind::Text && channels != c.channels)) {
            fail(at + "/value", "every key of a curve holds the same kind of value");
        }
        c.times.push_back(time);
        // Numbers lie end to end, so with 3 channels the key at index 2 occupies values 6 to 8.
        // Text keys add nothing here and go to `texts`, one per key.
        c.values.insert(c.values.end(), numbers.begin(), numbers.end());
        if (kind == AnimationCurve::ValueKind::Text) c.texts.push_back(std::move(text));
    }

    // The argument is kept as text whatever its JSON kind: true becomes "true" and 2.5 becomes
    // "2.5". An event without an argument keeps the field's default.
    AnimationEvent event(const Json& j, const std::string& at) {
        if (!j.is_object()) fail(at, "expected {time, function, argument}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "time" && it.key() != "function" && it.key() != "argument")
                fail(at + "/" + it.key(), "unknown key");
        AnimationEvent e;
        if (!j.contains("time")) fail(at + "/time", "expected a number");
        e.time = number(j["time"], at + "/time");
        if (e.time < 0.0f) fail(at + "/time", "cannot be negative");
        if (!j.contains("function") || !j["function"].is_string() ||
            j["function"].get<std::string>().empty())
            fail(at + "/function", "expected an operation name");
        e.function = j["function"].get<std::string>();
        if (j.contains("argument")) {
            const Json& a = j["argument"];
            if (a.is_string()) {
                e.argument = a.get<std::string>();
            } else if (a.is_boolean()) {
                e.argument = a.get<bool>() ? "true" : "false";
            } else if (a.is_number()) {
                e.argument = a.dump();
            } else {
                fail(at + "/argument", "expected text, a number or true/false");
            }
        }
        return e;
    }

    std::string file_;
    std::string where_;
};

}  // namespace

// Splits a dotted name into type, field and optional element, then confirms the field in the
// registry. On failure it returns nothing and sets `error`; on success `error` is left untouched.
std::optional<PropertyPath> parsePropertyPath(std::string_view property, std::string& error) {
    registerCoreTypes();
    std::vector<std::string_view> parts = splitDots(property);
    for (auto p : parts) {
        if (p.empty()) {
            error = "'" + std::string(property) + "' is not a property name";
            return std::nullopt;
        }
    }
    PropertyPath path;
    if (parts.size() == 1 && parts[0] == "active") {
        path.kind = PropertyPath::Kind::Active;
        return path;
    }
    // A single angle is the one form accepted for rotation; "localRotation" alone or with another
    // element is refused. This case returns before the registry check at the end.
    if (parts[0] == "localRotation") {
        if (parts.size() == 2 && parts[1] == "z") {
            path.kind = PropertyPath::Kind::RotationZ;
            path.typeName = "Transform";
            path.fieldName = "localRotation";
            return path;
        }
        error = "rotations animate as 'localRotation.z' (degrees)";
        return std::nullopt;
    }
    // Stays 0 for the Transform shorthands, where the first part is itself the field; otherwise it
    // becomes the number of parts the type name takes up.
    std::size_t fieldAt = 0;
    if (parts[0] == "localPosition" || parts[0] == "localScale") {
        path.typeName = "Transform";
    } else {
        // The longest leading run of parts that names a registered type ("Brindle.X.Y.field").
        for (std::size_t n = parts.size() - 1; n >= 1 && fieldAt == 0; --n) {
            // For "A.B.speed.x" with a type "A.B", the search tries "A.B.speed", then "A.B", and
            // stops with the field at index 2. It starts one short of the full name so that a part
            // is left for the field; a single-part name skips the loop and fails below.
            if (TypeRegistry::global().find(joined(parts, n))) {
                path.typeName = joined(parts, n);
                fieldAt = n;
            }
        }
        if (fieldAt == 0) {
            error = "'" + std::string(property) + "' names no registered component type";
            return std::nullopt;
        }
    }
    // After the type there is room for a field and one element, so "localPosition.x.y" is refused.
    if (parts.size() - fieldAt > 2) {
        error = "'" + std::string(property) + "' has too many parts";
        return std::nullopt;
    }
    path.fieldName = std::string(parts[fieldAt]);
    if (parts.size() - fieldAt == 2) {
        path.element = elementIndex(parts[fieldAt + 1]);
        if (path.element < 0) {
            error = "'" + std::string(parts[fieldAt + 1]) + "' is not x, y, z, w or r, g, b, a";
            return std::nullopt;
        }
    }
    const TypeInfo* type = TypeRegistry::global().find(path.typeName);
    const FieldInfo* field = type ? type->findField(path.fieldName) : nullptr;
    // A field without a read function cannot take a value from JSON, so a curve could not drive
    // it.
    if (!field || !field->read) {
        error = "'" + path.typeName + "' has no settable field '" + path.fieldName + "'";
        return std::nullopt;
    }
    return path;
}

// upper_bound gives the first key later than `time`, and the key before it is the current one.
// With keys at 0, 1 and 2 and time 1.5, next is 2, a is 1 and the blend is halfway. Before the
// first key the first value holds, and from the last key on the last one does. A curve without
// keys gives JSON null.
Json AnimationCurve::sample(float time) const {
    if (times.empty()) return nullptr;
    const std::size_t n = times.size();
    std::size_t next = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) -
                                                times.begin());
    std::size_t a = next == 0 ? 0 : next - 1;
    float f = 0.0f;
    std::size_t b = a;
    // Blending needs a key on both sides, numbers and linear mode. In other cases b equals a and f
    // is 0, so the formula below returns the current key's value.
    if (next > 0 && next < n && kind == ValueKind::Number &&
        interpolation == CurveInterpolation::Linear) {
        b = next;
        float span = times[b] - times[a];
        f = span > 0.0f ? (time - times[a]) / span : 1.0f;
    }
    switch (kind) {
        case ValueKind::Bool:
            return values[a] >= 0.5f;
        case ValueKind::Text:
            return texts[a];
        case ValueKind::Number:
            break;
    }
    auto channel = [&](int i) {
        // With 3 channels and a at 1, channel 2 is read from values[5]. Values of 10 and 20 at f
        // 0.25 give 12.5.
        float va = values[a * channels + i], vb = values[b * channels + i];
        return va + (vb - va) * f;
    };
    // One channel comes back as a plain number, even if its keys were written as one-element
    // arrays; more channels come back as an array.
    if (channels == 1) return channel(0);
    Json out = Json::array();
    for (int i = 0; i < channels; ++i) out.push_back(channel(i));
    return out;
}

// `fileName` also becomes the clip's name. `where` is put in front of the places named in faults
// and may be empty when the clip is the whole document.
AnimationClip parseAnimationClip(const Json& json, std::string_view fileName,
                                 const std::string& where) {
    return ClipParser(fileName, where).parse(json);
}

}  // namespace engine
