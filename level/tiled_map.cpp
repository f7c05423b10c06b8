// Tiled JSON -> tiled::Map. Every field is checked for its JSON kind as it is read, so a hand-
// edited or damaged file gets an error naming the object and the field rather than a wrong map.

#include "level/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tiled {
namespace {

using nlohmann::json;

// Beyond this a coordinate is a damaged file, not a drawing.
constexpr double kLargestNumber = 1e7;

// The JSON library's own kind name, such as "string" or "null", for use in messages.
std::string jsonKind(const json& value) {
    return value.type_name();
}

// The range test runs on the double, before narrowing. A value like 1e300 is finite as a double
// but does not fit a float, so testing after the cast would come too late. The limit itself
// passes: 1e7 is accepted in both signs.
float finiteNumber(const json& value, const ObjectRef* object, std::string_view what) {
    if (!value.is_number()) {
        fail(object, fmt::format("{} must be a number, not {}", what, jsonKind(value)));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > kLargestNumber) {
        fail(object, fmt::format("{} is not a usable number", what));
    }
    return static_cast<float>(number);
}

// The fallback decides whether the field is required: with nullopt a missing key is a fault. It
// covers absence alone, so a key that is present with null or text still fails in finiteNumber.
// Since fail does not return, the iterator is not dereferenced at the end position.
float numberField(const json& owner, const char* key, const ObjectRef* object,
                  std::optional<float> fallback) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        if (fallback) return *fallback;
        fail(object, fmt::format("\"{}\" is missing", key));
    }
    return finiteNumber(*it, object, fmt::format("\"{}\"", key));
}

// There is no fallback here, so a missing key is a fault. The test is on the JSON number's kind
// and not on its value: 32 passes, while 32.0 is parsed as a floating-point number and is refused.
int intField(const json& owner, const char* key, const ObjectRef* object) {
    auto it = owner.find(key);
    if (it == owner.end()) fail(object, fmt::format("\"{}\" is missing", key));
    if (!it->is_number_integer()) {
        fail(object, fmt::format("\"{}\" must be a whole number, not {}", key, jsonKind(*it)));
    }
    return it->get<int>();
}

// A missing key gives an empty string, so callers cannot tell it from a key written as "". Where a
// name is required, as for custom properties, the caller tests for empty itself.
std::string stringField(const json& owner, const char* key, const ObjectRef* object) {
    auto it = owner.find(key);
    if (it == owner.end()) return {};
    if (!it->is_string()) {
        fail(object, fmt::format("\"{}\" must be text, not {}", key, jsonKind(*it)));
    }
    return it->get<std::string>();
}

// A missing key counts as false, which lets readObject ask for "point" and "ellipse" on shapes
// that carry neither.
bool boolField(const json& owner, const char* key, const ObjectRef* object) {
    auto it = owner.find(key);
    if (it == owner.end()) return false;
    if (!it->is_boolean()) {
        fail(object, fmt::format("\"{}\" must be true or false, not {}", key, jsonKind(*it)));
    }
    return it->get<bool>();
}

/// The property's value, checked against its declared type.
void readValue(const json& value, Property& p, const ObjectRef* object) {
    bool ok = true;
    // An object property holds the id of another object, so it is read as a whole number. The
    // value is stored in both numeric fields because getFloat reads `number` even when the
    // property is an int.
    if (p.type == "int" || p.type == "object") {
        ok = value.is_number_integer();
        if (ok) {
            p.integer = value.get<std::int64_t>();
            p.number = static_cast<double>(p.integer);
        }
    } else if (p.type == "float") {
        ok = value.is_number();
        if (ok) p.number = value.get<double>();
    } else if (p.type == "bool") {
        ok = value.is_boolean();
        if (ok) p.boolean = value.get<bool>();
    } else if (p.type == "string" || p.type == "color" || p.type == "file") {
        ok = value.is_string();
        if (ok) p.text = value.get<std::string>();
    } else if (p.type == "class") {
        // A class value is checked to be a JSON object, but its members are not kept; the property
        // ends up with just its name and type.
        ok = value.is_object();
    } else {
        fail(object, fmt::format("property \"{}\" has an unknown type \"{}\"", p.name, p.type));
    }
    if (!ok) {
        fail(object, fmt::format("property \"{}\" is declared {} but its value is {}", p.name,
                                 p.type, jsonKind(value)));
    }
}

