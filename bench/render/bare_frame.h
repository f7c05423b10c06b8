#pragma once
// The bare twin of a captured game frame: the same content drawn with plain SDL on a software
// renderer of its own. Every texture the frame used is copied pixel for pixel; every textured
// rectangle (sprite, label, backdrop or star layer) becomes one SDL_RenderCopyEx of the same
// texture region onto the same screen rectangle, with the same colour, alpha and blend mode;
// plain rectangles become SDL_RenderFillRect; everything else (thick lines, discs, polygons,
// textured shapes that are not rectangles) is drawn with SDL_RenderGeometry as it was sent.
// With `atShownSize`, an unrotated copy whose texture region is shown at another size draws from
// a texture made once at the size it is shown (as a game holding its textures at their shown
// size would), so every such copy is a 1:1 blit; without it the twin scales every frame, as the
// game's own textures ask.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "bench/render/sdl_capture.h"

namespace bench {

/// Counts of what the twin draws each frame.
struct BareFrameCounts {
    int copies = 0;
    int scaledCopies = 0;  // copies drawn at another size than their texture region
    int fills = 0;
    int geometryCalls = 0;
    int geometryTriangles = 0;
    int lines = 0;
};

class BareFrame {
  public:
    /// Builds the twin of `ops`, recorded on `source`, onto `target` (a software renderer).
    BareFrame(const std::vector<SdlOp>& ops, SDL_Renderer* source, SDL_Renderer* target,
              bool atShownSize);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    /// Draws the frame and presents it.
    void draw();
    const BareFrameCounts& counts() const { return counts_; }
    /// Empty, or why the twin could not be built.
    const std::string& error() const { return error_; }

  private:
    SDL_Texture* twinOf(SDL_Texture* texture);
    /// `texture`'s region `source` drawn, unblended, at `w` x `h` on the source renderer and
    /// copied to the target's texture.
    SDL_Texture* readBack(SDL_Texture* texture, const SDL_Rect* source, int w, int h);
    void addCopy(SdlOp copy, SDL_Texture* original);
    void addGeometry(const SdlOp& op);

    SDL_Renderer* source_;
    SDL_Renderer* target_;
    bool atShownSize_;
    std::map<SDL_Texture*, SDL_Texture*> twins_;
    std::vector<SDL_Texture*> resized_;
    std::vector<SdlOp> plan_;
    BareFrameCounts counts_;
    SDL_Color drawColor_{0, 0, 0, 255};
    std::string error_;
};

}  // namespace bench
