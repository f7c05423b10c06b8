#include "app/type_registration.h"

#include <SDL.h>

#include "platform/core/core_types.h"
#include "platform/render/video.h"

namespace orbitkick {

void registerTypes(engine::World&) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerCoreTypes();
}

void installSystems(engine::World&, engine::Video*) {
}

void drawFrame(engine::World&, engine::Video& video) {
    SDL_Renderer* r = video.sdlRenderer();
    SDL_SetRenderDrawColor(r, 11, 15, 42, 255);
    SDL_RenderClear(r);
}

}  // namespace orbitkick