// The owner is copied into the result, not pointed to, so a getter called long after parsing can
// still name the object in its fault. An owner without "properties" gets an empty set that still
// knows whose it is.
Properties readProperties(const json& owner, const ObjectRef* object) {
    Properties properties(object ? std::optional<ObjectRef>(*object) : std::nullopt);
    auto it = owner.find("properties");
    if (it == owner.end()) return properties;
    if (!it->is_array()) fail(object, "\"properties\" must be an array");
    for (const json& entry : *it) {
        if (!entry.is_object()) fail(object, "a custom property must be an object");
        Property p;
        p.name = stringField(entry, "name", object);
        if (p.name.empty()) fail(object, "a custom property has no name");
        p.type = stringField(entry, "type", object);
        if (p.type.empty()) p.type = "string";
        auto value = entry.find("value");
        if (value == entry.end()) {
            fail(object, fmt::format("property \"{}\" has no value", p.name));
        }
        readValue(*value, p, object);
        // The check comes before the add because find returns the first match: a second entry of
        // the same name would otherwise be stored and ignored by the getters.
        if (properties.has(p.name)) {
            fail(object, fmt::format("property \"{}\" is given twice", p.name));
        }
        properties.add(std::move(p));
    }
    return properties;
}

// Keeps the points in file order and relative to the object's anchor. An empty array gives an
// empty list; how many points a shape needs is not checked here.
std::vector<Vector2> readPoints(const json& list, const ObjectRef& object, const char* key) {
    if (!list.is_array()) fail(&object, fmt::format("\"{}\" must be an array of points", key));
    std::vector<Vector2> points;
    for (const json& p : list) {
        if (!p.is_object()) fail(&object, fmt::format("a point of \"{}\" must be an object", key));
        // Named by its place in the list: "x" alone would read as the object's own position.
        const auto coordinate = [&](const char* axis) {
            // The number counts from 1 and comes from the points stored so far: with two already
            // read, a fault says point 3. This works because both coordinates are read before the
            // point is pushed.
            const std::string what =
                fmt::format("\"{}\" point {} \"{}\"", key, points.size() + 1, axis);
            auto it = p.find(axis);
            if (it == p.end()) fail(&object, what + " is missing");
            return finiteNumber(*it, &object, what);
        };
        const float x = coordinate("x");
        points.push_back({x, coordinate("y")});
    }
    return points;
}

// Walks the layer tree once and appends objects to the caller's map, which must outlive the
// reader. The set of seen ids spans all layers and groups, so a reader serves one map: reusing it
// would report ids of the first map as duplicates in the second.
class Reader {
  public:
    explicit Reader(Map& map) : map_(map) {}

    void read(const json& document) {
        if (!document.is_object())
            fail(nullptr, "the file is not a Tiled map (expected a JSON object)");
        map_.type = stringField(document, "type", nullptr);
        // A file without a "type" is let through and judged by the fields that follow; another
        // Tiled document, such as one of type "tileset", is named in the fault.
        if (!map_.type.empty() && map_.type != "map") {
            fail(nullptr, fmt::format("the file is a Tiled \"{}\", not a map", map_.type));
        }
        map_.orientation = stringField(document, "orientation", nullptr);
        map_.infinite = boolField(document, "infinite", nullptr);
        map_.tileWidthPx = intField(document, "tilewidth", nullptr);
        map_.tileHeightPx = intField(document, "tileheight", nullptr);
        map_.widthTiles = intField(document, "width", nullptr);
        map_.heightTiles = intField(document, "height", nullptr);
        map_.properties = readProperties(document, nullptr);
        auto layers = document.find("layers");
        if (layers == document.end() || !layers->is_array())
            fail(nullptr, "the map has no \"layers\" array");
        readLayers(*layers, Vector2{});
    }

