// The game's physics through PhysicsSystem in real levels (3 and 12 of the game scene, and a
// generated field of 60 colliders), each beside bare Box2D on the same geometry, copied collider
// for collider from the running world:
// - the guide-line trace: the aim's own bouncing trace (first ray, then up to 101 contacts),
//   and the bare twin casting the same rays with the same filtering;
// - one physics step with a ball flying (bouncy, continuous, with its trigger ring, re-kicked
//   every 240 steps at the next of 8 angles) and its contacts delivered to a component, and the
//   bare twin stepping the same bodies with a contact filter and listener doing the same.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/common/game_scenes.h"
#include "bench/common/ratio_report.h"
#include "platform/core/transform.h"
#include "platform/physics/components/circle_collider2d.h"
#include "platform/physics/components/physics_system.h"
#include "platform/physics/components/rigidbody2d.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_cast.h"
#include "play/player_football.h"
#include "play/reflect_trace.h"

namespace {

using engine::Vector2;

constexpr int kBounceLimit = 100;    // the aim's limit: up to 101 contacts
constexpr float kFirstRay = 100.0f;  // the aim's ray length; bounces cast half of it
// Length of the line drawn when the first ray hits nothing. No ray is cast this far; it only
// places the end point.
constexpr float kMissLength = 999.0f;
// With the default 0.02 s step the ball moves 0.18 units a step, less than its 0.25 radius.
constexpr float kBallSpeed = 9.0f;
constexpr int kRelaunchEvery = 240;

/// Counts the contacts PhysicsSystem delivers to the flying ball.
class ContactCounter final : public engine::Component {
  public:
    // Runs on for the whole life of the case, so a bench takes the difference between two readings
    // instead of the value itself.
    long contacts = 0;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++contacts; }
    void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
};

// ---- the bare twin: Box2D with the same fixtures ----

struct FixtureInfo {
    // Each bare fixture points at one of these through its user data. The contact filter and the
    // ray callback both read it from there.
    int layer = 0;
    bool trigger = false;
};

// Takes the place of Box2D's own category and mask test. Both fixtures' infos are dereferenced, so
// a fixture created without one must not enter this world.
struct LayerFilter final : b2ContactFilter {
    engine::LayerMatrix matrix;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* fa = reinterpret_cast<const FixtureInfo*>(a->GetUserData().pointer);
        auto* fb = reinterpret_cast<const FixtureInfo*>(b->GetUserData().pointer);
        return matrix.collides(fa->layer, fb->layer);
    }
};

/// Collects begin and end contacts with their world manifolds, as a wrapper would hand them on.
struct ContactCollector final : b2ContactListener {
    // Holds raw fixture pointers, so an event has to be read before its fixtures are destroyed.
    // The step bench reads and drops them after each step.
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        b2WorldManifold manifold;
        bool begin;
    };
    std::vector<Event> events;
    void BeginContact(b2Contact* c) override { add(c, true); }
    void EndContact(b2Contact* c) override { add(c, false); }
    void add(b2Contact* c, bool begin) {
        Event e{c->GetFixtureA(), c->GetFixtureB(), {}, begin};
        // Box2D computes no contact points for a sensor, so a world manifold is asked for only
        // when both fixtures are solid.
        if (!e.a->IsSensor() && !e.b->IsSensor()) c->GetWorldManifold(&e.manifold);
        events.push_back(e);
    }
};

// The Box2D world keeps the addresses of the filter and the collector held here, so a BareWorld
// must stay where it was created. It is therefore made on the heap and passed around by pointer.
struct BareWorld {
    std::unique_ptr<b2World> world;
    std::vector<std::unique_ptr<FixtureInfo>> infos;
    LayerFilter filter;
    ContactCollector collector;
    b2Body* ball = nullptr;

    const FixtureInfo* info(int layer, bool trigger) {
        // Each info has its own allocation because fixtures keep its address. When the vector
        // grows it moves the owning pointers, and the infos themselves stay put.
        infos.push_back(std::make_unique<FixtureInfo>(FixtureInfo{layer, trigger}));
        return infos.back().get();
    }
};

