// The bare twin of the game's start: a process that loads the libraries the game links (SDL2
// with image, ttf and mixer, Box2D, pugixml, fontconfig, fmt), starts them, draws one
// cleared frame at 1280x720 the way the game's video device does and exits.
//   bare_start headless   a software renderer on a surface (the game's --headless)
//   bare_start window     a window and its renderer, and the audio device (the game in a window)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <fmt/core.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

namespace {

int fail(const char* what) {
    std::fprintf(stderr, "bare_start: %s: %s\n", what, SDL_GetError());
    return 1;
}

/// Touches each library once so that every one is loaded and started as the game's are.
void startLibraries() {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    FcInit();
    b2World physics(b2Vec2(0.0f, 0.0f));
    pugi::xml_document document;
    document.load_string("<a/>");
    std::fputs(fmt::format("{}", document.first_child() ? "" : "no xml\n").c_str(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_Init");
    startLibraries();
    SDL_Window* win = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!win) return fail("SDL_CreateWindow");
        renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(win, -1, 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
            Mix_CloseAudio();
    } else {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    if (!renderer) return fail("no renderer");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 11, 15, 42, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (win) SDL_DestroyWindow(win);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