  private:
    // Offsets add up on the way down: a group at offsetx 16 holding an object layer at offsetx 8
    // places an object with x 100 at 124. The sum is passed by value, so one layer's offset does
    // not leak into its siblings.
    void readLayers(const json& layers, Vector2 offsetPx) {
        for (const json& layer : layers) {
            if (!layer.is_object()) fail(nullptr, "a layer must be a JSON object");
            const std::string type = stringField(layer, "type", nullptr);
            const std::string name = stringField(layer, "name", nullptr);
            const Vector2 offset = offsetPx + Vector2{numberField(layer, "offsetx", nullptr, 0.0f),
                                                      numberField(layer, "offsety", nullptr, 0.0f)};
            if (type == "group") {
                auto children = layer.find("layers");
                if (children == layer.end() || !children->is_array()) {
                    fail(nullptr, fmt::format("group layer \"{}\" has no \"layers\" array", name));
                }
                readLayers(*children, offset);
            } else if (type == "objectgroup") {
                auto objects = layer.find("objects");
                if (objects == layer.end() || !objects->is_array()) {
                    fail(nullptr,
                         fmt::format("object layer \"{}\" has no \"objects\" array", name));
                }
                for (const json& object : *objects) readObject(object, offset);
            } else if (type != "tilelayer" && type != "imagelayer") {
                // A layer with no "type" also lands here, with an empty type in the message.
                fail(nullptr, fmt::format("layer \"{}\" has an unknown type \"{}\"", name, type));
            }
        }
    }

    // The id is read first, then the name, so that later faults can say which object they concern;
    // until the id is known they are reported against the map. Objects are appended in the order
    // they are met.
    void readObject(const json& node, Vector2 offsetPx) {
        if (!node.is_object()) fail(nullptr, "an object must be a JSON object");
        Object object;
        object.ref.id = intField(node, "id", nullptr);
        object.ref.name = stringField(node, "name", &object.ref);
        // Points into the local object, so it is good until that object is moved into the map;
        // nothing may use it after the push.
        const ObjectRef* ref = &object.ref;
        // This runs before the text branch, so text objects take part in the id check as well.
        if (!seenIds_.insert(object.ref.id).second) fail(ref, "another object has the same id");
        if (node.contains("text")) {
            // A text object's box and wording are of no use to a reader of shapes.
            object.shape = Shape::Text;
            // The early return leaves kind empty, position and size at zero and the properties
            // unread, so of a text object just its id, name and shape can be relied on.
            map_.objects.push_back(std::move(object));
            return;
        }
        if (node.contains("template"))
            fail(ref, "objects from templates are not supported; detach the template in Tiled");
        if (node.contains("gid"))
            fail(ref, "tile objects are not supported; use a rectangle, polygon or point");

        const std::string cls = stringField(node, "class", ref);
        const std::string type = stringField(node, "type", ref);
        // Either spelling of the class is accepted, and both together are fine while they agree.
        // Choosing one silently on a conflict could turn the object into something else.
        if (!cls.empty() && !type.empty() && cls != type) {
            fail(ref, fmt::format("\"class\" \"{}\" and \"type\" \"{}\" disagree", cls, type));
        }
        object.kind = cls.empty() ? type : cls;

        // Position has no fallback and must be present, whereas size and rotation default to zero.
        object.originPx = offsetPx + Vector2{numberField(node, "x", ref, std::nullopt),
                                             numberField(node, "y", ref, std::nullopt)};
        object.sizePx = {numberField(node, "width", ref, 0.0f),
                         numberField(node, "height", ref, 0.0f)};
        object.rotationDeg = numberField(node, "rotation", ref, 0.0f);
        // The first match decides the shape. An object with none of these marks keeps the default,
        // Rectangle.
        if (boolField(node, "point", ref)) {
            object.shape = Shape::Point;
        } else if (boolField(node, "ellipse", ref)) {
            object.shape = Shape::Ellipse;
        } else if (auto polygon = node.find("polygon"); polygon != node.end()) {
            object.shape = Shape::Polygon;
            object.localPointsPx = readPoints(*polygon, object.ref, "polygon");
        } else if (auto polyline = node.find("polyline"); polyline != node.end()) {
            object.shape = Shape::Polyline;
            object.localPointsPx = readPoints(*polyline, object.ref, "polyline");
        }
        object.properties = readProperties(node, ref);
        map_.objects.push_back(std::move(object));
    }

    Map& map_;
    std::set<int> seenIds_;
};