b2Vec2 b2(Vector2 v) {
    return {v.x, v.y};
}

/// A copy of every collider of `physics` (each on a body of its own, in world space), and the
/// motion of the moving ones measured over one step.
std::unique_ptr<BareWorld> copyWorld(engine::PhysicsSystem& physics, float dt,
                                     const engine::PhysicsDebugData& before,
                                     const engine::PhysicsDebugData& after) {
    auto bare = std::make_unique<BareWorld>();
    bare->world = std::make_unique<b2World>(b2(physics.gravity()));
    // Layer pairs that do not collide in the game's world are refused here too, so both sides
    // solve the same kinds of contact.
    bare->filter.matrix = physics.layerMatrix();
    bare->world->SetContactFilter(&bare->filter);
    bare->world->SetContactListener(&bare->collector);
    for (std::size_t i = 0; i < before.shapes.size(); ++i) {
        const engine::DebugShape& s = before.shapes[i];
        Vector2 centre = s.center;
        // Shapes made of points get the average of their points as body position: (0,0), (2,0),
        // (2,1) and (0,1) give (1, 0.5). Circles, and shapes without points, keep the centre they
        // report.
        if (s.kind != engine::DebugShapeKind::Circle && !s.points.empty()) {
            centre = {};
            for (Vector2 p : s.points) centre = centre + p;
            centre = centre * (1.0f / static_cast<float>(s.points.size()));
        }
        b2BodyDef bd;
        bd.position = b2(centre);
        // The two snapshots are matched by index, so a shape must hold the same place in both. One
        // that has no partner in the second snapshot stays static.
        if (s.bodyType != engine::BodyType::Static && i < after.shapes.size()) {
            // Moving colliders keep moving as they did in the game's world.
            const engine::DebugShape& t = after.shapes[i];
            // A kinematic body keeps the velocity it is given and is not pushed by the ball, so
            // the measured motion goes on unchanged.
            bd.type = b2_kinematicBody;
            Vector2 next = t.center;
            if (t.kind != engine::DebugShapeKind::Circle && !t.points.empty()) {
                next = {};
                for (Vector2 p : t.points) next = next + p;
                next = next * (1.0f / static_cast<float>(t.points.size()));
            }
            // Distance moved over one step divided by its length: 0.01 units in 0.02 s gives 0.5
            // units per second.
            bd.linearVelocity = b2((next - centre) * (1.0f / dt));
            // The turn is read from the first point around the centre, which needs the same number
            // of points in both snapshots. Circles without points get no spin.
            if (!s.points.empty() && t.points.size() == s.points.size()) {
                Vector2 e0 = s.points[0] - centre, e1 = t.points[0] - next;
                bd.angularVelocity = (std::atan2(e1.y, e1.x) - std::atan2(e0.y, e0.x)) / dt;
            }
        }
        b2Body* body = bare->world->CreateBody(&bd);
        b2FixtureDef fd;
        fd.isSensor = s.isTrigger;
        // Box2D combines friction as a geometric mean and restitution as the larger value, so zero
        // and one here make each bounce frictionless and fully elastic whatever the other fixture
        // has.
        fd.friction = 0;
        fd.restitution = 1;
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(bare->info(s.layer, s.isTrigger));
        // Declared outside the branches because the fixture definition only points at the chosen
        // shape. It has to live until CreateFixture, which makes its own copy.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2ChainShape chain;
        std::vector<b2Vec2> local;
        // The body starts unrotated, so subtracting its position is all it takes to bring a world
        // point into body space.
        for (Vector2 p : s.points) local.push_back(b2(p - centre));
        if (s.kind == engine::DebugShapeKind::Circle) {
            circle.m_radius = s.radius;
            fd.shape = &circle;
        } else if (s.kind == engine::DebugShapeKind::Polygon && local.size() >= 3 &&
                   local.size() <= b2_maxPolygonVertices) {
            // Box2D limits how many vertices a polygon may have. An outline with more of them
            // falls through to the chain branch and is copied as edges.
            polygon.Set(local.data(), static_cast<int32>(local.size()));
            fd.shape = &polygon;
        } else if (local.size() >= 2) {
            // A loop joins its last point back to the first and needs three points. Anything else
            // becomes an open chain, with its own end points passed as the neighbouring vertices
            // Box2D asks for.
            if (s.closed && local.size() >= 3)
                chain.CreateLoop(local.data(), static_cast<int32>(local.size()));
            else
                chain.CreateChain(local.data(), static_cast<int32>(local.size()), local.front(),
                                  local.back());
            fd.shape = &chain;
        } else {
            // Fewer than two points make no shape at all, so the body just created is taken out
            // again instead of staying behind empty.
            bare->world->DestroyBody(body);
            continue;
        }
        body->CreateFixture(&fd);
    }
    return bare;
}

