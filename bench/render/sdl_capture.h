#pragma once
// What a frame asked SDL to draw. The render bench links with the linker's --wrap for the SDL
// drawing calls, so every call the game's renderer makes passes through here on its way to SDL;
// while a capture is on, each call is recorded with the texture state it drew with. The bare
// twin then draws the same content from this record with plain SDL.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace bench {

/// One recorded SDL call.
struct SdlOp {
    enum class Kind {
        DrawColor,
        DrawBlendMode,
        Clear,
        FillRect,
        FillRects,
        ClipRect,
        Geometry,
        Copy,
        Lines,
    };
    Kind kind = Kind::Clear;
    SDL_Color color{};                         // DrawColor
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;  // DrawBlendMode; the texture's for Geometry/Copy
    std::vector<SDL_FRect> rects;              // FillRect(s), ClipRect (empty = none)
    SDL_Texture* texture = nullptr;            // Geometry, Copy
    SDL_Color textureMod{255, 255, 255, 255};  // the texture's colour and alpha mod
    std::vector<SDL_Vertex> vertices;          // Geometry
    std::vector<int> indices;                  // Geometry (empty = in order)
    std::optional<SDL_Rect> source;            // Copy
    std::optional<SDL_FRect> dest;             // Copy
    double angle = 0;                          // Copy
    std::optional<SDL_FPoint> center;          // Copy
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_FPoint> points;  // Lines
};

/// Starts recording the calls made on `renderer` (others pass untouched).
void startCapture(SDL_Renderer* renderer);
/// Stops recording and hands over what was recorded.
std::vector<SdlOp> stopCapture();
/// Makes the call `op` records on `renderer`, with the texture state it was recorded with.
void drawOp(SDL_Renderer* renderer, const SdlOp& op);

}  // namespace bench
