// Level from map: a Tiled map (tiled_map.h) turned into a LevelDescription. The map is y down in
// pixels; everything leaves here in world units, y up, with the map's centre at the origin. What
// each object class means, and which properties it takes, is decided here. Faults are thrown as
// tiled::MapError and handed out as one LevelError.

#include "level/tiled_level.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "level/glass_gate_tiled.h"
#include "level/level_lint.h"
#include "level/solid_properties.h"
#include "level/tiled_map.h"

namespace levels {
namespace {

using tiled::fail;

// Bigger than any hand-made level by far; refuses to swallow a wrong file whole.
constexpr std::uintmax_t kMaxLevelFileBytes = 8u * 1024u * 1024u;
// Tile edge in pixels; readMapHeader refuses other sizes, so multiplying the tile counts by it
// gives the map's full pixel size.
constexpr int kTilePixels = 64;
// Neighbouring vertices closer than this (in units) are a drawing slip, not a shape.
constexpr float kMinVertexSpacing = 0.005f;
// In world units, used for a point target without a "radius" property; an ellipse supplies its own
// radius instead.
constexpr float kDefaultTargetRadius = 0.45f;
constexpr float kDefaultSpikeRadius = 0.4f;
// The shortest wait in x and the longest in y, used when a target sets none of the delay
// properties.
constexpr Vector2 kDefaultStartingDelay{0.5f, 2.0f};

/// Pixel space of the map (y down) to world space (y up, centre at the origin).
struct MapFrame {
    float widthPx = 0.0f;
    float heightPx = 0.0f;

