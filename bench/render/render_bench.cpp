// The busiest real frames of the game, drawn by the game's renderer on the software surface at
// 1280x720 (the way a machine without a working GPU draws), each beside its bare twin: the
// same sprites, lines and text, with the same textures, drawn with plain SDL on a software
// renderer of its own (see bare_frame.h). The twin is built from the very SDL calls the game's
// frame made, so both draw the same content, frame for frame.
//
// Set ORBITKICK_BENCH_FRAMES=<folder> to write both pictures of every frame there as PNG.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/type_registration.h"
#include "bench/common/game_scenes.h"
#include "bench/common/ratio_report.h"
#include "bench/render/bare_frame.h"
#include "bench/render/sdl_capture.h"
#include "platform/render/components/scene_renderer.h"
#include "platform/render/renderer2d.h"
#include "platform/render/video.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The twins tint text a shade differently from the game (SDL's software geometry and copy paths
// round differently); more than this share of differing pixels means the content differs.
constexpr double kMostDiffering = 5.0;

/// A frame of the game made ready to draw, its capture, and its twin on a surface of its own.
struct FrameCase {
    std::string name;
    std::unique_ptr<bench::GameScene> scene;
    std::unique_ptr<engine::Video> video;
    SDL_Surface* bareSurface = nullptr;
    SDL_Renderer* bareRenderer = nullptr;
    std::unique_ptr<bench::BareFrame> bare;        // textures at their shown size
    std::unique_ptr<bench::BareFrame> bareScaled;  // the game's textures, scaled every frame
    double differing = 0, differingScaled = 0;     // how far each twin's picture is off
    std::vector<bench::SdlOp> ops;                 // the frame's own SDL calls
    std::string error;

    ~FrameCase() {
        bare.reset();
        bareScaled.reset();
        if (bareRenderer) SDL_DestroyRenderer(bareRenderer);
        if (bareSurface) SDL_FreeSurface(bareSurface);
        scene.reset();
        video.reset();
    }

    void drawGame() {
        orbitkick::drawFrame(scene->play.world, *video);
        video->present();
    }
};

std::vector<std::uint32_t> picture(SDL_Renderer* renderer) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
}

/// The share of pixels (percent) where any colour channel differs by more than 24 of 255.
double differingPercent(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int x = static_cast<int>((a[i] >> shift) & 0xff);
            const int y = static_cast<int>((b[i] >> shift) & 0xff);
            if (std::abs(x - y) > 24) {
                ++differing;
                break;
            }
        }
    }
    return 100.0 * static_cast<double>(differing) / static_cast<double>(a.size());
}

void savePicture(SDL_Renderer* renderer, const std::string& file) {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    IMG_SavePNG(shot, file.c_str());
    SDL_FreeSurface(shot);
}

/// One game scene at a time (the game's controller is one per process): the case last asked
/// for stays until another is.
std::unique_ptr<FrameCase> current;

FrameCase& frameCase(const std::string& name, const std::function<void(bench::GameScene&)>& setUp) {
    if (current && current->name == name) return *current;
    current.reset();
    current = std::make_unique<FrameCase>();
    FrameCase& c = *current;
    c.name = name;
    engine::VideoDef def;
    def.backend = engine::VideoBackend::Headless;
    def.width = kWidth;
    def.height = kHeight;
    auto video = engine::Video::create(def);
    if (!video) {
        c.error = video.error().message;
        return c;
    }
    c.video = std::move(*video);
    try {
        c.scene = std::make_unique<bench::GameScene>("render-" + name);
        // The renderer the app makes for its device, before the frames run.
        orbitkick::installSystems(c.scene->play.world, c.video.get());
        setUp(*c.scene);
    } catch (const std::exception& e) {
        c.error = e.what();
        return c;
    }
    // Twice first, so textures, labels and glyphs are made as in a running game.
    c.drawGame();
    c.drawGame();
    bench::startCapture(c.video->sdlRenderer());
    c.drawGame();
    c.ops = bench::stopCapture();
    const std::vector<bench::SdlOp>& ops = c.ops;

    c.bareSurface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    c.bareRenderer = c.bareSurface ? SDL_CreateSoftwareRenderer(c.bareSurface) : nullptr;
    if (!c.bareRenderer) {
        c.error = std::string("no software renderer for the twin: ") + SDL_GetError();
        return c;
    }
    SDL_SetRenderDrawBlendMode(c.bareRenderer, SDL_BLENDMODE_BLEND);
    c.bare = std::make_unique<bench::BareFrame>(ops, c.video->sdlRenderer(), c.bareRenderer, true);
    c.bareScaled =
        std::make_unique<bench::BareFrame>(ops, c.video->sdlRenderer(), c.bareRenderer, false);
    for (const auto* twin : {c.bare.get(), c.bareScaled.get()}) {
        if (!twin->error().empty()) {
            c.error = twin->error();
            return c;
        }
    }
    // The twins must draw the game's picture: compare them pixel for pixel.
    c.drawGame();
    const std::vector<std::uint32_t> game = picture(c.video->sdlRenderer());
    c.bare->draw();
    c.differing = differingPercent(game, picture(c.bareRenderer));
    c.bareScaled->draw();
    c.differingScaled = differingPercent(game, picture(c.bareRenderer));
    // A twin that misses part of the picture (a drawing call not recorded) would draw less.
    if (c.differing > kMostDiffering || c.differingScaled > kMostDiffering) {
        c.error = "the bare twin's picture differs from the game's in " +
                  std::to_string(std::max(c.differing, c.differingScaled)) +
                  "% of its pixels: the twin does not draw the same frame";
    }
    if (const char* folder = std::getenv("ORBITKICK_BENCH_FRAMES"); folder && *folder) {
        std::filesystem::create_directories(folder);
        c.drawGame();
        savePicture(c.video->sdlRenderer(), std::string(folder) + "/" + name + "-game.png");
        c.bare->draw();
        savePicture(c.bareRenderer, std::string(folder) + "/" + name + "-bare.png");
        c.bareScaled->draw();
        savePicture(c.bareRenderer, std::string(folder) + "/" + name + "-bare-scaled.png");
    }
    return c;
}

