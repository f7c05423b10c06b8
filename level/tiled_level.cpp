// Tiled JSON map -> LevelDescription. The map is y down in pixels; everything leaves here in
// world units, y up, with the map's centre at the origin. Faults are thrown as MapFault inside
// this file and handed out as one LevelError.

#include "level/tiled_level.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "level/level_lint.h"

namespace levels {
namespace {

using nlohmann::json;

// Bigger than any hand-made level by far; refuses to swallow a wrong file whole.
constexpr std::uintmax_t kMaxLevelFileBytes = 8u * 1024u * 1024u;
constexpr float kTilePixels = 64.0f;
// Neighbouring vertices closer than this (in units) are a drawing slip, not a shape.
constexpr float kMinVertexSpacing = 0.005f;
constexpr float kDefaultTargetRadius = 0.45f;
constexpr float kDefaultSpikeRadius = 0.4f;
constexpr Vector2 kDefaultStartingDelay{0.5f, 2.0f};

/// The object being read, for messages.
struct ObjectContext {
    int id = 0;
    std::string name;
};

struct MapFault {
    std::optional<ObjectContext> object;
    std::string message;
};

[[noreturn]] void fail(const ObjectContext* object, std::string message) {
    MapFault fault;
    if (object) fault.object = *object;
    fault.message = std::move(message);
    throw fault;
}

std::string jsonKind(const json& value) {
    return value.type_name();
}

float finiteNumber(const json& value, const ObjectContext* object, std::string_view what) {
    if (!value.is_number()) {
        fail(object, fmt::format("{} must be a number, not {}", what, jsonKind(value)));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1e7) {
        fail(object, fmt::format("{} is not a usable number", what));
    }
    return static_cast<float>(number);
}

float numberField(const json& owner, const char* key, const ObjectContext* object,
                  std::optional<float> fallback) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        if (fallback) return *fallback;
        fail(object, fmt::format("\"{}\" is missing", key));
    }
    return finiteNumber(*it, object, fmt::format("\"{}\"", key));
}

int intField(const json& owner, const char* key, const ObjectContext* object) {
    auto it = owner.find(key);
    if (it == owner.end()) fail(object, fmt::format("\"{}\" is missing", key));
    if (!it->is_number_integer()) {
        fail(object, fmt::format("\"{}\" must be a whole number, not {}", key, jsonKind(*it)));
    }
    return it->get<int>();
}

std::string stringField(const json& owner, const char* key, const ObjectContext* object) {
    auto it = owner.find(key);
    if (it == owner.end()) return {};
    if (!it->is_string()) {
        fail(object, fmt::format("\"{}\" must be text, not {}", key, jsonKind(*it)));
    }
    return it->get<std::string>();
}

bool boolField(const json& owner, const char* key, const ObjectContext* object) {
    auto it = owner.find(key);
    if (it == owner.end()) return false;
    if (!it->is_boolean()) {
        fail(object, fmt::format("\"{}\" must be true or false, not {}", key, jsonKind(*it)));
    }
    return it->get<bool>();
}

// Custom properties: Tiled writes an array of {name, type, value}; a missing type means string.
class PropertySet {
  public:
    PropertySet(const json& owner, const ObjectContext* object, std::string ownerName)
        : object_(object), ownerName_(std::move(ownerName)) {
        auto it = owner.find("properties");
        if (it == owner.end()) return;
        if (!it->is_array()) fail(object_, "\"properties\" must be an array");
        for (const json& entry : *it) {
            if (!entry.is_object()) fail(object_, "a custom property must be an object");
            Property p;
            p.name = stringField(entry, "name", object_);
            if (p.name.empty()) fail(object_, "a custom property has no name");
            p.type = stringField(entry, "type", object_);
            if (p.type.empty()) p.type = "string";
            auto value = entry.find("value");
            if (value == entry.end()) {
                fail(object_, fmt::format("property \"{}\" has no value", p.name));
            }
            p.value = *value;
            checkValueMatchesType(p);
            if (find(p.name)) {
                fail(object_, fmt::format("property \"{}\" is given twice", p.name));
            }
            properties_.push_back(std::move(p));
        }
    }