    // The y term is subtracted the other way round, which is what turns the axis over. On a 1280 x
    // 768 px map at 64 px to the unit, pixel (0, 0) becomes (-10, 6) and pixel (640, 384) becomes
    // the origin.
    Vector2 toWorld(Vector2 px) const {
        return {(px.x - widthPx * 0.5f) / kPixelsPerUnit,
                (heightPx * 0.5f - px.y) / kPixelsPerUnit};
    }
};

// Takes points relative to the object to map pixels first and to world space second. The order of
// the points is kept, but turning y over reverses their winding, so callers that need a certain
// winding must check it afterwards.
std::vector<Vector2> worldPoints(const tiled::Object& raw, const MapFrame& frame,
                                 const std::vector<Vector2>& localPx) {
    std::vector<Vector2> out;
    out.reserve(localPx.size());
    for (Vector2 p : localPx) out.push_back(frame.toWorld(raw.toMapPx(p)));
    return out;
}

Placement placementOf(const tiled::Object& raw, const MapFrame& frame) {
    Placement placement;
    // Turning y over also reverses the sense of rotation, hence the minus: 30 in the map becomes
    // -30 here. Zero is handled apart so that an unrotated object gets 0 and not negative zero.
    placement.angleDeg = raw.rotationDeg == 0.0f ? 0.0f : -raw.rotationDeg;
    if (raw.shape == tiled::Shape::Rectangle || raw.shape == tiled::Shape::Ellipse) {
        // The position is the centre of the box. Half the size goes through toMapPx just as the
        // corners do in worldPoints, so centre and outline stay together when the object is
        // rotated.
        placement.position = frame.toWorld(raw.toMapPx(raw.sizePx * 0.5f));
        placement.size = raw.sizePx / kPixelsPerUnit;
    } else {
        // Points, polygons and polylines are placed at the object's origin, which need not be the
        // middle of their outline; their size keeps its default.
        placement.position = frame.toWorld(raw.originPx);
    }
    return placement;
}

// Compares neighbours along the outline and throws on the first pair that is too close. The points
// must not be empty, since n - 1 would wrap round for an open line; both callers check their
// minimum count first.
void checkVertexSpacing(const std::vector<Vector2>& points, bool closed,
                        const tiled::ObjectRef& object, std::string_view what) {
    const std::size_t n = points.size();
    // A closed outline has one more edge, from the last point back to the first: with 4 points, i
    // = 3 gives j = 0. An open line stops at the pair 2 and 3, so its two ends may meet.
    const std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const std::size_t j = (i + 1) % n;
        if (Vector2::distance(points[i], points[j]) < kMinVertexSpacing) {
            fail(&object,
                 fmt::format("bad {}: points {} and {} lie on top of each other", what, i, j));
        }
    }
}

// Builds the four corners from the object's own size, so a rotated rectangle comes out as a
// rotated polygon in world space. A width or height of 0 is refused before any corner is made.
LevelShape rectangleShape(const tiled::Object& raw, const MapFrame& frame) {
    if (raw.sizePx.x <= 0.0f || raw.sizePx.y <= 0.0f) {
        fail(&raw.ref,
             fmt::format("the rectangle has no area ({} x {} px)", raw.sizePx.x, raw.sizePx.y));
    }
    const Vector2 w{raw.sizePx.x, 0.0f};
    const Vector2 h{0.0f, raw.sizePx.y};
    LevelShape shape;
    shape.kind = ShapeKind::Polygon;
    // For an unrotated 128 x 64 px rectangle in the middle of the map this gives (-1, 0.5), (1,
    // 0.5), (1, -0.5), (-1, -0.5) at 64 px to the unit. The signed area is negative, so the list
    // is reversed below to run counter-clockwise.
    shape.points = worldPoints(raw, frame, {Vector2{}, w, w + h, h});
    // Tiled's corner order runs clockwise on screen, which stays clockwise once y points up.
    if (twiceSignedArea(shape.points) < 0.0f)
        std::reverse(shape.points.begin(), shape.points.end());
    return shape;
}

// The checks run from cheap to costly, and later ones lean on earlier ones: the count comes before
// the spacing, and the spacing before the crossing and area tests. What passes is wound
// counter-clockwise and then sorted into a polygon or a closed chain.
LevelShape polygonShape(const tiled::Object& raw, const MapFrame& frame) {
    std::vector<Vector2> points = worldPoints(raw, frame, raw.localPointsPx);
    if (points.size() < 3) {
        fail(&raw.ref,
             fmt::format("bad polygon: {} points, a polygon needs at least 3", points.size()));
    }
    // Before the crossing test, which compares every edge with every other.
    if (points.size() > kMaxShapePoints) {
        fail(&raw.ref, fmt::format("bad polygon: {} points; a shape may have at most {}",
                                   points.size(), kMaxShapePoints));
    }
    checkVertexSpacing(points, true, raw.ref, "polygon");
    // Crossing first: a symmetric bow tie also has no net area, and crossing is what it did.
    if (!isSimpleOutline(points)) fail(&raw.ref, "bad polygon: its edges cross each other");
    // Half of the doubled area is the true area; the limit is the square of the spacing limit,
    // 0.000025 square units. The absolute value is needed because the winding has not been settled
    // yet.
    if (std::fabs(twiceSignedArea(points)) * 0.5f < kMinVertexSpacing * kMinVertexSpacing) {
        fail(&raw.ref, "bad polygon: its points enclose no area (all on one line)");
    }
    if (twiceSignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
    LevelShape shape;
    shape.points = std::move(points);
    // A convex outline of up to 8 points stays a Polygon. One with 9 points, or with a dent,
    // becomes a Chain whose loop flag joins the last point to the first, so the drawn outline is
    // still closed.
    const bool fitsPolygon = shape.points.size() <= 8 && isConvexOutline(shape.points);
    shape.kind = fitsPolygon ? ShapeKind::Polygon : ShapeKind::Chain;
    shape.loop = !fitsPolygon;
    return shape;
}

LevelShape polylineShape(const tiled::Object& raw, const MapFrame& frame) {
    LevelShape shape;
    shape.kind = ShapeKind::Chain;
    shape.points = worldPoints(raw, frame, raw.localPointsPx);
    if (shape.points.size() < 2) {
        fail(&raw.ref, fmt::format("bad polyline: {} points, a polyline needs at least 2",
                                   shape.points.size()));
    }
    // Passed as open, because the last point of a polyline is not joined to the first. The count
    // check above keeps n - 1 from wrapping round.
    checkVertexSpacing(shape.points, false, raw.ref, "polyline");
    return shape;
}

// The centre is in world coordinates, like the points of the other shapes, and not relative to the
// object's placement. The radius is taken as given, so callers must have checked it and converted
// it to units.
LevelShape circleShape(const tiled::Object& raw, const MapFrame& frame, float radius) {
    LevelShape shape;
    shape.kind = ShapeKind::Circle;
    shape.centre = placementOf(raw, frame).position;
    shape.radius = radius;
    return shape;
}

/// Half the diameter of a round ellipse, in units.
float roundEllipseRadius(const tiled::Object& raw) {
    // Half a pixel of difference is let through as a drawing inaccuracy: 64 x 64.4 px passes and
    // gives radius 0.5 from the width at 64 px to the unit, while 64 x 65 px is refused.
    if (raw.sizePx.x <= 0.0f || std::fabs(raw.sizePx.x - raw.sizePx.y) > 0.5f) {
        fail(&raw.ref, fmt::format("the ellipse must be a circle (width {} px, height {} px)",
                                   raw.sizePx.x, raw.sizePx.y));
    }
    return raw.sizePx.x * 0.5f / kPixelsPerUnit;
}

// The check covers the fallback as well as a value from the map, so a caller gets no zero or
// negative number whichever source was used.
float positiveFloat(const tiled::Properties& props, std::string_view name, float fallback,
                    const tiled::ObjectRef& object) {
    const float value = props.getFloat(name).value_or(fallback);
    if (value <= 0.0f) {
        fail(&object, fmt::format("property \"{}\" must be above 0, not {}", name, value));
    }
    return value;
}

// Returns nothing for a part that stands still, meaning that none of the three properties is
// present. One of them is enough to ask for movement, and then an incomplete set is an error: a
// period alone fails at the travel check, a moveX alone at the missing period.
std::optional<Mover> readMover(const tiled::Properties& props, const tiled::ObjectRef& object) {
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

// The shape must already be built and have at least one point, which the solid shape builders
// guarantee. The rate keeps its sign, unlike the object's rotation, because the property is
// defined in the world's sense: negative is clockwise.
Spin readSpin(const tiled::Properties& props, const tiled::ObjectRef& object,
              const LevelShape& shape) {
    const auto rate = props.getFloat("degreesPerSecond");
    if (!rate) {
        fail(&object,
             "property \"degreesPerSecond\" is missing (a SpinningHurdle's turn rate, negative "
             "for clockwise)");
    }
    if (*rate == 0.0f || !std::isfinite(*rate)) {
        fail(&object,
             fmt::format("property \"degreesPerSecond\" must not be 0 (use a Hurdle), not {}",
                         *rate));
    }
    // Grows a box from the first point over the rest. The pivot is the middle of that box and not
    // the average of the points: an outline spanning x from -1 to 3 and y from 0 to 2 turns about
    // (1, 1), however its points are spread.
    Vector2 lo = shape.points.front();
    Vector2 hi = lo;
    for (Vector2 p : shape.points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Spin{*rate, (lo + hi) * 0.5f};
}

std::optional<float> parseFloatText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float value = 0.0f;
    // The whole text must be used up, so "1.5s" and an empty text are refused. from_chars ignores
    // the locale, so the decimal sign is a full stop everywhere; it also accepts "inf" and "nan",
    // which the finite test turns away.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accepts two spellings of the same range, one text property or two numbers, and refuses a mixture
// instead of picking a winner. Both spellings, and the default, go through the same range check at
// the end.
Vector2 readStartingDelay(const tiled::Properties& props, const tiled::ObjectRef& object) {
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
        // Splits at the first comma: "0.5, 2" gives 0.5 and 2, since spaces are trimmed. In
        // "1,2,3" the second part is "2,3", which does not parse, and without a comma both halves
        // stay empty; either way the error below is raised.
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
        // Both properties are known to be present here, because half a pair has already been
        // refused with the name of the absent one.
        delay = {*props.getFloat("startingDelayMin"), *props.getFloat("startingDelayMax")};
    }
    // Equal ends are allowed, so "1,1" gives a fixed delay and "0,0" none at all; "2,1" is refused
    // and not swapped.
    if (delay.x < 0.0f || delay.y < delay.x) {
        fail(&object, fmt::format("the starting delay {},{} must run from a non-negative shortest "
                                  "to a longer or equal longest",
                                  delay.x, delay.y));
    }
    return delay;
}

// Sorts map objects into the lists of one level by their class and checks them on the way. Objects
// are appended in the order add receives them. A fault throws out of add and leaves the level
// partly filled, so the caller must discard it.
class ObjectConverter {
  public:
    ObjectConverter(LevelDescription& level, const MapFrame& frame)
        : level_(level), frame_(frame) {}

    // Class names are compared exactly, including case. Targets are matched by prefix so that a
    // misspelled planet gets the more precise message from target(); enemy classes are matched
    // whole, so an unlisted one ends in the general error.
    void add(const tiled::Object& raw) {
        const std::string& kind = raw.kind;
        if (kind == "Wall") {
            level_.walls.push_back(solid(raw, true));
        } else if (kind == "Hurdle") {
            level_.hurdles.push_back(solid(raw, true));
        } else if (kind == "SpinningHurdle") {
            level_.hurdles.push_back(spinningHurdle(raw));
        } else if (kind == "Border") {
            level_.borders.push_back(solid(raw, false));
        } else if (kind.rfind("Target/", 0) == 0) {
            level_.targets.push_back(target(raw));
        } else if (kind == "Enemy/Spike" || kind == "Enemy/SpikeBar") {
            level_.enemies.push_back(enemy(raw));
        } else if (kind == "Player") {
            player(raw);
        } else if (isGlassOrGateClass(kind)) {
            glassOrGate(raw);
        } else if (kind.empty()) {
            fail(&raw.ref, "the object has no class (set its Class, e.g. \"Wall\")");
        } else {
            fail(&raw.ref,
                 fmt::format("unknown class \"{}\" (expected Wall, Hurdle, SpinningHurdle, Border, "
                             "Target/<Planet>, Enemy/Spike, Enemy/SpikeBar, Glass, Switch, Gate or "
                             "Player)",
                             kind));
        }
    }

  private:
    /// "a Wall", for messages about the object's properties.
    static std::string ownerName(const tiled::Object& raw) { return fmt::format("a {}", raw.kind); }

    // Shared by walls, hurdles, spinning hurdles and borders; the flags decide which properties
    // are accepted and read. When spins is set, canMove is not looked at, so a solid either turns
    // or travels. A border takes no properties and keeps the default bounciness.
    SolidDescription solid(const tiled::Object& raw, bool canMove, bool spins = false) const {
        const tiled::Properties& props = raw.properties;
        SolidDescription out;
        out.source = source(raw);
        out.placement = placementOf(raw, frame_);
        if (spins) {
            props.rejectUnknown({"bounciness", "degreesPerSecond"}, ownerName(raw));
            out.bounciness = readBounciness(props, raw.ref);
        } else if (canMove) {
            props.rejectUnknown({"bounciness", "moveX", "moveY", "period"}, ownerName(raw));
            out.bounciness = readBounciness(props, raw.ref);
            out.mover = readMover(props, raw.ref);
        } else {
            props.rejectUnknown({}, ownerName(raw));
        }
        out.shape = solidShape(raw);
        return out;
    }

    /// The outline of a solid: a rectangle, polygon or polyline.
    LevelShape solidShape(const tiled::Object& raw) const {
        switch (raw.shape) {
            case tiled::Shape::Rectangle:
                return rectangleShape(raw, frame_);
            case tiled::Shape::Polygon:
                return polygonShape(raw, frame_);
            case tiled::Shape::Polyline:
                return polylineShape(raw, frame_);
            // No return is needed after this, because fail leaves by throwing.
            default:
                fail(&raw.ref, fmt::format("a {} must be a rectangle, polygon or polyline, not {}",
                                           raw.kind, tiled::shapeName(raw.shape)));
        }
    }

    /// A glass hurdle, switch or gate; glass_gate_tiled.h reads what is its own.
    void glassOrGate(const tiled::Object& raw) {
        // Builds just the parts common to solids and does not go through solid(), whose property
        // lists do not cover these classes. The piece is handed over by move and must not be used
        // afterwards.
        SolidDescription piece;
        piece.source = source(raw);
        piece.placement = placementOf(raw, frame_);
        piece.shape = solidShape(raw);
        addGlassOrGate(level_, raw, std::move(piece));
    }

    /// A hurdle that turns about the centre of its outline's bounding box.
    SolidDescription spinningHurdle(const tiled::Object& raw) const {
        SolidDescription out = solid(raw, false, true);
        // Comes after solid() because the pivot is worked out from the finished outline, which
        // already includes the object's rotation.
        out.spin = readSpin(raw.properties, raw.ref, out.shape);
        return out;
    }

    TargetDescription target(const tiled::Object& raw) const {
        // Drops the seven characters of the prefix, so "Target/Earth" leaves "Earth". The caller
        // must have checked the prefix, as add does.
        const std::string planet = raw.kind.substr(std::string_view("Target/").size());
        const auto type = planetFromName(planet);
        if (!type) {
            std::string names;
            for (std::string_view n : kPlanetNames)
                names += fmt::format("{}{}", names.empty() ? "" : ", ", n);
            fail(&raw.ref, fmt::format("unknown planet \"{}\" in class \"{}\" (expected one of {})",
                                       planet, raw.kind, names));
        }
        const tiled::Properties& props = raw.properties;
        props.rejectUnknown({"startingDelayMin", "startingDelayMax", "startingDelay", "radius",
                             "moveX", "moveY", "period"},
                            ownerName(raw));
        TargetDescription out;
        out.source = source(raw);
        out.type = *type;
        float radius = kDefaultTargetRadius;
        // The radius comes from the "radius" property if there is one, then from the ellipse, then
        // from the default. The ellipse must be round even when the property overrides its size.
        if (raw.shape == tiled::Shape::Ellipse) {
            radius = roundEllipseRadius(raw);
        } else if (raw.shape != tiled::Shape::Point) {
            fail(&raw.ref, fmt::format("a target must be a point or an ellipse, not {}",
                                       tiled::shapeName(raw.shape)));
        }
        out.radius = positiveFloat(props, "radius", radius, raw.ref);
        // This is the centre for an ellipse and the point itself for a point object, so both ways
        // of drawing a target land where they appear in the map.
        out.position = placementOf(raw, frame_).position;
        out.startingDelay = readStartingDelay(props, raw.ref);
        out.mover = readMover(props, raw.ref);
        return out;
    }

    // The class and the drawn shape together decide the outline: a SpikeBar must be a rectangle, a
    // Spike may also be a point or a circle. Rectangles are tested first because both kinds share
    // that branch.
    EnemyDescription enemy(const tiled::Object& raw) const {
        const tiled::Properties& props = raw.properties;
        props.rejectUnknown({"radius", "moveX", "moveY", "period"}, ownerName(raw));
        EnemyDescription out;
        out.source = source(raw);
        out.kind = raw.kind == "Enemy/SpikeBar" ? EnemyKind::SpikeBar : EnemyKind::Spike;
        out.placement = placementOf(raw, frame_);
        out.mover = readMover(props, raw.ref);
        if (raw.shape == tiled::Shape::Rectangle) {
            // The accepted list above is shared by all enemy shapes, so a radius on a rectangle
            // has to be refused here; otherwise it would be ignored without a word.
            if (props.has("radius"))
                fail(&raw.ref,
                     "property \"radius\" belongs to a point or round spike, not a rectangle");
            out.shape = rectangleShape(raw, frame_);
        } else if (out.kind == EnemyKind::Spike && raw.shape == tiled::Shape::Point) {
            out.shape = circleShape(raw, frame_,
                                    positiveFloat(props, "radius", kDefaultSpikeRadius, raw.ref));
        } else if (out.kind == EnemyKind::Spike && raw.shape == tiled::Shape::Ellipse) {
            // The fallback is computed before the property is looked up, so an oval is refused
            // even if "radius" is given.
            out.shape = circleShape(
                raw, frame_, positiveFloat(props, "radius", roundEllipseRadius(raw), raw.ref));
        } else {
            fail(&raw.ref,
                 fmt::format("an {} must be {}, not {}", raw.kind,
                             out.kind == EnemyKind::SpikeBar ? "a rectangle"
                                                             : "a point, a circle or a rectangle",
                             tiled::shapeName(raw.shape)));
        }
        return out;
    }

    void player(const tiled::Object& raw) {
        // The first Player in map order is kept and its id and name go into the message, so the
        // designer can find both. A map without one is caught in convertMap, after the last
        // object.
        if (level_.player) {
            fail(&raw.ref,
                 fmt::format(
                     "a second Player (object {} \"{}\" is the first); a level has exactly one",
                     level_.player->source.id, level_.player->source.name));
        }
        if (raw.shape != tiled::Shape::Point) {
            fail(&raw.ref,
                 fmt::format("the Player must be a point, not {}", tiled::shapeName(raw.shape)));
        }
        const tiled::Properties& props = raw.properties;
        props.rejectUnknown({"_PlayerFacing", "scale"}, ownerName(raw));
        PlayerSpot spot;
        spot.source = source(raw);
        spot.position = frame_.toWorld(raw.originPx);
        const std::string facing = props.getString("_PlayerFacing").value_or("Right");
        if (facing == "Right") {
            spot.facing = PlayerFacing::Right;
        } else if (facing == "Left") {
            spot.facing = PlayerFacing::Left;
        } else {
            fail(&raw.ref,
                 fmt::format("property \"_PlayerFacing\" must be \"Right\" or \"Left\", not \"{}\"",
                             facing));
        }
        // The default is 1, the size as it stands. Exactly 0 is refused, while a negative number
        // passes this check.
        spot.scale = props.getFloat("scale").value_or(1.0f);
        if (spot.scale == 0.0f) fail(&raw.ref, "property \"scale\" must not be 0");
        // Stored last, after all checks on the object, so level_.player holds a value once a
        // complete Player has been read.
        level_.player = std::move(spot);
    }

    static SourceObject source(const tiled::Object& raw) {
        return {raw.ref.id, raw.ref.name, raw.kind};
    }

    // Both are references, so the level and the frame must outlive the converter, and the frame
    // must be filled in before add is called, since each conversion reads it.
    LevelDescription& level_;
    const MapFrame& frame_;
};

// Must run before any object is converted, because it fills the frame that places them. The checks
// come first, so the sizes computed at the end belong to a finite, non-empty map with the expected
// tiles.
void readMapHeader(const tiled::Map& map, LevelDescription& level, MapFrame& frame) {
    if (map.orientation != "orthogonal") {
        fail(nullptr,
             fmt::format("orientation is \"{}\"; levels must be orthogonal maps", map.orientation));
    }
    if (map.infinite) fail(nullptr, "the map is infinite; levels must have a fixed size");
    if (map.tileWidthPx != kTilePixels || map.tileHeightPx != kTilePixels) {
        fail(nullptr,
             fmt::format("tiles are {} x {} px; levels use 64 x 64 px tiles (64 px = 1 unit)",
                         map.tileWidthPx, map.tileHeightPx));
    }
    if (map.widthTiles <= 0 || map.heightTiles <= 0) {
        fail(nullptr,
             fmt::format("the map size {} x {} tiles is empty", map.widthTiles, map.heightTiles));
    }
    // A map of 20 x 12 tiles gives a frame of 1280 x 768 px, and a level of 20 x 12 units at 64 px
    // to the unit.
    frame = {static_cast<float>(map.widthTiles * kTilePixels),
             static_cast<float>(map.heightTiles * kTilePixels)};
    level.sizeUnits = {frame.widthPx / kPixelsPerUnit, frame.heightPx / kPixelsPerUnit};
}

void readMapProperties(const tiled::Properties& props, LevelDescription& level) {
    props.rejectUnknown({"totalTargets", "possibleShot", "levelXpPoints", "title"}, "the map");
    // Throws on the first property that is absent, so one run reports one of them. A value of 0
    // counts as present.
    auto required = [&](std::string_view name) {
        auto value = props.getInt(name);
        if (!value)
            fail(nullptr,
                 fmt::format("map property \"{}\" is missing (an int property of the map)", name));
        return *value;
    };
    level.figures.totalTargets = required("totalTargets");
    level.figures.possibleShot = required("possibleShot");
    level.figures.levelXpPoints = required("levelXpPoints");
    level.title = props.getString("title").value_or("");
}

// Header, map properties and objects are read in that order, and the first fault ends the
// conversion. The Player is looked for after the loop because it may stand anywhere in the object
// list.
void convertMap(const tiled::Map& map, LevelDescription& level) {
    MapFrame frame;
    readMapHeader(map, level, frame);
    readMapProperties(map.properties, level);
    ObjectConverter converter(level, frame);
    for (const tiled::Object& object : map.objects) {
        // Text objects are notes for whoever edits the level.
        if (object.shape == tiled::Shape::Text) continue;
        converter.add(object);
    }
    if (!level.player) fail(nullptr, "the map has no Player object (a point of class \"Player\")");
}

// Copies what is needed out of the exception, so the result outlives it. Faults raised with a null
// object, such as those of the header, leave objectId empty.
LevelError errorFrom(const tiled::MapError& fault, const std::filesystem::path& file) {
    LevelError error;
    error.file = file;
    if (fault.object) {
        error.objectId = fault.object->id;
        error.objectName = fault.object->name;
    }
    error.message = fault.message;
    return error;
}

}  // namespace

std::string LevelError::describe() const {
    // Tests whether an id is present and not its value, so an object with id 0 is still named.
    if (objectId)
        return fmt::format("{}: object {} \"{}\": {}", file.string(), *objectId, objectName,
                           message);
    return fmt::format("{}: {}", file.string(), message);
}

// Turns the exceptions used during conversion into a returned error. A level that failed halfway
// is dropped here, so callers get a complete level or an error. Exceptions of other types pass
// through.
tl::expected<LevelDescription, LevelError> levelFromMap(const tiled::Map& map,
                                                        const std::filesystem::path& file) {
    LevelDescription level;
    level.file = file;
    try {
        convertMap(map, level);
    } catch (const tiled::MapError& fault) {
        return tl::make_unexpected(errorFrom(fault, file));
    }
    return level;
}

tl::expected<LevelDescription, LevelError> parseTiledLevel(std::string_view text,
                                                           const std::filesystem::path& file) {
    // The catch serves faults from parseMap, such as text that cannot be read as a map. Faults of
    // the conversion have already been turned into a returned error by levelFromMap.
    try {
        return levelFromMap(tiled::parseMap(text), file);
    } catch (const tiled::MapError& fault) {
        return tl::make_unexpected(errorFrom(fault, file));
    }
}

tl::expected<LevelDescription, LevelError> loadTiledLevel(const std::filesystem::path& file) {
    LevelError error;
    error.file = file;
    std::error_code ec;
    // The form with an error code does not throw for a missing or unreadable file, so that case
    // becomes a LevelError too. The size is checked before a byte is read; a file of exactly the
    // limit is still accepted.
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
    // A file that did not open skips the copy and is reported by the test below. Binary mode hands
    // the bytes to the parser without line-ending conversion.
    if (in) bytes << in.rdbuf();
    if (!in) {
        error.message = "cannot be read";
        return tl::make_unexpected(std::move(error));
    }
    return parseTiledLevel(bytes.str(), file);
}

}  // namespace levels
