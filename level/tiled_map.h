#pragma once
// A Tiled JSON map (.tmj) read as Tiled describes it: the map's size and custom properties, and
// every object of its object layers with its shape, placement and custom properties, still in
// map pixels (y down). It knows nothing of what the objects mean; tiled_level.h turns a map into
// a level.
//
// Faults are thrown as tiled::MapError, naming the object where there is one.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace tiled {

using engine::Vector2;

/// The object a fault belongs to.
struct ObjectRef {
    int id = 0;
    std::string name;
};

/// A fault of the map; `object` is absent for faults of the file or of the map itself.
class MapError : public std::runtime_error {
  public:
    MapError(std::optional<ObjectRef> object, std::string message)
        : std::runtime_error(message), object(std::move(object)), message(std::move(message)) {}

    std::optional<ObjectRef> object;
    std::string message;
};

/// Throws MapError about `object` (null: about the map).
[[noreturn]] void fail(const ObjectRef* object, std::string message);

/// A custom property as Tiled writes it: {name, type, value}; a missing type means string.
struct Property {
    std::string name;
    /// "int", "float", "bool", "string", "color", "file", "object" or "class".
    std::string type;
    double number = 0.0;       ///< int, float and object properties
    std::int64_t integer = 0;  ///< int and object properties
    std::string text;          ///< string, color and file properties
    bool boolean = false;      ///< bool properties
};

/// The custom properties of a map or an object. The typed getters return nothing for a missing
/// property and throw MapError, naming the owner, for one of another type.
class Properties {
  public:
    Properties() = default;
    explicit Properties(std::optional<ObjectRef> owner) : owner_(std::move(owner)) {}

    void add(Property property) { properties_.push_back(std::move(property)); }
    const std::vector<Property>& all() const { return properties_; }
    const Property* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }

    /// An int property.
    std::optional<int> getInt(std::string_view name) const;
    /// A float property; an int property is accepted.
    std::optional<float> getFloat(std::string_view name) const;
    /// A string property.
    std::optional<std::string> getString(std::string_view name) const;
    /// Throws for the first property whose name is not in `allowed`; `ownerName` says whose it
    /// is ("the map", "a Wall"). Unknown names are most often typos.
    void rejectUnknown(std::initializer_list<std::string_view> allowed,
                       std::string_view ownerName) const;

  private:
    const ObjectRef* owner() const { return owner_ ? &*owner_ : nullptr; }

    std::optional<ObjectRef> owner_;
    std::vector<Property> properties_;
};

/// What an object is drawn as in Tiled.
enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Text };

/// "a rectangle", "a point", ...
std::string_view shapeName(Shape shape);

/// One map object, in map pixels.
struct Object {
    ObjectRef ref;
    /// The object's class ("class", or "type" as Tiled 1.8 writes it); empty when it has none.
    std::string kind;
    Shape shape = Shape::Rectangle;
    /// The object's anchor (a rectangle's or an ellipse's top-left corner), layer offsets applied.
    Vector2 originPx{};
    Vector2 sizePx{};
    /// Degrees clockwise on screen about the anchor.
    float rotationDeg = 0.0f;
    /// A polygon's or polyline's points, relative to the anchor and not yet rotated.
    std::vector<Vector2> localPointsPx;
    Properties properties;

    /// A point given relative to the anchor, rotated and placed, in map pixels.
    Vector2 toMapPx(Vector2 local) const;
};

/// A map: its header, custom properties and objects.
struct Map {
    /// The "type" field when the file has one ("map" for a map).
    std::string type;
    std::string orientation;
    bool infinite = false;
    int widthTiles = 0;
    int heightTiles = 0;
    int tileWidthPx = 0;
    int tileHeightPx = 0;
    Properties properties;
    /// Every object of every object layer, visible or not, in file order; group layers' offsets
    /// applied. Tile and image layers hold no objects and are passed over.
    std::vector<Object> objects;
};

/// Reads the map JSON in `text`. Throws MapError for text that is not JSON, not a map, or holds
/// a malformed layer, object or property; for templates and tile objects, which this reader
/// does not resolve; and for two objects with one id.
Map parseMap(std::string_view text);

}  // namespace tiled
