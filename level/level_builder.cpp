/*
 * Builds the scene objects of a level from its plain LevelDescription. buildLevel() opens a build
 * on the world, creates a hidden root and lets a LayoutBuilder fill it, then either shows and
 * finishes the root or abandons it and rethrows. Solids are made from bare objects by shape(),
 * while targets, enemies and spinner hubs come from prefabs through spawn(), which turns a failed
 * load into an error naming the map object. Authored world positions are written as local
 * positions, so they hold only while the parents add no offset, turn or scale of their own.
 */
#include "level/level_builder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "level/enemy.h"
#include "level/game_level.h"
#include "level/glass_gate_builder.h"
#include "level/mover.h"
#include "level/moving_pieces.h"
#include "level/shape_renderer.h"
#include "platform/data/data_error.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/components/box_collider2d.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/edge_collider2d.h"
#include "platform/physics/components/polygon_collider2d.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"
#include "platform/render/components/sprite_renderer.h"

namespace levels {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// Walls: deep blue slabs with a cyan rim; hurdles: violet; the border: a pale steel frame that
// reads clearly against the backdrop without competing with the walls.
const SolidLook kWallLook{Color::hex(0x121a3d), Color::hex(0x39e6ff), Color::hex(0x39e6ff, 0.35f),
                          3.0f, 14.0f};
const SolidLook kHurdleLook{Color::hex(0x25124a), Color::hex(0xc06bff), Color::hex(0xb45cff, 0.4f),
                            3.0f, 14.0f};
const SolidLook kBorderLook{Color::hex(0x1b2150), Color::hex(0xcfd9ff), Color::hex(0x8fa6ff, 0.3f),
                            2.0f, 8.0f};

// The ball ricochets: walls and hurdles give its speed back and do not grab it.
constexpr float kSolidBounciness = 1.0f;
constexpr float kSolidFriction = 0.0f;
// Used only for the drawing and for centring, since the collider is a true circle. With 32 points
// the outline strays from the disc by at most about 0.5% of the radius.
constexpr int kCirclePoints = 32;
// Bar pieces overlap a little so the spikes run on without a gap.
constexpr float kBarPictureOverlap = 1.04f;
constexpr float kBarPictureThickness = 1.4f;

/// Object names are paths for scripts and scene references: keep siblings apart.
class SiblingNames {
  public:
    // Returns the map's name, or the fallback with the object id when it has none. A name already
    // taken gets the id appended: two walls called "Slab" with ids 7 and 9 become "Slab" and "Slab
    // 9".
    std::string take(const SourceObject& source, std::string_view fallback) {
        std::string name =
            source.name.empty() ? fmt::format("{} {}", fallback, source.id) : source.name;
        if (!used_.insert(name).second) {
            name = fmt::format("{} {}", name, source.id);
            used_.insert(name);
        }
        return name;
    }

  private:
    // Holds the names of one group only, so a wall and a hurdle may share a name, as their paths
    // differ by group.
    std::set<std::string> used_;
};

/// The centre of the points' bounding box.
Vector2 boxCentre(const std::vector<Vector2>& points) {
    // Needs at least one point; shape() tests for an empty list before calling.
    Vector2 lo = points.front();
    Vector2 hi = points.front();
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return (lo + hi) * 0.5f;
}

// Sets the layer on the object and, by recursion, on its whole subtree, so prefab children do not
// keep the layer they were authored with.
void setLayerDeep(GameObject& object, int layer) {
    object.setLayer(layer);
    for (Transform* child : object.transform().children()) setLayerDeep(child->gameObject(), layer);
}

/// A moving part: a kinematic body swept by a Mover.
void makeMoving(GameObject& object, const levels::Mover& trip) {
    // A prefab may already carry a body, which is then reused and switched to kinematic; a solid
    // made from a bare object gets a new one.
    auto* body = object.GetComponent<engine::Rigidbody2D>();
    if (!body) body = &object.AddComponent<engine::Rigidbody2D>();
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    // The leading :: picks the scene component; a plain Mover here would mean levels::Mover, the
    // data struct passed in as `trip`.
    auto& mover = object.AddComponent<::Mover>();
    mover.travel = trip.travel;
    mover.period = trip.periodSec;
}

// Lives for a single buildLevel() call and keeps only references, so the world and the description
// must outlast it. It does no cleanup itself: an error simply propagates to buildLevel(), which
// discards the root.
class LayoutBuilder {
    // Lets the public function reach the private shape(), so outlines added from elsewhere get the
    // same collider and drawing as walls.
    friend void levels::addSolidOutline(GameObject&, const LevelShape&, const SolidLook&, float);