void setUpLevel12Aiming(bench::GameScene& scene) {
    scene.openLevel(12);
    scene.holdAim({0.0f, 1.0f}, 30);
}

void setUpMainMenu(bench::GameScene& scene) {
    scene.play.frames(60);
}

void setUpLevelComplete(bench::GameScene& scene) {
    // Half a second in: the stars and the reward are still on their way in.
    if (!scene.showLevelComplete(12, 0.5f)) throw std::runtime_error("no level-complete screen");
}

void gameFrame(benchmark::State& state, const std::string& name, void (*setUp)(bench::GameScene&)) {
    FrameCase& c = frameCase(name, setUp);
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    for (auto _ : state) c.drawGame();
    auto* scene = c.scene->play.world.service<engine::SceneRenderer>();
    const engine::FrameStats stats = scene->renderer(*c.video).stats();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
}

void drawBare(benchmark::State& state, bench::BareFrame& twin, double differing) {
    state.counters["differing_pct"] = differing;
    for (auto _ : state) twin.draw();
    const bench::BareFrameCounts& n = twin.counts();
    state.counters["copies"] = n.copies;
    state.counters["scaled"] = n.scaledCopies;
    state.counters["fills"] = n.fills;
    state.counters["triangles"] = n.geometryTriangles;
    state.counters["lines"] = n.lines;
}

/// The game's own SDL calls of the frame made again on its own renderer, with its own textures:
/// what the frame costs SDL alone, without the scene walk and the renderer's own work.
void replayFrame(benchmark::State& state, const std::string& name,
                 void (*setUp)(bench::GameScene&)) {
    FrameCase& c = frameCase(name, setUp);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    SDL_Renderer* renderer = c.video->sdlRenderer();
    for (auto _ : state) {
        for (const bench::SdlOp& op : c.ops) bench::drawOp(renderer, op);
        SDL_RenderPresent(renderer);
    }
}

void bareFrame(benchmark::State& state, const std::string& name, void (*setUp)(bench::GameScene&)) {
    FrameCase& c = frameCase(name, setUp);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    drawBare(state, *c.bare, c.differing);
}

void bareFrameScaled(benchmark::State& state, const std::string& name,
                     void (*setUp)(bench::GameScene&)) {
    FrameCase& c = frameCase(name, setUp);
    if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
    drawBare(state, *c.bareScaled, c.differingScaled);
}

BENCHMARK_CAPTURE(gameFrame, level12_aiming, "level12_aiming", setUpLevel12Aiming)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrameScaled, level12_aiming, "level12_aiming", setUpLevel12Aiming)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrame, level12_aiming, "level12_aiming", setUpLevel12Aiming)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayFrame, level12_aiming, "level12_aiming", setUpLevel12Aiming)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gameFrame, main_menu, "main_menu", setUpMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrameScaled, main_menu, "main_menu", setUpMainMenu)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrame, main_menu, "main_menu", setUpMainMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayFrame, main_menu, "main_menu", setUpMainMenu)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gameFrame, level_complete, "level_complete", setUpLevelComplete)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrameScaled, level_complete, "level_complete", setUpLevelComplete)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareFrame, level_complete, "level_complete", setUpLevelComplete)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replayFrame, level_complete, "level_complete", setUpLevelComplete)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::RatioPair> pairs;
    for (const auto& [name, row] :
         {std::pair<std::string, std::string>{"level12_aiming", "level 12 while aiming"},
          {"main_menu", "main menu"},
          {"level_complete", "level-complete screen animating"}}) {
        pairs.push_back(
            {"frame: " + row + ", 1280x720 software", "gameFrame/" + name, "bareFrame/" + name});
        pairs.push_back({"frame: " + row + " (bare twin scaling the game's textures)",
                         "gameFrame/" + name, "bareFrameScaled/" + name});
        pairs.push_back({"frame: " + row + " (against its own SDL calls replayed)",
                         "gameFrame/" + name, "replayFrame/" + name});
    }
    const int status = bench::runWithRatios(argc, argv, pairs);
    current.reset();
    return status;
}