struct BareHit {
    bool hit = false;
    Vector2 point{}, normal{};
};

/// The nearest accepted fixture, filtered as the game's queries filter.
struct NearestFixture final : b2RayCastCallback {
    // Box2D reports the fixtures along a ray in no particular order, so the nearest accepted one
    // is remembered here. An object serves a single ray, since nothing resets it.
    std::uint32_t mask = 0;
    bool hitTriggers = false;
    BareHit best;
    // Real fractions run from 0 to 1, so starting at 2 lets the first accepted fixture win.
    float fraction = 2;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        auto* info = reinterpret_cast<const FixtureInfo*>(f->GetUserData().pointer);
        // Returning -1 tells Box2D to go on as if the fixture were not there. That covers layers
        // outside the mask, triggers when they are not wanted, and a hit at the very start of the
        // ray.
        if ((mask & engine::layerBit(info->layer)) == 0 || (info->trigger && !hitTriggers) ||
            !(frac > 0.0f))
            return -1.0f;
        if (frac < fraction) {
            fraction = frac;
            best = {true, {p.x, p.y}, {n.x, n.y}};
        }
        // Returning the fraction shortens the ray to this hit, so Box2D can pass over whatever
        // lies farther away.
        return frac;
    }
};

BareHit bareRay(b2World& world, Vector2 origin, Vector2 direction, float length, std::uint32_t mask,
                bool hitTriggers) {
    NearestFixture cb;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    // With a unit direction the length is in world units, and it is capped at the engine's own
    // longest ray.
    const Vector2 d = direction.normalized();
    const float reach = std::min(length, engine::kMaxRayLength);
    world.RayCast(&cb, b2(origin), b2(origin + d * reach));
    return cb.best;
}

/// The aim's trace done bare: the same rays, the same reflections, the same limit.
int bareTrace(b2World& world, Vector2 start, Vector2 direction, std::uint32_t mask,
              bool hitTriggers, std::vector<Vector2>& points) {
    // Clearing keeps the capacity, so repeated traces into one vector soon stop allocating and the
    // timed loop measures mostly ray casts.
    points.clear();
    points.push_back(start);
    BareHit hit = bareRay(world, start, direction, kFirstRay, mask, hitTriggers);
    if (!hit.hit) {
        // A miss leaves two points, the start and one far along the aim, and counts as no contact.
        points.push_back(start + direction * kMissLength);
        return 0;
    }
    int reflections = 0;
    Vector2 origin = start;
    // The count is tested before the increment, so values 0 to 100 pass and at most 101 contacts
    // are recorded. Every contact casts one further ray, which makes n contacts cost n + 1 rays.
    while (hit.hit && reflections <= kBounceLimit) {
        points.push_back(hit.point);
        ++reflections;
        // Travelling along (0.6, 0.8) into a wall whose normal is (-1, 0) gives (-0.6, 0.8): only
        // the part along the normal flips.
        Vector2 r = Vector2::reflect((hit.point - origin).normalized(), hit.normal);
        origin = hit.point;
        // Starting slightly off the surface keeps the new ray from hitting the wall it has just
        // left.
        hit = bareRay(world, hit.point + r * orbitkick::kBounceSurfaceOffset, r, kFirstRay / 2,
                      mask, hitTriggers);
        // A bounce ray reaches 50 units, yet after a miss the tail is drawn 100 units long from
        // the last contact.
        if (!hit.hit) points.push_back(origin + r * kFirstRay);
    }
    return reflections;
}