  public:
    LayoutBuilder(engine::World& world, const LevelDescription& level)
        : world_(world), level_(level) {}

    // The five groups from Walls to Targets are created even when their lists are empty, so their
    // paths exist in any built level.
    void build(GameObject& root) {
        auto& gameLevel = root.AddComponent<GameLevel>();
        gameLevel.title = level_.title;
        const engine::Layers layers;
        solids(root, "Walls", level_.walls, kWallLook, "Wall", engine::Layers::kDefault, {});
        solids(root, "Hurdles", level_.hurdles, kHurdleLook, "Hurdle", layers.nameToLayer("Hurdle"),
               {});
        // Borders stay on the default layer like walls and are told apart by their tag.
        solids(root, "Borders", level_.borders, kBorderLook, "Border", engine::Layers::kDefault,
               engine::Tags::kBorder);
        GameObject& enemies = group(root, "Enemies");
        SiblingNames enemyNames;
        for (const EnemyDescription& e : level_.enemies) enemy(enemies, e, enemyNames);
        GameObject& targets = group(root, "Targets");
        SiblingNames targetNames;
        for (const TargetDescription& t : level_.targets) target(targets, t, targetNames);
        buildGlassAndGates(world_, root, level_);
        // Without a player spot no marker is created and GameLevel's playerPosition is left as it
        // was.
        if (level_.player) player(root, gameLevel, *level_.player);
    }

  private:
    GameObject& group(GameObject& root, const char* name) {
        return world_.CreateGameObject(name, &root.transform());
    }

    void solids(GameObject& root, const char* groupName, const std::vector<SolidDescription>& list,
                const SolidLook& look, std::string_view fallbackName, int layer,
                std::string_view tag) {
        GameObject& parent = group(root, groupName);
        SiblingNames names;
        for (const SolidDescription& s : list) {
            GameObject& object =
                world_.CreateGameObject(names.take(s.source, fallbackName), &parent.transform());
            object.setLayer(layer);
            if (!tag.empty()) object.setTag(std::string(tag));
            // A solid whose map sets no bounciness gets 1, a full rebound. This call also places
            // the object, so it comes before the motion parts are added.
            shape(object, s.shape, look, s.bounciness.value_or(kSolidBounciness));
            if (s.mover) makeMoving(object, *s.mover);
            // shape() has already put the object's origin at the centre of the outline's box, the
            // same point Spin::pivot is defined as. The hub is spawned as a child of the piece
            // itself, not of the group.
            if (s.spin) {
                makeSpinning(object, *s.spin);
                placeSpinnerHub(spawn(s.source, kSpinnerHubPrefab, object));
            }
        }
    }