std::string jsonErrorMessage(const json::exception& e) {
    // Drop nlohmann's "[json.exception.parse_error.101] " prefix; the rest says line and column.
    std::string message = e.what();
    if (!message.empty() && message.front() == '[') {
        if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

}  // namespace

// The reference is copied into the exception, because the object it points to is often a local of
// the reader and is gone once the stack unwinds.
void fail(const ObjectRef* object, std::string message) {
    throw MapError(object ? std::optional<ObjectRef>(*object) : std::nullopt, std::move(message));
}

// A linear search that returns a pointer into the vector, so a later add may leave the pointer
// dangling. Names are matched exactly, case included.
const Property* Properties::find(std::string_view name) const {
    for (const Property& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Absence and a wrong type are kept apart: nothing is returned for the first, so the caller can
// apply a default, while a float property holding 3.0 throws.
std::optional<int> Properties::getInt(std::string_view name) const {
    const Property* p = find(name);
    if (!p) return std::nullopt;
    if (p->type != "int") {
        fail(owner(), fmt::format("property \"{}\" must be an int property, not {} property", name,
                                  p->type));
    }
    return static_cast<int>(p->integer);
}

std::optional<float> Properties::getFloat(std::string_view name) const {
    const Property* p = find(name);
    if (!p) return std::nullopt;
    if (p->type != "int" && p->type != "float") {
        fail(owner(), fmt::format("property \"{}\" must be a float property, not {} property", name,
                                  p->type));
    }
    // readValue stores floats without a range check, so it is made here, on the double and before
    // the narrowing. A huge float property that is not asked for therefore does not stop the map
    // from loading.
    if (!std::isfinite(p->number) || std::fabs(p->number) > kLargestNumber) {
        fail(owner(), fmt::format("property \"{}\" is not a usable number", name));
    }
    return static_cast<float>(p->number);
}

std::optional<std::string> Properties::getString(std::string_view name) const {
    const Property* p = find(name);
    if (!p) return std::nullopt;
    // Color and file properties keep their value in the same `text` field but are refused here.
    if (p->type != "string") {
        fail(owner(), fmt::format("property \"{}\" must be a string property, not {} property",
                                  name, p->type));
    }
    return p->text;
}

// Stops at the first unknown name and lists the accepted ones, so with "width" and "height"
// allowed the message ends in (accepted: "width", "height"). An empty list means that no property
// is accepted and reads "none".
void Properties::rejectUnknown(std::initializer_list<std::string_view> allowed,
                               std::string_view ownerName) const {
    for (const Property& p : properties_) {
        if (std::find(allowed.begin(), allowed.end(), p.name) != allowed.end()) continue;
        std::string list;
        for (std::string_view a : allowed)
            list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", a);
        fail(owner(), fmt::format("unknown property \"{}\" on {} (accepted: {})", p.name, ownerName,
                                  list.empty() ? "none" : list));
    }
}

std::string_view shapeName(Shape shape) {
    switch (shape) {
        case Shape::Rectangle:
            return "a rectangle";
        case Shape::Point:
            return "a point";
        case Shape::Ellipse:
            return "an ellipse";
        case Shape::Polygon:
            return "a polygon";
        case Shape::Polyline:
            return "a polyline";
        case Shape::Text:
            return "a text";
    }
    // Reached just by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new shape is not given a name.
    return "a shape";
}

Vector2 Object::toMapPx(Vector2 local) const {
    // Tiled turns an object clockwise on screen about its anchor; in y-down pixels that is the
    // ordinary rotation matrix.
    const float r = rotationDeg * engine::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // With the anchor at (100, 50) and a rotation of 90 degrees, c is 0 and s is 1, so the local
    // point (10, 0) lands at (100, 60). That is 10 pixels below the anchor on screen: a clockwise
    // quarter turn.
    return {originPx.x + local.x * c - local.y * s, originPx.y + local.x * s + local.y * c};
}

// Syntax errors are turned into MapError here, so callers have one exception type to catch for a
// bad file. The reader is a temporary, which gives each parse a fresh set of ids, and a fault on
// the way discards the partly filled map.
Map parseMap(std::string_view text) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        fail(nullptr, fmt::format("not valid JSON: {}", jsonErrorMessage(e)));
    }
    Map map;
    Reader(map).read(document);
    return map;
}

}  // namespace tiled