    bool has(std::string_view name) const { return find(name) != nullptr; }

    std::optional<int> getInt(std::string_view name) const {
        const Property* p = find(name);
        if (!p) return std::nullopt;
        if (p->type != "int") {
            fail(object_, fmt::format("property \"{}\" must be an int property, not {}", name,
                                      describeType(*p)));
        }
        return p->value.get<int>();
    }

    std::optional<float> getFloat(std::string_view name) const {
        const Property* p = find(name);
        if (!p) return std::nullopt;
        if (p->type != "int" && p->type != "float") {
            fail(object_, fmt::format("property \"{}\" must be a float property, not {}", name,
                                      describeType(*p)));
        }
        return finiteNumber(p->value, object_, fmt::format("property \"{}\"", name));
    }

    std::optional<std::string> getString(std::string_view name) const {
        const Property* p = find(name);
        if (!p) return std::nullopt;
        if (p->type != "string") {
            fail(object_, fmt::format("property \"{}\" must be a string property, not {}", name,
                                      describeType(*p)));
        }
        return p->value.get<std::string>();
    }

    // Unknown names are most often typos, which would otherwise be silently ignored.
    void rejectUnknown(std::initializer_list<std::string_view> allowed) const {
        for (const Property& p : properties_) {
            if (std::find(allowed.begin(), allowed.end(), p.name) != allowed.end()) continue;
            std::string list;
            for (std::string_view a : allowed)
                list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", a);
            fail(object_, fmt::format("unknown property \"{}\" on {} (accepted: {})", p.name,
                                      ownerName_, list.empty() ? "none" : list));
        }
    }

  private:
    struct Property {
        std::string name;
        std::string type;
        json value;
    };

    static std::string describeType(const Property& p) {
        return fmt::format("{} property", p.type);
    }

    void checkValueMatchesType(const Property& p) const {
        const json& v = p.value;
        bool ok = true;
        if (p.type == "int" || p.type == "object") {
            ok = v.is_number_integer();
        } else if (p.type == "float") {
            ok = v.is_number();
        } else if (p.type == "bool") {
            ok = v.is_boolean();
        } else if (p.type == "string" || p.type == "color" || p.type == "file") {
            ok = v.is_string();
        } else if (p.type == "class") {
            ok = v.is_object();
        } else {
            fail(object_,
                 fmt::format("property \"{}\" has an unknown type \"{}\"", p.name, p.type));
        }
        if (!ok) {
            fail(object_, fmt::format("property \"{}\" is declared {} but its value is {}", p.name,
                                      p.type, jsonKind(v)));
        }
    }

    const Property* find(std::string_view name) const {
        for (const Property& p : properties_) {
            if (p.name == name) return &p;
        }
        return nullptr;
    }

    const ObjectContext* object_;
    std::string ownerName_;
    std::vector<Property> properties_;
};

/// Pixel space of the map (y down) to world space (y up, centre at the origin).
struct MapFrame {
    float widthPx = 0.0f;
    float heightPx = 0.0f;

    Vector2 toWorld(Vector2 px) const {
        return {(px.x - widthPx * 0.5f) / kPixelsPerUnit,
                (heightPx * 0.5f - px.y) / kPixelsPerUnit};
    }
};

enum class TiledShape { Rectangle, Point, Ellipse, Polygon, Polyline };

std::string_view shapeName(TiledShape shape) {
    switch (shape) {
        case TiledShape::Rectangle:
            return "a rectangle";
        case TiledShape::Point:
            return "a point";
        case TiledShape::Ellipse:
            return "an ellipse";
        case TiledShape::Polygon:
            return "a polygon";
        case TiledShape::Polyline:
            return "a polyline";
    }
    return "a shape";
}