    /// Collider and drawing of one solid outline, placed at the outline's centre.
    static void shape(GameObject& object, const LevelShape& outline, const SolidLook& look,
                      float bounciness) {
        // A working copy, because the points are shifted below while the description stays
        // untouched.
        std::vector<Vector2> points = outline.points;
        if (outline.kind == ShapeKind::Circle) {
            // The samples include the four axis extremes, so their bounding box is centred on the
            // circle's own centre.
            for (int i = 0; i < kCirclePoints; ++i) {
                const float a = 2.0f * engine::kPi * static_cast<float>(i) / kCirclePoints;
                points.push_back(outline.centre +
                                 Vector2{std::cos(a), std::sin(a)} * outline.radius);
            }
        }
        // An outline without points falls back to its stated centre, as boxCentre() cannot take an
        // empty list.
        const Vector2 centre = points.empty() ? outline.centre : boxCentre(points);
        object.transform().setLocalPosition({centre.x, centre.y, 0.0f});
        // Points become relative to the object. A slab from (2, 1) to (6, 2) is placed at (4, 1.5)
        // and its corners become (-2, -0.5) to (2, 0.5).
        for (Vector2& p : points) p -= centre;

        // Each shape kind must set this in the switch, because it is dereferenced right after; a
        // new ShapeKind needs its own case here.
        engine::Collider2D* collider = nullptr;
        switch (outline.kind) {
            case ShapeKind::Polygon: {
                auto& polygon = object.AddComponent<engine::PolygonCollider2D>();
                polygon.setPoints(points);
                collider = &polygon;
                break;
            }
            case ShapeKind::Chain: {
                auto& chain = object.AddComponent<engine::EdgeCollider2D>();
                chain.setPoints(points);
                chain.setLoop(outline.loop);
                collider = &chain;
                break;
            }
            case ShapeKind::Circle: {
                auto& circle = object.AddComponent<engine::CircleCollider2D>();
                // No offset is needed, since the object already sits at the circle's centre.
                circle.setRadius(outline.radius);
                collider = &circle;
                break;
            }
        }
        collider->setBounciness(bounciness);
        collider->setFriction(kSolidFriction);

        auto& drawing = object.AddComponent<ShapeRenderer>();
        // The list is moved away only here, after the polygon or chain collider has read it;
        // nothing below may use `points`.
        drawing.points = std::move(points);
        // Only a chain that does not loop is drawn open; polygons and circles are closed whatever
        // their `loop` flag says.
        drawing.closed = outline.kind != ShapeKind::Chain || outline.loop;
        drawing.fill = look.fill;
        drawing.rim = look.rim;
        drawing.glow = look.glow;
        drawing.rimWidth = look.rimWidth;
        drawing.glowWidth = look.glowWidth;
    }

    // Both ways of failing, a DataError from the loader and a null result, end in fail(), so
    // callers get a valid object and need no check of their own.
    GameObject& spawn(const SourceObject& source, const std::string& path, GameObject& parent) {
        GameObject* object = nullptr;
        try {
            engine::SpawnOptions options;
            options.parent = &parent.transform();
            object = engine::instantiatePrefab(world_, path, options);
        } catch (const engine::DataError& e) {
            fail(source, e.what());
        }
        if (!object) fail(source, fmt::format("there is no prefab \"{}\"", path));
        return *object;
    }

    void target(GameObject& parent, const TargetDescription& t, SiblingNames& names) {
        const std::string path = targetPrefabPath(t.type);
        GameObject& object = spawn(t.source, path, parent);
        // Targets carry the Enemy component too: it receives the planet type and the start delay
        // below, so a prefab without it is rejected.
        auto* enemy = object.GetComponent<Enemy>();
        if (!enemy) fail(t.source, fmt::format("prefab \"{}\" has no Enemy component", path));
        // An unnamed Earth target with id 12 becomes "Earth 12".
        object.setName(names.take(t.source, planetName(t.type)));
        object.transform().setLocalPosition({t.position.x, t.position.y, 0.0f});
        // A radius of 0.9 gives a scale of 2 and the default 0.45 gives 1, so collider and picture
        // grow together.
        const float k = t.radius / kTargetPrefabRadius;
        object.transform().setLocalScale({k, k, 1.0f});
        const engine::Layers layers;
        setLayerDeep(object, layers.nameToLayer("Target"));
        // The cast relies on TargetPlanet and StoreManagement::TargetType numbering the planets
        // alike; reorder one and the other must follow.
        enemy->typeOfEnemy = static_cast<StoreManagement::TargetType>(t.type);
        enemy->startingDelay = t.startingDelay;
        if (t.mover) {
            makeMoving(object, *t.mover);
            // The rail is a sibling of the target, not its child, so it neither travels with the
            // target nor takes its scale. It is laid after the target has its final name, which is
            // passed along.
            GameObject& rail = spawn(t.source, kTargetRailPrefab, parent);
            try {
                layTargetRail(rail, t, object.name());
            } catch (const engine::DataError& e) {
                // Rethrown through fail() so that the message names the level file and the map
                // object.
                fail(t.source, e.what());
            }
        }
    }