// ---- the game's side ----

/// The game's trace, as the kicking player casts it, without its colour choice.
int gameTrace(engine::PhysicsSystem& physics, Vector2 start, Vector2 direction, std::uint32_t mask,
              std::vector<engine::Vector3>& points) {
    std::int32_t reflections = 0;
    // The lengths and the limit are the ones bareTrace uses: 100 for the first ray, 999 for a
    // miss, then 50 per bounce and 100 for the tail. A change on one side has to be made on the
    // other, or the contact counts drift apart.
    orbitkick::traceBouncingLine(
        physics, mask, start, direction, kFirstRay, kMissLength, reflections, points,
        [&](Vector2 origin, const engine::RaycastHit2D& hit) {
            orbitkick::traceReflections(physics, mask, {kFirstRay / 2, kFirstRay}, kBounceLimit,
                                        reflections, points, origin, hit);
        });
    return reflections;
}

/// One measured world: its physics, where the aim starts, the trace's direction, the ball.
struct PhysicsCase {
    // Either scene or generated is set, never both. The raw pointers below lead into that play
    // world and are valid only as long as it lives.
    std::string name;
    std::unique_ptr<bench::GameScene> scene;         // a level of the game scene
    std::unique_ptr<playtest::PlayWorld> generated;  // or the generated field
    engine::PhysicsSystem* physics = nullptr;
    engine::World* world = nullptr;
    Vector2 start{};
    Vector2 direction{1, 0};
    std::uint32_t mask = engine::kDefaultRaycastLayers;
    int reflections = 0;
    engine::GameObject* ball = nullptr;
    engine::Rigidbody2D* ballBody = nullptr;
    ContactCounter* counter = nullptr;
    std::unique_ptr<BareWorld> bare;
    int colliders = 0;
    float dt = 0.02f;
    // When not empty, the benches skip with this text. The other fields may then be unset, so it
    // has to be checked before they are used.
    std::string error;

    ~PhysicsCase() {
        // The twin goes first, then whichever play world the raw pointers lead into.
        bare.reset();
        scene.reset();
        generated.reset();
    }
};

// The one case kept alive, shared by the benches that run under its name. Building one loads a
// scene and runs many traces, so that work stays out of the timed loops.
std::unique_ptr<PhysicsCase> current;

Vector2 kickDirection(int n) {
    // Eight directions 45 degrees apart, turned by 0.3 radians so that none runs along an axis.
    // For n = 2 the angle is about 1.87, which gives roughly (-0.30, 0.96); n = 8 starts over.
    const float a = static_cast<float>(n % 8) * (std::numbers::pi_v<float> / 4.0f) + 0.3f;
    return {std::cos(a), std::sin(a)};
}

/// The ball as the game's ball prefab makes it: 0.25 radius, fully bouncy, no friction, no
/// gravity, rotation frozen, continuous; a 0.45 trigger ring on a child.
void addBall(PhysicsCase& c) {
    // addBareBall looks up the same layer, so the layer matrix treats both balls alike.
    const int layer = engine::Layers().nameToLayer("Ignore Raycast");
    engine::GameObject& go = c.world->CreateGameObject("BenchBall");
    go.setLayer(layer);
    go.transform().setPosition({c.start.x, c.start.y, 0.0f});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.setMass(1.0f);
    rb.setGravityScale(0.0f);
    rb.setDrag(0.0f);
    rb.setAngularDrag(0.0f);
    rb.setFreezeRotation(true);
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    auto& body = go.AddComponent<engine::CircleCollider2D>();
    body.setRadius(0.25f);
    body.setBounciness(1.0f);
    body.setFriction(0.0f);
    engine::GameObject& ring = c.world->CreateGameObject("Trigger");
    ring.setLayer(layer);
    ring.transform().SetParent(&go.transform(), false);
    auto& trigger = ring.AddComponent<engine::CircleCollider2D>();
    trigger.setIsTrigger(true);
    // Reaches 0.2 units beyond the ball's body, so the ring can report a collider before the ball
    // bounces off it.
    trigger.setRadius(0.45f);
    c.counter = &go.AddComponent<ContactCounter>();
    c.ball = &go;
    c.ballBody = &rb;
}

