// A play frame in the headless backend: 50 sprites and a 101-segment thick dashed guide line.
// The stroke-only case shows how much of that is building triangles on the CPU.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/renderer2d.h"
#include "platform/render/stroke.h"

namespace {

using namespace engine;

std::vector<Vector2> guidePoints() {
    // 102 points = 101 segments, bending like a guide line bouncing off walls.
    std::vector<Vector2> points;
    for (int i = 0; i <= 101; ++i) {
        float t = static_cast<float>(i) / 101.0f;
        points.push_back({-7.0f + 14.0f * t, 3.0f * std::sin(t * 9.0f)});
    }
    return points;
}

StrokeStyle guideStyle() {
    StrokeStyle style;
    style.width = 6.0f;
    style.unit = StrokeUnit::CanvasPixels;
    style.dashLength = 16.0f;
    style.gapLength = 10.0f;
    style.startColor = Color::white();
    style.endColor = Color::hex(0x40ff90, 0.5f);
    return style;
}

void BM_HeadlessFrame50SpritesAndDashedLine(benchmark::State& state) {
    VideoDef def;
    def.backend = VideoBackend::Headless;
    def.width = static_cast<int>(state.range(0));
    def.height = def.width * 9 / 16;
    auto video = Video::create(def);
    if (!video) {
        state.SkipWithError(video.error().message.c_str());
        return;
    }
    Renderer2D renderer(**video);
    Image planet(128, 128, {40, 120, 220, 255});
    auto texture = renderer.textures().add("planet", planet);
    if (!texture) {
        state.SkipWithError(texture.error().c_str());
        return;
    }
    std::vector<Vector2> guide = guidePoints();
    StrokeStyle style = guideStyle();
    Camera2D camera;
    float spin = 0.0f;
    for (auto _ : state) {
        renderer.beginFrame(camera, Color::hex(0x0b0f2a));
        for (int i = 0; i < 50; ++i) {
            SpriteDraw sprite;
            sprite.texture = texture->get();
            sprite.center = {-7.0f + static_cast<float>(i % 10) * 1.5f,
                             -3.5f + static_cast<float>(i / 10) * 1.6f};
            sprite.size = {0.8f, 0.8f};
            sprite.rotationDeg = spin + static_cast<float>(i) * 7.0f;
            renderer.drawSprite(sprite);
        }
        style.dashOffset = spin;
        renderer.drawPolyline(guide, style);
        renderer.endFrame();
        spin += 1.0f;
    }
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}
BENCHMARK(BM_HeadlessFrame50SpritesAndDashedLine)
    ->Arg(640)
    ->Arg(1280)
    ->Unit(benchmark::kMicrosecond);

void BM_BuildDashedStroke101Segments(benchmark::State& state) {
    std::vector<Vector2> guide = guidePoints();
    // Pixel-space points as the renderer passes them: 80 px per unit at 720p.
    for (Vector2& p : guide) p = {640.0f + p.x * 80.0f, 360.0f - p.y * 80.0f};
    StrokeGeometry geometry;
    geometry.leftWidth = geometry.rightWidth = 3.0f;
    geometry.dashLength = 16.0f;
    geometry.gapLength = 10.0f;
    Mesh mesh;
    for (auto _ : state) {
        mesh.clear();
        buildStroke(guide, geometry, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
        geometry.dashOffset += 1.0f;
    }
    state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_BuildDashedStroke101Segments)->Unit(benchmark::kMicrosecond);

}  // namespace