    void enemy(GameObject& parent, const EnemyDescription& e, SiblingNames& names) {
        // The outline decides the prefab, not the `kind` field: a circle makes a point spike,
        // anything else a bar.
        const bool bar = e.shape.kind != ShapeKind::Circle;
        const std::string path = bar ? "Enemies/SpikeBar" : "Enemies/Spike";
        GameObject& object = spawn(e.source, path, parent);
        object.setName(names.take(e.source, bar ? "SpikeBar" : "Spike"));
        Transform& t = object.transform();
        if (bar) {
            // A bar uses its placement rather than its outline points, because the box collider is
            // sized in the object's own frame and the angle is applied to the whole object.
            t.setLocalPosition({e.placement.position.x, e.placement.position.y, 0.0f});
            t.setLocalRotation(engine::Quaternion::fromZ(e.placement.angleDeg));
            spikeBar(object, e, path);
        } else {
            t.setLocalPosition({e.shape.centre.x, e.shape.centre.y, 0.0f});
            const float k = e.shape.radius / kSpikePrefabRadius;
            t.setLocalScale({k, k, 1.0f});
        }
        const engine::Layers layers;
        // Done after spikeBar(), so the sprite copies it adds get the enemy layer as well.
        setLayerDeep(object, layers.nameToLayer("Enemy"));
        if (e.mover) makeMoving(object, *e.mover);
    }

    /// Sizes a bar to the map's rectangle: the box collider covers it, and the bar picture (a
    /// horizontal strip four times as long as it is thick) is laid along its long side in as
    /// many pieces as keep the spikes in shape.
    void spikeBar(GameObject& object, const EnemyDescription& e, const std::string& path) {
        const Vector2 size = e.placement.size;
        auto* box = object.GetComponent<engine::BoxCollider2D>();
        if (!box) fail(e.source, fmt::format("prefab \"{}\" has no BoxCollider2D", path));
        // The size goes straight to the collider and the object keeps its scale, otherwise the
        // sprite pieces below would be stretched too.
        box->setSize(size);
        Transform* piece = object.transform().Find("Sprite");
        auto* sprite = piece ? piece->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite)
            fail(e.source,
                 fmt::format("prefab \"{}\" has no child \"Sprite\" with a SpriteRenderer", path));
        // A square counts as horizontal.
        const bool upright = size.y > size.x;
        const float length = upright ? size.y : size.x;
        // The strip's bar is about a third of its height: drawn a little thicker than the box,
        // the bar fills it and the spike tips reach just past it.
        const float thickness = (upright ? size.x : size.y) * kBarPictureThickness;
        // A 6 x 0.5 bar is drawn 0.7 thick, so a piece in shape is 2.8 long; 6 / 2.8 rounds to 2
        // pieces with a step of 3, each drawn 3.12 wide. The lower bound of 1 keeps a picture on
        // bars shorter than half a piece.
        const int count = std::max(1, static_cast<int>(std::lround(length / (thickness * 4.0f))));
        const float step = length / static_cast<float>(count);
        sprite->size = {step * kBarPictureOverlap, thickness};
        // Size and rotation are set before the copies are made, as the loop below gives the copies
        // only a name and, later, a position.
        piece->setLocalRotation(engine::Quaternion::fromZ(upright ? 90.0f : 0.0f));
        std::vector<Transform*> pieces{piece};
        // Starts at 1 because the prefab's own "Sprite" serves as the first piece.
        for (int i = 1; i < count; ++i) {
            engine::SpawnOptions options;
            options.parent = &object.transform();
            GameObject& copy = engine::Instantiate(piece->gameObject(), options);
            copy.setName(fmt::format("Sprite {}", i));
            pieces.push_back(&copy.transform());
        }
        for (int i = 0; i < count; ++i) {
            // Centres of equal steps, symmetric about the bar's middle: two pieces with a step of
            // 3 land at -1.5 and 1.5.
            const float along = (static_cast<float>(i) + 0.5f) * step - 0.5f * length;
            pieces[static_cast<std::size_t>(i)]->setLocalPosition(
                upright ? engine::Vector3{0.0f, along, 0.0f} : engine::Vector3{along, 0.0f, 0.0f});
        }
    }