void addBareBall(PhysicsCase& c) {
    BareWorld& w = *c.bare;
    const int layer = engine::Layers().nameToLayer("Ignore Raycast");
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = b2(c.start);
    bd.fixedRotation = true;
    // Box2D's counterpart of the continuous mode set on the game's ball.
    bd.bullet = true;
    bd.gravityScale = 0;
    w.ball = w.world->CreateBody(&bd);
    b2CircleShape body;
    body.m_radius = 0.25f;
    b2FixtureDef fd;
    fd.shape = &body;
    // Mass is density times area. The disc's area is about 0.196, so a density near 5.09 gives the
    // mass of 1 that the game's ball has.
    fd.density = 1.0f / (std::numbers::pi_v<float> * 0.25f * 0.25f);
    fd.friction = 0;
    fd.restitution = 1;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(w.info(layer, false));
    w.ball->CreateFixture(&fd);
    b2CircleShape ring;
    ring.m_radius = 0.45f;
    b2FixtureDef rd;
    rd.shape = &ring;
    // No density is set, so the ring adds nothing to the ball's mass.
    rd.isSensor = true;
    rd.userData.pointer = reinterpret_cast<std::uintptr_t>(w.info(layer, true));
    w.ball->CreateFixture(&rd);
}

/// The direction from `start` whose trace bounces most (the full limit where one exists), so
/// every case traces a long line.
Vector2 longestTraceDirection(PhysicsCase& c) {
    std::vector<engine::Vector3> points;
    Vector2 best{1, 0};
    int most = -1;
    // Tries 120 directions, 3 degrees apart, with a small offset that keeps them off the exact
    // axes.
    for (int degree = 0; degree < 360; degree += 3) {
        const float a = static_cast<float>(degree) * std::numbers::pi_v<float> / 180.0f + 0.01f;
        const Vector2 d{std::cos(a), std::sin(a)};
        const int n = gameTrace(*c.physics, c.start, d, c.mask, points);
        // Strictly greater, so the earliest direction wins a tie. Starting from -1 lets even a
        // trace without contacts replace the default.
        if (n > most) most = n, best = d;
        // A count of 101 is the most a trace can reach, so searching on could not improve it.
        if (n > kBounceLimit) break;
    }
    return best;
}

/// A closed 16 x 9 field: 4 walls and 56 pieces (boxes, discs, some of them triggers).
void buildGeneratedField(playtest::PlayWorld& play) {
    play.box("WallBottom", {0, -5}, {18, 1});
    play.box("WallTop", {0, 5}, {18, 1});
    play.box("WallLeft", {-8.5f, 0}, {1, 11});
    play.box("WallRight", {8.5f, 0}, {1, 11});
    int made = 0;
    for (int row = 0; row < 7 && made < 56; ++row) {
        for (int col = 0; col < 9 && made < 56; ++col) {
            // Spacing is 1.6 across and 1.1 up, with odd rows shifted by 0.4. Row 3, column 4
            // therefore lands at (0.4, 0) and is left out below, as it would sit on the ball's
            // start.
            const Vector2 at{-6.4f + static_cast<float>(col) * 1.6f + (row % 2 ? 0.4f : 0.0f),
                             -3.3f + static_cast<float>(row) * 1.1f};
            if (std::fabs(at.x) < 1.0f && std::fabs(at.y) < 0.8f) continue;  // the ball's spot
            const std::string name = "Piece" + std::to_string(made);
            // Every third piece is a disc, and the even-numbered ones are triggers: 2 is a
            // trigger, 5 is solid, 8 is a trigger again. The grid has 63 places and one is
            // skipped, so the limit of 56 is what ends the loops.
            if (made % 3 == 2) {
                engine::GameObject& go = play.world.CreateGameObject(name);
                go.transform().setPosition({at.x, at.y, 0.0f});
                auto& disc = go.AddComponent<engine::CircleCollider2D>();
                disc.setRadius(0.25f);
                disc.setIsTrigger(made % 2 == 0);
            } else {
                play.box(name, at, {0.5f, 0.3f});
            }
            ++made;
        }
    }
}