/// One Tiled object, still in map pixels.
struct RawObject {
    ObjectContext context;
    std::string kind;
    TiledShape shape = TiledShape::Rectangle;
    // Map pixels of the object's anchor, layer offsets applied.
    Vector2 originPx{};
    Vector2 sizePx{};
    float rotationDeg = 0.0f;
    std::vector<Vector2> localPointsPx;
    const json* node = nullptr;

    // Tiled turns an object clockwise on screen about its anchor; in y-down pixels that is the
    // ordinary rotation matrix.
    Vector2 toMapPx(Vector2 local) const {
        const float r = rotationDeg * engine::kDegToRad;
        const float c = std::cos(r);
        const float s = std::sin(r);
        return {originPx.x + local.x * c - local.y * s, originPx.y + local.x * s + local.y * c};
    }
};

std::vector<Vector2> readPoints(const json& list, const ObjectContext& object, const char* key) {
    if (!list.is_array()) fail(&object, fmt::format("\"{}\" must be an array of points", key));
    std::vector<Vector2> points;
    for (const json& p : list) {
        if (!p.is_object()) fail(&object, fmt::format("a point of \"{}\" must be an object", key));
        points.push_back({numberField(p, "x", &object, std::nullopt),
                          numberField(p, "y", &object, std::nullopt)});
    }
    return points;
}

std::vector<Vector2> worldPoints(const RawObject& raw, const MapFrame& frame,
                                 const std::vector<Vector2>& localPx) {
    std::vector<Vector2> out;
    out.reserve(localPx.size());
    for (Vector2 p : localPx) out.push_back(frame.toWorld(raw.toMapPx(p)));
    return out;
}

Placement placementOf(const RawObject& raw, const MapFrame& frame) {
    Placement placement;
    placement.angleDeg = raw.rotationDeg == 0.0f ? 0.0f : -raw.rotationDeg;
    if (raw.shape == TiledShape::Rectangle || raw.shape == TiledShape::Ellipse) {
        placement.position = frame.toWorld(raw.toMapPx(raw.sizePx * 0.5f));
        placement.size = raw.sizePx / kPixelsPerUnit;
    } else {
        placement.position = frame.toWorld(raw.originPx);
    }
    return placement;
}

void checkVertexSpacing(const std::vector<Vector2>& points, bool closed,
                        const ObjectContext& object, std::string_view what) {
    const std::size_t n = points.size();
    const std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t j = (i + 1) % n;
        if (Vector2::distance(points[i], points[j]) < kMinVertexSpacing) {
            fail(&object,
                 fmt::format("bad {}: points {} and {} lie on top of each other", what, i, j));
        }
    }
}

LevelShape rectangleShape(const RawObject& raw, const MapFrame& frame) {
    if (raw.sizePx.x <= 0.0f || raw.sizePx.y <= 0.0f) {
        fail(&raw.context,
             fmt::format("the rectangle has no area ({} x {} px)", raw.sizePx.x, raw.sizePx.y));
    }
    const Vector2 w{raw.sizePx.x, 0.0f};
    const Vector2 h{0.0f, raw.sizePx.y};
    LevelShape shape;
    shape.kind = ShapeKind::Polygon;
    shape.points = worldPoints(raw, frame, {Vector2{}, w, w + h, h});
    // Tiled's corner order runs clockwise on screen, which stays clockwise once y points up.
    if (twiceSignedArea(shape.points) < 0.0f)
        std::reverse(shape.points.begin(), shape.points.end());
    return shape;
}

