// Two costs the game pays often, each measured through PhysicsWorld and with Box2D directly:
// - the guide line: 101 successive ray casts reflecting between two walls one unit apart;
// - one physics step of a level-sized world: 30 static colliders and 3 bouncing balls.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace engine;

constexpr int kRays = 101;
constexpr float kOff = 0.0001f;

// One piece of the level, shared by both builders so they build the same world.
struct Piece {
    enum Kind { Box, Circle, Polygon } kind;
    Vector2 center;
    Vector2 size;  // box size, or (radius, 0) for circles
    bool trigger;
    int layer;
};

std::vector<Piece> levelPieces() {
    std::vector<Piece> p;
    // The border: four walls around a 16 x 9 screen.
    p.push_back({Piece::Box, {0, -5}, {18, 1}, false, 0});
    p.push_back({Piece::Box, {0, 5}, {18, 1}, false, 0});
    p.push_back({Piece::Box, {-8.5f, 0}, {1, 11}, false, 0});
    p.push_back({Piece::Box, {8.5f, 0}, {1, 11}, false, 0});
    // Hurdles, targets (triggers) and wedges spread over the screen: 26 more pieces.
    for (int i = 0; i < 10; ++i) {
        float x = -6.5f + static_cast<float>(i) * 1.45f;
        p.push_back({Piece::Box, {x, (i % 2) ? 2.0f : -2.0f}, {0.6f, 0.3f}, false, 10});
    }
    for (int i = 0; i < 8; ++i) {
        float x = -6.0f + static_cast<float>(i) * 1.7f;
        p.push_back({Piece::Circle, {x, (i % 2) ? -3.5f : 3.5f}, {0.4f, 0}, true, 8});
    }
    for (int i = 0; i < 8; ++i) {
        float x = -5.5f + static_cast<float>(i) * 1.6f;
        p.push_back({Piece::Polygon, {x, (i % 2) ? 0.5f : -0.5f}, {0.5f, 0.5f}, false, 0});
    }
    return p;
}

const Vector2 kBallStarts[3] = {{-4, 0}, {0, 1.2f}, {4, -1.2f}};
const Vector2 kBallVelocities[3] = {{6, 4.5f}, {-5, 3}, {3, -7}};

std::vector<Vector2> wedge(Vector2 size) {
    return {{-size.x, -size.y}, {size.x, -size.y}, {0, size.y}};
}

// PhysicsWorld.

void addPiece(PhysicsWorld& w, const Piece& piece) {
    BodyId b = *w.createBody({.type = BodyType::Static, .position = piece.center});
    ColliderDef def{
        .isTrigger = piece.trigger, .friction = 0, .bounciness = 1, .layer = piece.layer};
    switch (piece.kind) {
        case Piece::Box:
            (void)w.createCollider(b, BoxShape{.size = piece.size}, def);
            break;
        case Piece::Circle:
            (void)w.createCollider(b, CircleShape{.radius = piece.size.x}, def);
            break;
        case Piece::Polygon:
            (void)w.createCollider(b, PolygonShape{wedge(piece.size)}, def);
            break;
    }
}