PhysicsCase& physicsCase(const std::string& name) {
    // A case that failed is kept as well, so its other benches report the same error without
    // loading the scene again.
    if (current && current->name == name) return *current;
    // The old world is torn down before the next is loaded, because GameScene finds its controller
    // through a static pointer that two live scenes would share.
    current.reset();
    current = std::make_unique<PhysicsCase>();
    PhysicsCase& c = *current;
    c.name = name;
    try {
        if (name == "generated60") {
            c.generated = std::make_unique<playtest::PlayWorld>("physics-" + name);
            buildGeneratedField(*c.generated);
            c.generated->frames(1);
            c.world = &c.generated->world;
            c.physics = c.generated->physics;
            c.start = {0, 0};
        } else {
            c.scene = std::make_unique<bench::GameScene>("physics-" + name);
            // Any name besides level3 and generated60 opens level 12.
            c.scene->openLevel(name == "level3" ? 3 : 12);
            c.world = &c.scene->play.world;
            c.physics = c.scene->play.physics;
            PlayerFootball& player = c.scene->player();
            c.start = player.ballInstatiatePoint->transform().position().xy();
            // The trace uses the player's own layer mask; the generated field keeps the default
            // one.
            c.mask = player.CollideLayer.value;
        }
    } catch (const std::exception& e) {
        // Kept as text instead of thrown on, so one failed case skips its own benches and the
        // others still run.
        c.error = e.what();
        return c;
    }
    c.dt = c.world->time().fixedDeltaTime;
    // Counted before the ball is added, so neither its body nor its ring is included.
    c.colliders = static_cast<int>(c.physics->debugData().shapes.size());
    // The search also runs before the ball exists, so it cannot get in the way of the aim.
    c.direction = longestTraceDirection(c);
    std::vector<engine::Vector3> points;
    c.reflections = gameTrace(*c.physics, c.start, c.direction, c.mask, points);

    addBall(c);
    c.physics->syncTransforms();
    // The world as it stands (the ball left out: the twin makes its own), and one step later
    // for the motion of whatever moves by itself.
    c.ball->SetActive(false);
    const engine::PhysicsDebugData before = c.physics->debugData();
    c.physics->fixedStep(c.dt);
    const engine::PhysicsDebugData after = c.physics->debugData();
    // Both snapshots are taken by now, so waking the ball here does not bring it into the copy.
    c.ball->SetActive(true);
    c.bare = copyWorld(*c.physics, c.dt, before, after);
    addBareBall(c);

    std::vector<Vector2> barePoints;
    const int bare = bareTrace(*c.bare->world, c.start, c.direction, c.mask,
                               c.physics->queriesHitTriggers(), barePoints);
    // A ratio means something only if both sides cast the same number of rays, so a differing
    // count turns into an error and all four benches of the case are skipped. The contact points
    // are not compared.
    if (bare != c.reflections)
        c.error = "the bare trace made " + std::to_string(bare) + " contacts, the game's " +
                  std::to_string(c.reflections);
    return c;
}

void setRayCounters(benchmark::State& state, const PhysicsCase& c) {
    state.counters["contacts"] = c.reflections;
    state.counters["colliders"] = c.colliders;
    // The rate would be rays per second, and inverting it gives seconds per ray. For 101 contacts,
    // 1000 iterations cast 102,000 rays; if they take 0.102 s, the counter shows one microsecond.
    state.counters["per_ray"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (c.reflections + 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void gameTraceBench(benchmark::State& state, const std::string& name) {
    PhysicsCase& c = physicsCase(name);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    // Keeps the ball and its ring out of the trace whatever the mask allows. It is switched on
    // again afterwards because the step bench uses the same case.
    c.ball->SetActive(false);
    std::vector<engine::Vector3> points;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gameTrace(*c.physics, c.start, c.direction, c.mask, points));
    }
    c.ball->SetActive(true);
    setRayCounters(state, c);
}

void bareTraceBench(benchmark::State& state, const std::string& name) {
    PhysicsCase& c = physicsCase(name);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    // A disabled body leaves Box2D's broad phase, so rays cannot meet the bare ball either.
    c.bare->ball->SetEnabled(false);
    std::vector<Vector2> points;
    const bool triggers = c.physics->queriesHitTriggers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bareTrace(*c.bare->world, c.start, c.direction, c.mask, triggers, points));
    }
    c.bare->ball->SetEnabled(true);
    setRayCounters(state, c);
}