    void player(GameObject& root, GameLevel& gameLevel, const PlayerSpot& spot) {
        GameObject& marker = world_.CreateGameObject("PlayerPosition", &root.transform());
        marker.transform().setLocalPosition({spot.position.x, spot.position.y, 0.0f});
        // The character takes the marker's scale: a negative x mirrors it to face left.
        const float size = std::fabs(spot.scale);
        // Facing left flips the sign, so a scale of 1.2 gives x = -1.2, while an authored -1.2
        // facing left turns back to 1.2. The y scale uses the absolute value, so the character is
        // not turned upside down.
        const float x = spot.facing == PlayerFacing::Left ? -spot.scale : spot.scale;
        marker.transform().setLocalScale({x, size, 1.0f});
        gameLevel.playerPosition = marker;
        gameLevel._PlayerFacing = spot.facing == PlayerFacing::Left ? GameLevel::PlayerSide::Left
                                                                    : GameLevel::PlayerSide::Right;
    }

    // Being noreturn, it lets callers use a pointer right after their null check. The message
    // reads like: level-03.tmx: object 12 "Earth": reason.
    [[noreturn]] void fail(const SourceObject& source, const std::string& message) const {
        throw engine::DataError(fmt::format("{}: object {} \"{}\": {}", level_.file.string(),
                                            source.id, source.name, message));
    }

    engine::World& world_;
    const LevelDescription& level_;
};

std::string layoutName(const LevelDescription& level, const LevelBuildOptions& options) {
    if (!options.name.empty()) return options.name;
    if (!level.file.empty()) return level.file.stem().string();
    return "Level";
}

}  // namespace

// Adds components and overwrites the object's local position, so it is meant for an object without
// a collider yet, under a parent whose frame matches world units.
void addSolidOutline(GameObject& object, const LevelShape& outline, const SolidLook& look,
                     float bounciness) {
    LayoutBuilder::shape(object, outline, look, bounciness);
}

// The path follows the game's spelling of the planet, so the prefab for Jubiter must be at
// "Targets/Jubiter".
std::string targetPrefabPath(TargetPlanet planet) {
    return fmt::format("Targets/{}", planetName(planet));
}

GameObject& buildLevel(engine::World& world, const LevelDescription& level,
                       const LevelBuildOptions& options) {
    // Once the root exists, this is paired with exactly one of finishBuild() or abandonBuild()
    // below; a new early exit must keep that pairing.
    world.beginBuild();
    GameObject& root = world.CreateGameObject(layoutName(level, options), options.parent);
    // Hidden while it is put together, so prefabs spawned into it wake only once it is whole.
    root.SetActive(false);
    try {
        // Errors of any type are caught, not just DataError, so a half-built root is abandoned in
        // each case; the bare throw passes the original exception on.
        LayoutBuilder(world, level).build(root);
    } catch (...) {
        world.abandonBuild({&root});
        throw;
    }
    // The root becomes visible only after the whole layout was built without an error, and stays
    // hidden if the caller asked for that.
    root.SetActive(options.active);
    world.finishBuild({&root});
    return root;
}

}  // namespace levels