void BM_ReflectingRays_PhysicsWorld(benchmark::State& state) {
    PhysicsWorld w;
    addPiece(w, {Piece::Box, {-0.5f, 0}, {1, 400}, false, 0});
    addPiece(w, {Piece::Box, {1.5f, 0}, {1, 400}, false, 0});
    const Vector2 d0 = Vector2{1, 0.3f}.normalized();
    for (auto _ : state) {
        Vector2 origin{0.5f, 0};
        auto hit = w.rayCast(origin, d0, 100, kAllLayers);
        int hits = 0;
        while (hit && hits < kRays) {
            ++hits;
            Vector2 p = hit->point;
            Vector2 r = Vector2::reflect((p - origin).normalized(), hit->normal);
            origin = p;
            hit = w.rayCast(p + r * kOff, r, 50, kAllLayers);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_ReflectingRays_PhysicsWorld);

void BM_LevelStep_PhysicsWorld(benchmark::State& state) {
    PhysicsWorld w({0, 0});
    for (const Piece& p : levelPieces()) addPiece(w, p);
    for (int i = 0; i < 3; ++i) {
        BodyId b =
            *w.createBody({.position = kBallStarts[i], .linearVelocity = kBallVelocities[i]});
        (void)w.createCollider(b, CircleShape{.radius = 0.25f}, {.friction = 0, .bounciness = 1});
    }
    std::size_t events = 0;
    for (auto _ : state) {
        w.step(0.02f);
        events += w.takeContactEvents().size();
    }
    benchmark::DoNotOptimize(events);
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelStep_PhysicsWorld);

// Box2D directly, doing the same filtering and collecting that the wrapper does.

struct LayerData {
    int layer;
};

b2Body* addPieceB2(b2World& w, const Piece& piece, std::vector<LayerData>& layers) {
    b2BodyDef bd;
    bd.position.Set(piece.center.x, piece.center.y);
    b2Body* b = w.CreateBody(&bd);
    b2FixtureDef fd;
    fd.isSensor = piece.trigger;
    fd.friction = 0;
    fd.restitution = 1;
    layers.push_back({piece.layer});
    fd.userData.pointer = layers.size() - 1;
    b2PolygonShape poly;
    b2CircleShape circle;
    switch (piece.kind) {
        case Piece::Box:
            poly.SetAsBox(piece.size.x * 0.5f, piece.size.y * 0.5f);
            fd.shape = &poly;
            break;
        case Piece::Circle:
            circle.m_radius = piece.size.x;
            fd.shape = &circle;
            break;
        case Piece::Polygon: {
            std::vector<b2Vec2> v;
            for (Vector2 p : wedge(piece.size)) v.push_back({p.x, p.y});
            poly.Set(v.data(), static_cast<int32>(v.size()));
            fd.shape = &poly;
            break;
        }
    }
    b->CreateFixture(&fd);
    return b;
}

struct NearestB2 final : b2RayCastCallback {
    const std::vector<LayerData>* layers = nullptr;
    std::uint32_t mask = kAllLayers;
    bool hit = false;
    b2Vec2 point{}, normal{};
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
        int layer = (*layers)[f->GetUserData().pointer].layer;
        if (!(mask & (1u << layer)) || !(frac > 0)) return -1;
        hit = true;
        point = p;
        normal = n;
        fraction = frac;
        return frac;
    }
};

void BM_ReflectingRays_Box2D(benchmark::State& state) {
    b2World w({0, -9.81f});
    std::vector<LayerData> layers;
    addPieceB2(w, {Piece::Box, {-0.5f, 0}, {1, 400}, false, 0}, layers);
    addPieceB2(w, {Piece::Box, {1.5f, 0}, {1, 400}, false, 0}, layers);
    const Vector2 d0 = Vector2{1, 0.3f}.normalized();
    auto cast = [&](Vector2 o, Vector2 d, float len, NearestB2& cb) {
        cb = NearestB2{};
        cb.layers = &layers;
        w.RayCast(&cb, {o.x, o.y}, {o.x + d.x * len, o.y + d.y * len});
        return cb.hit;
    };
    for (auto _ : state) {
        NearestB2 cb;
        Vector2 origin{0.5f, 0};
        bool hit = cast(origin, d0, 100, cb);
        int hits = 0;
        while (hit && hits < kRays) {
            ++hits;
            Vector2 p{cb.point.x, cb.point.y};
            Vector2 r = Vector2::reflect((p - origin).normalized(), {cb.normal.x, cb.normal.y});
            origin = p;
            hit = cast(p + r * kOff, r, 50, cb);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_ReflectingRays_Box2D);

struct FilterB2 final : b2ContactFilter {
    const std::vector<LayerData>* layers = nullptr;
    LayerMatrix matrix;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return matrix.collides((*layers)[a->GetUserData().pointer].layer,
                               (*layers)[b->GetUserData().pointer].layer);
    }
};

struct CollectB2 final : b2ContactListener {
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        b2WorldManifold manifold;
    };
    std::vector<Event> events;
    void BeginContact(b2Contact* c) override {
        Event e{c->GetFixtureA(), c->GetFixtureB(), {}};
        if (!e.a->IsSensor() && !e.b->IsSensor()) c->GetWorldManifold(&e.manifold);
        events.push_back(e);
    }
};

void BM_LevelStep_Box2D(benchmark::State& state) {
    FilterB2 filter;
    CollectB2 collect;
    b2World w({0, 0});
    std::vector<LayerData> layers;
    layers.reserve(64);
    filter.layers = &layers;
    w.SetContactFilter(&filter);
    w.SetContactListener(&collect);
    for (const Piece& p : levelPieces()) addPieceB2(w, p, layers);
    for (int i = 0; i < 3; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(kBallStarts[i].x, kBallStarts[i].y);
        bd.linearVelocity.Set(kBallVelocities[i].x, kBallVelocities[i].y);
        bd.angularDamping = 0.05f;
        b2Body* b = w.CreateBody(&bd);
        b2CircleShape c;
        c.m_radius = 0.25f;
        b2FixtureDef fd;
        fd.shape = &c;
        fd.density = 1;
        fd.friction = 0;
        fd.restitution = 1;
        layers.push_back({0});
        fd.userData.pointer = layers.size() - 1;
        b->CreateFixture(&fd);
    }
    std::size_t events = 0;
    for (auto _ : state) {
        w.Step(0.02f, kVelocityIterations, kPositionIterations);
        events += collect.events.size();
        std::vector<CollectB2::Event> taken;
        taken.swap(collect.events);
    }
    benchmark::DoNotOptimize(events);
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LevelStep_Box2D);

}  // namespace