void gameStepBench(benchmark::State& state, const std::string& name) {
    PhysicsCase& c = physicsCase(name);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    long steps = 0;
    // Earlier runs on the same case have already raised the counter, so only the growth from here
    // is reported.
    const long before = c.counter->contacts;
    for (auto _ : state) {
        // True at step 0 as well, so each run begins with a launch from the start point. Step 480
        // gives kick number 2, and after 1920 steps the eight angles repeat.
        if (steps % kRelaunchEvery == 0) {
            c.ballBody->setPosition(c.start);
            c.ballBody->setVelocity(kickDirection(static_cast<int>(steps / kRelaunchEvery)) *
                                    kBallSpeed);
        }
        c.physics->fixedStep(c.dt);
        ++steps;
    }
    state.counters["contacts_per_step"] =
        static_cast<double>(c.counter->contacts - before) / static_cast<double>(steps);
    state.counters["colliders"] = c.colliders;
}

void bareStepBench(benchmark::State& state, const std::string& name) {
    PhysicsCase& c = physicsCase(name);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    BareWorld& w = *c.bare;
    long steps = 0;
    std::size_t begins = 0;
    for (auto _ : state) {
        if (steps % kRelaunchEvery == 0) {
            w.ball->SetTransform(b2(c.start), 0);
            w.ball->SetLinearVelocity(
                b2(kickDirection(static_cast<int>(steps / kRelaunchEvery)) * kBallSpeed));
        }
        // The same step length and iteration counts as the engine's own, so the solver does
        // comparable work on both sides.
        w.world->Step(c.dt, engine::kVelocityIterations, engine::kPositionIterations);
        for (const auto& e : w.collector.events) {
            const bool ballInvolved = e.a->GetBody() == w.ball || e.b->GetBody() == w.ball;
            // Only beginnings that involve the ball count, since the game's counter sits on the
            // ball and handles just the enter callbacks. The ring belongs to the ball's body, so
            // its contacts are included.
            begins += e.begin && ballInvolved ? 1 : 0;
        }
        // Emptied after each step so that no contact is counted twice; the capacity is kept for
        // the next one.
        w.collector.events.clear();
        ++steps;
    }
    state.counters["contacts_per_step"] = static_cast<double>(begins) / static_cast<double>(steps);
    state.counters["colliders"] = c.colliders;
}

// The name serves both as the suffix of the registered benchmark and as the string handed to
// physicsCase. The four benches of a case are registered together, so in registration order they
// share one built world.
#define PHYSICS_CASE(name)                                                         \
    BENCHMARK_CAPTURE(gameTraceBench, name, #name)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(bareTraceBench, name, #name)->Unit(benchmark::kMicrosecond); \
    BENCHMARK_CAPTURE(gameStepBench, name, #name)->Unit(benchmark::kMicrosecond);  \
    BENCHMARK_CAPTURE(bareStepBench, name, #name)->Unit(benchmark::kMicrosecond)

PHYSICS_CASE(level3);
PHYSICS_CASE(level12);
PHYSICS_CASE(generated60);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioPair> pairs;
    // These names have to match the registered ones exactly, because a pair whose benchmark is not
    // found prints no ratio line. The same happens when a bench was skipped or filtered out on the
    // command line.
    for (const char* name : {"level3", "level12", "generated60"}) {
        const std::string n = name;
        pairs.push_back(
            {"guide-line trace (101 bounces), " + n, "gameTraceBench/" + n, "bareTraceBench/" + n});
        pairs.push_back({"physics step, ball flying, contacts delivered, " + n,
                         "gameStepBench/" + n, "bareStepBench/" + n});
    }
    const int status = bench::runWithRatios(argc, argv, pairs);
    // Tears down the last world while main is still running, before static objects start to be
    // destroyed.
    current.reset();
    return status;
}