LevelShape polygonShape(const RawObject& raw, const MapFrame& frame) {
    std::vector<Vector2> points = worldPoints(raw, frame, raw.localPointsPx);
    if (points.size() < 3) {
        fail(&raw.context,
             fmt::format("bad polygon: {} points, a polygon needs at least 3", points.size()));
    }
    checkVertexSpacing(points, true, raw.context, "polygon");
    // Crossing first: a symmetric bow tie also has no net area, and crossing is what it did.
    if (!isSimpleOutline(points)) fail(&raw.context, "bad polygon: its edges cross each other");
    if (std::fabs(twiceSignedArea(points)) * 0.5f < kMinVertexSpacing * kMinVertexSpacing) {
        fail(&raw.context, "bad polygon: its points enclose no area (all on one line)");
    }
    if (twiceSignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
    LevelShape shape;
    shape.points = std::move(points);
    const bool fitsPolygon = shape.points.size() <= 8 && isConvexOutline(shape.points);
    shape.kind = fitsPolygon ? ShapeKind::Polygon : ShapeKind::Chain;
    shape.loop = !fitsPolygon;
    return shape;
}

LevelShape polylineShape(const RawObject& raw, const MapFrame& frame) {
    LevelShape shape;
    shape.kind = ShapeKind::Chain;
    shape.points = worldPoints(raw, frame, raw.localPointsPx);
    if (shape.points.size() < 2) {
        fail(&raw.context, fmt::format("bad polyline: {} points, a polyline needs at least 2",
                                       shape.points.size()));
    }
    checkVertexSpacing(shape.points, false, raw.context, "polyline");
    return shape;
}

LevelShape circleShape(const RawObject& raw, const MapFrame& frame, float radius) {
    LevelShape shape;
    shape.kind = ShapeKind::Circle;
    shape.centre = placementOf(raw, frame).position;
    shape.radius = radius;
    return shape;
}

/// Half the diameter of a round ellipse, in units.
float roundEllipseRadius(const RawObject& raw) {
    if (raw.sizePx.x <= 0.0f || std::fabs(raw.sizePx.x - raw.sizePx.y) > 0.5f) {
        fail(&raw.context, fmt::format("the ellipse must be a circle (width {} px, height {} px)",
                                       raw.sizePx.x, raw.sizePx.y));
    }
    return raw.sizePx.x * 0.5f / kPixelsPerUnit;
}

float positiveFloat(const PropertySet& props, std::string_view name, float fallback,
                    const ObjectContext& object) {
    const float value = props.getFloat(name).value_or(fallback);
    if (value <= 0.0f) {
        fail(&object, fmt::format("property \"{}\" must be above 0, not {}", name, value));
    }
    return value;
}

std::optional<Mover> readMover(const PropertySet& props, const ObjectContext& object) {
    const auto moveX = props.getFloat("moveX");
    const auto moveY = props.getFloat("moveY");
    const auto period = props.getFloat("period");
    if (!moveX && !moveY && !period) return std::nullopt;
    if (!period)
        fail(&object,
             "property \"period\" is missing (a moving part needs moveX/moveY and period)");
    if (*period <= 0.0f) {
        fail(&object, fmt::format("property \"period\" must be above 0 seconds, not {}", *period));
    }
    // The map's y points down; so does moveY as the designer sees it.
    Mover mover{{moveX.value_or(0.0f), -moveY.value_or(0.0f)}, *period};
    if (mover.travel == Vector2{}) {
        fail(&object, "a moving part needs a non-zero \"moveX\" or \"moveY\"");
    }
    return mover;
}

std::optional<float> readBounciness(const PropertySet& props, const ObjectContext& object) {
    const auto value = props.getFloat("bounciness");
    if (value && *value < 0.0f) {
        fail(&object, fmt::format("property \"bounciness\" must not be negative, not {}", *value));
    }
    return value;
}

std::optional<float> parseFloatText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

Vector2 readStartingDelay(const PropertySet& props, const ObjectContext& object) {
    const bool pair = props.has("startingDelay");
    const bool minSet = props.has("startingDelayMin");
    const bool maxSet = props.has("startingDelayMax");
    Vector2 delay = kDefaultStartingDelay;
    if (pair && (minSet || maxSet)) {
        fail(
            &object,
            "give either \"startingDelay\" or \"startingDelayMin\"/\"startingDelayMax\", not both");
    }
    if (pair) {
        const std::string text = *props.getString("startingDelay");
        const auto comma = text.find(',');
        std::optional<float> lo;
        std::optional<float> hi;
        if (comma != std::string::npos) {
            lo = parseFloatText(std::string_view(text).substr(0, comma));
            hi = parseFloatText(std::string_view(text).substr(comma + 1));
        }
        if (!lo || !hi) {
            fail(&object,
                 fmt::format(
                     "property \"startingDelay\" must be two numbers \"min,max\", not \"{}\"",
                     text));
        }
        delay = {*lo, *hi};
    } else if (minSet || maxSet) {
        if (!minSet || !maxSet) {
            fail(&object,
                 fmt::format(
                     "property \"{}\" is missing (give both startingDelayMin and startingDelayMax)",
                     minSet ? "startingDelayMax" : "startingDelayMin"));
        }
        delay = {*props.getFloat("startingDelayMin"), *props.getFloat("startingDelayMax")};
    }
    if (delay.x < 0.0f || delay.y < delay.x) {
        fail(&object, fmt::format("the starting delay {},{} must run from a non-negative shortest "
                                  "to a longer or equal longest",
                                  delay.x, delay.y));
    }
    return delay;
}

class LevelBuilder {
  public:
    LevelBuilder(LevelDescription& level, const MapFrame& frame) : level_(level), frame_(frame) {}

    void add(const RawObject& raw) {
        const std::string& kind = raw.kind;
        if (kind == "Wall") {
            level_.walls.push_back(solid(raw, true));
        } else if (kind == "Hurdle") {
            level_.hurdles.push_back(solid(raw, true));
        } else if (kind == "Border") {
            level_.borders.push_back(solid(raw, false));
        } else if (kind.rfind("Target/", 0) == 0) {
            level_.targets.push_back(target(raw));
        } else if (kind == "Enemy/Spike" || kind == "Enemy/SpikeBar") {
            level_.enemies.push_back(enemy(raw));
        } else if (kind == "Player") {
            player(raw);
        } else if (kind.empty()) {
            fail(&raw.context, "the object has no class (set its Class, e.g. \"Wall\")");
        } else {
            fail(
                &raw.context,
                fmt::format("unknown class \"{}\" (expected Wall, Hurdle, Border, Target/<Planet>, "
                            "Enemy/Spike, Enemy/SpikeBar or Player)",
                            kind));
        }
    }

  private:
    PropertySet properties(const RawObject& raw) const {
        return PropertySet(*raw.node, &raw.context, fmt::format("a {}", raw.kind));
    }

    SolidDescription solid(const RawObject& raw, bool canMove) const {
        const PropertySet props = properties(raw);
        SolidDescription out;
        out.source = source(raw);
        out.placement = placementOf(raw, frame_);
        if (canMove) {
            props.rejectUnknown({"bounciness", "moveX", "moveY", "period"});
            out.bounciness = readBounciness(props, raw.context);
            out.mover = readMover(props, raw.context);
        } else {
            props.rejectUnknown({});
        }
        switch (raw.shape) {
            case TiledShape::Rectangle:
                out.shape = rectangleShape(raw, frame_);
                break;
            case TiledShape::Polygon:
                out.shape = polygonShape(raw, frame_);
                break;
            case TiledShape::Polyline:
                out.shape = polylineShape(raw, frame_);
                break;
            default:
                fail(&raw.context,
                     fmt::format("a {} must be a rectangle, polygon or polyline, not {}", raw.kind,
                                 shapeName(raw.shape)));
        }
        return out;
    }

    TargetDescription target(const RawObject& raw) const {
        const std::string planet = raw.kind.substr(std::string_view("Target/").size());
        const auto type = planetFromName(planet);
        if (!type) {
            std::string names;
            for (std::string_view n : kPlanetNames)
                names += fmt::format("{}{}", names.empty() ? "" : ", ", n);
            fail(&raw.context,
                 fmt::format("unknown planet \"{}\" in class \"{}\" (expected one of {})", planet,
                             raw.kind, names));
        }
        const PropertySet props = properties(raw);
        props.rejectUnknown({"startingDelayMin", "startingDelayMax", "startingDelay", "radius"});
        TargetDescription out;
        out.source = source(raw);
        out.type = *type;
        float radius = kDefaultTargetRadius;
        if (raw.shape == TiledShape::Ellipse) {
            radius = roundEllipseRadius(raw);
        } else if (raw.shape != TiledShape::Point) {
            fail(&raw.context, fmt::format("a target must be a point or an ellipse, not {}",
                                           shapeName(raw.shape)));
        }
        out.radius = positiveFloat(props, "radius", radius, raw.context);
        out.position = placementOf(raw, frame_).position;
        out.startingDelay = readStartingDelay(props, raw.context);
        return out;
    }

    EnemyDescription enemy(const RawObject& raw) const {
        const PropertySet props = properties(raw);
        props.rejectUnknown({"radius", "moveX", "moveY", "period"});
        EnemyDescription out;
        out.source = source(raw);
        out.kind = raw.kind == "Enemy/SpikeBar" ? EnemyKind::SpikeBar : EnemyKind::Spike;
        out.placement = placementOf(raw, frame_);
        out.mover = readMover(props, raw.context);
        if (raw.shape == TiledShape::Rectangle) {
            if (props.has("radius"))
                fail(&raw.context,
                     "property \"radius\" belongs to a point or round spike, not a rectangle");
            out.shape = rectangleShape(raw, frame_);
        } else if (out.kind == EnemyKind::Spike && raw.shape == TiledShape::Point) {
            out.shape = circleShape(
                raw, frame_, positiveFloat(props, "radius", kDefaultSpikeRadius, raw.context));
        } else if (out.kind == EnemyKind::Spike && raw.shape == TiledShape::Ellipse) {
            out.shape = circleShape(
                raw, frame_, positiveFloat(props, "radius", roundEllipseRadius(raw), raw.context));
        } else {
            fail(&raw.context,
                 fmt::format("an {} must be {}, not {}", raw.kind,
                             out.kind == EnemyKind::SpikeBar ? "a rectangle"
                                                             : "a point, a circle or a rectangle",
                             shapeName(raw.shape)));
        }
        return out;
    }

    void player(const RawObject& raw) {
        if (level_.player) {
            fail(&raw.context,
                 fmt::format(
                     "a second Player (object {} \"{}\" is the first); a level has exactly one",
                     level_.player->source.id, level_.player->source.name));
        }
        if (raw.shape != TiledShape::Point) {
            fail(&raw.context,
                 fmt::format("the Player must be a point, not {}", shapeName(raw.shape)));
        }
        const PropertySet props = properties(raw);
        props.rejectUnknown({"_PlayerFacing", "scale"});
        PlayerSpot spot;
        spot.source = source(raw);
        spot.position = frame_.toWorld(raw.originPx);
        const std::string facing = props.getString("_PlayerFacing").value_or("Right");
        if (facing == "Right") {
            spot.facing = PlayerFacing::Right;
        } else if (facing == "Left") {
            spot.facing = PlayerFacing::Left;
        } else {
            fail(&raw.context,
                 fmt::format("property \"_PlayerFacing\" must be \"Right\" or \"Left\", not \"{}\"",
                             facing));
        }
        spot.scale = props.getFloat("scale").value_or(1.0f);
        if (spot.scale == 0.0f) fail(&raw.context, "property \"scale\" must not be 0");
        level_.player = std::move(spot);
    }

    static SourceObject source(const RawObject& raw) {
        return {raw.context.id, raw.context.name, raw.kind};
    }

    LevelDescription& level_;
    const MapFrame& frame_;
};

class MapReader {
  public:
    explicit MapReader(LevelDescription& level) : level_(level) {}

    void read(const json& map) {
        if (!map.is_object()) fail(nullptr, "the file is not a Tiled map (expected a JSON object)");
        if (auto type = stringField(map, "type", nullptr); !type.empty() && type != "map") {
            fail(nullptr, fmt::format("the file is a Tiled \"{}\", not a map", type));
        }
        const std::string orientation = stringField(map, "orientation", nullptr);
        if (orientation != "orthogonal") {
            fail(nullptr,
                 fmt::format("orientation is \"{}\"; levels must be orthogonal maps", orientation));
        }
        if (boolField(map, "infinite", nullptr))
            fail(nullptr, "the map is infinite; levels must have a fixed size");
        const int tileWidth = intField(map, "tilewidth", nullptr);
        const int tileHeight = intField(map, "tileheight", nullptr);
        if (tileWidth != static_cast<int>(kTilePixels) ||
            tileHeight != static_cast<int>(kTilePixels)) {
            fail(nullptr,
                 fmt::format("tiles are {} x {} px; levels use 64 x 64 px tiles (64 px = 1 unit)",
                             tileWidth, tileHeight));
        }
        const int width = intField(map, "width", nullptr);
        const int height = intField(map, "height", nullptr);
        if (width <= 0 || height <= 0)
            fail(nullptr, fmt::format("the map size {} x {} tiles is empty", width, height));
        frame_ = {static_cast<float>(width) * kTilePixels,
                  static_cast<float>(height) * kTilePixels};
        level_.sizeUnits = {frame_.widthPx / kPixelsPerUnit, frame_.heightPx / kPixelsPerUnit};

        readMapProperties(map);
        auto layers = map.find("layers");
        if (layers == map.end() || !layers->is_array())
            fail(nullptr, "the map has no \"layers\" array");
        LevelBuilder builder(level_, frame_);
        readLayers(*layers, Vector2{}, builder);
        if (!level_.player)
            fail(nullptr, "the map has no Player object (a point of class \"Player\")");
    }

  private:
    void readMapProperties(const json& map) {
        PropertySet props(map, nullptr, "the map");
        props.rejectUnknown({"totalTargets", "possibleShot", "levelXpPoints", "title"});
        auto required = [&](std::string_view name) {
            auto value = props.getInt(name);
            if (!value)
                fail(nullptr,
                     fmt::format("map property \"{}\" is missing (an int property of the map)",
                                 name));
            return *value;
        };
        level_.figures.totalTargets = required("totalTargets");
        level_.figures.possibleShot = required("possibleShot");
        level_.figures.levelXpPoints = required("levelXpPoints");
        level_.title = props.getString("title").value_or("");
    }

    void readLayers(const json& layers, Vector2 offsetPx, LevelBuilder& builder) {
        for (const json& layer : layers) {
            if (!layer.is_object()) fail(nullptr, "a layer must be a JSON object");
            const std::string type = stringField(layer, "type", nullptr);
            const std::string name = stringField(layer, "name", nullptr);
            const ObjectContext* none = nullptr;
            const Vector2 offset = offsetPx + Vector2{numberField(layer, "offsetx", none, 0.0f),
                                                      numberField(layer, "offsety", none, 0.0f)};
            if (type == "group") {
                auto children = layer.find("layers");
                if (children == layer.end() || !children->is_array()) {
                    fail(nullptr, fmt::format("group layer \"{}\" has no \"layers\" array", name));
                }
                readLayers(*children, offset, builder);
            } else if (type == "objectgroup") {
                auto objects = layer.find("objects");
                if (objects == layer.end() || !objects->is_array()) {
                    fail(nullptr,
                         fmt::format("object layer \"{}\" has no \"objects\" array", name));
                }
                for (const json& object : *objects) readObject(object, offset, builder);
            } else if (type != "tilelayer" && type != "imagelayer") {
                fail(nullptr, fmt::format("layer \"{}\" has an unknown type \"{}\"", name, type));
            }
            // Tile and image layers are decoration for the editor; the game draws its own art.
        }
    }

    void readObject(const json& node, Vector2 offsetPx, LevelBuilder& builder) {
        if (!node.is_object()) fail(nullptr, "an object must be a JSON object");
        RawObject raw;
        raw.node = &node;
        raw.context.id = intField(node, "id", nullptr);
        raw.context.name = stringField(node, "name", &raw.context);
        const ObjectContext* ctx = &raw.context;
        if (!seenIds_.insert(raw.context.id).second) fail(ctx, "another object has the same id");
        // Text objects are notes for whoever edits the level.
        if (node.contains("text")) return;
        if (node.contains("template"))
            fail(ctx, "objects from templates are not supported; detach the template in Tiled");
        if (node.contains("gid"))
            fail(ctx, "tile objects are not supported; use a rectangle, polygon or point");

        const std::string cls = stringField(node, "class", ctx);
        const std::string type = stringField(node, "type", ctx);
        if (!cls.empty() && !type.empty() && cls != type) {
            fail(ctx, fmt::format("\"class\" \"{}\" and \"type\" \"{}\" disagree", cls, type));
        }
        raw.kind = cls.empty() ? type : cls;

        raw.originPx = offsetPx + Vector2{numberField(node, "x", ctx, std::nullopt),
                                          numberField(node, "y", ctx, std::nullopt)};
        raw.sizePx = {numberField(node, "width", ctx, 0.0f),
                      numberField(node, "height", ctx, 0.0f)};
        raw.rotationDeg = numberField(node, "rotation", ctx, 0.0f);
        if (boolField(node, "point", ctx)) {
            raw.shape = TiledShape::Point;
        } else if (boolField(node, "ellipse", ctx)) {
            raw.shape = TiledShape::Ellipse;
        } else if (auto polygon = node.find("polygon"); polygon != node.end()) {
            raw.shape = TiledShape::Polygon;
            raw.localPointsPx = readPoints(*polygon, raw.context, "polygon");
        } else if (auto polyline = node.find("polyline"); polyline != node.end()) {
            raw.shape = TiledShape::Polyline;
            raw.localPointsPx = readPoints(*polyline, raw.context, "polyline");
        }
        builder.add(raw);
    }

    LevelDescription& level_;
    MapFrame frame_;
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

std::string LevelError::describe() const {
    if (objectId)
        return fmt::format("{}: object {} \"{}\": {}", file.string(), *objectId, objectName,
                           message);
    return fmt::format("{}: {}", file.string(), message);
}

tl::expected<LevelDescription, LevelError> parseTiledLevel(std::string_view text,
                                                           const std::filesystem::path& file) {
    LevelError error;
    error.file = file;
    json map;
    try {
        map = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error.message = fmt::format("not valid JSON: {}", jsonErrorMessage(e));
        return tl::make_unexpected(std::move(error));
    }
    LevelDescription level;
    level.file = file;
    try {
        MapReader(level).read(map);
    } catch (const MapFault& fault) {
        if (fault.object) {
            error.objectId = fault.object->id;
            error.objectName = fault.object->name;
        }
        error.message = fault.message;
        return tl::make_unexpected(std::move(error));
    }
    return level;
}

tl::expected<LevelDescription, LevelError> loadTiledLevel(const std::filesystem::path& file) {
    LevelError error;
    error.file = file;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error.message = fmt::format("cannot be read: {}", ec.message());
        return tl::make_unexpected(std::move(error));
    }
    if (size > kMaxLevelFileBytes) {
        error.message =
            fmt::format("is {} bytes, more than a level may be ({})", size, kMaxLevelFileBytes);
        return tl::make_unexpected(std::move(error));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    if (!in) {
        error.message = "cannot be read";
        return tl::make_unexpected(std::move(error));
    }
    return parseTiledLevel(bytes.str(), file);
}

std::vector<std::filesystem::path> findLevelFiles(const std::filesystem::path& folder) {
    std::vector<std::pair<unsigned long, std::filesystem::path>> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        constexpr std::string_view prefix = "level-";
        constexpr std::string_view suffix = ".tmj";
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        found.emplace_back(std::stoul(digits), it->path());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

}  // namespace levels
