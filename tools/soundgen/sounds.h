#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

/// One sound of the game: how to make it and how to finish it.
struct SoundDef {
    /// File name without ".wav".
    std::string name;
    /// Synthesizes the raw sound (any level; it is normalised afterwards).
    Buffer (*make)();
    /// A seamless loop: no edge fades and a single static gain.
    bool loop = false;
};

/// Every sound, in a fixed order.
const std::vector<SoundDef>& allSounds();

/// Kick thump with a short click.
Buffer makeKick();
/// Soft boing of a hurdle bounce.
Buffer makeBounce();
/// Bright chime of a target hit.
Buffer makeHit();
/// Short tick of a button.
Buffer makeButton();
/// Sparkly pop for a revealed star.
Buffer makeStar();
/// Candy collected.
Buffer makeCoin();
/// Panel whoosh.
Buffer makeWhoosh();
/// Soft boom.
Buffer makeExplosion();
/// Three different coughs (variant 1..3).
Buffer makeCough(int variant);
/// A silly wobbling laugh.
Buffer makeLaugh();
/// Short rising arpeggio.
Buffer makeWin();
/// Soft falling phrase.
Buffer makeLose();
/// Glass hurdle breaking: a crack and falling shards.
Buffer makeGlassShatter();
/// A switch pressed by the ball.
Buffer makeSwitchClick();
/// A gate opening or closing.
Buffer makeGateMove();
/// Calm pad, exactly 16 s, periodic so the end joins the start.
Buffer makeAmbientLoop();

}  // namespace soundgen
