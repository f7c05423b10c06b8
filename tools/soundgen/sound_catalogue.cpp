// The list of sounds the game plays, by file name.
#include "sounds.h"

namespace soundgen {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SoundDef>& allSounds() {
    // makeCough needs an argument, so captureless lambdas adapt it to the plain function pointer
    // in SoundDef. Entries without a third value keep loop = false.
    static const std::vector<SoundDef> sounds = {
        {"kick", makeKick},
        {"bounce", makeBounce},
        {"hit", makeHit},
        {"cough1", [] { return makeCough(1); }},
        {"cough2", [] { return makeCough(2); }},
        {"cough3", [] { return makeCough(3); }},
        {"laugh", makeLaugh},
        {"button", makeButton},
        {"star", makeStar},
        {"win", makeWin},
        {"lose", makeLose},
        {"coin", makeCoin},
        {"whoosh", makeWhoosh},
        {"explosion", makeExplosion},
        {"glass_shatter", makeGlassShatter},
        {"switch_click", makeSwitchClick},
        {"gate_move", makeGateMove},
        {"ambient_loop", makeAmbientLoop, true},
    };
    return sounds;
}

}  // namespace soundgen
