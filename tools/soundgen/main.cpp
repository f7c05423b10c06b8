// Synthesizes every sound of the game as 44.1 kHz mono 16-bit WAV into the folder given.
#include <cmath>
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "loudness.h"
#include "sounds.h"
#include "wav_writer.h"

namespace {

// One loudness for every sound, so none needs its own volume in the mixer.
constexpr double kTargetLufs = -16.0;
// -1.5 dBFS: below the -1 dBFS the game's checks allow, with room for resampling overshoot.
constexpr double kCeiling = 0.841;

int usage() {
    std::fprintf(stderr, "usage: orbitkick_soundgen --out DIR [--only NAME]... [--report]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::set<std::string> only;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--out" || arg == "--only") && i + 1 >= argc) return usage();
        if (arg == "--out") {
            outDir = argv[++i];
        } else if (arg == "--only") {
            only.insert(argv[++i]);
        } else if (arg == "--report") {
            report = true;
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();
    int written = 0;
    try {
        for (const soundgen::SoundDef& def : soundgen::allSounds()) {
            if (!only.empty() && only.count(def.name) == 0) continue;
            soundgen::Buffer samples = def.make();
            soundgen::NormaliseResult r;
            if (def.loop) {
                r = soundgen::normaliseStatic(samples, kTargetLufs, kCeiling);
            } else {
                soundgen::removeDc(samples);
                // Fade first: the limiter only ever lowers the gain, so the edges stay silent.
                soundgen::fadeEdges(samples, 0.002, 0.012);
                r = soundgen::normalise(samples, kTargetLufs, kCeiling);
            }
            soundgen::writeWav16(std::filesystem::path(outDir) / (def.name + ".wav"), samples);
            ++written;
            if (report) {
                std::printf(
                    "%-13s %6.2f s  raw %6.1f LUFS  gain %+6.1f dB  limited %4.1f dB  "
                    "peak %5.1f dBFS  now %6.1f LUFS\n",
                    def.name.c_str(), static_cast<double>(samples.size()) / soundgen::kRate,
                    r.loudnessBefore, r.gainDb, r.limitedDb,
                    20.0 * std::log10(soundgen::peak(samples)),
                    soundgen::integratedLoudness(samples));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbitkick_soundgen: %s\n", e.what());
        return 1;
    }
    if (written == 0) {
        std::fprintf(stderr, "orbitkick_soundgen: no sound matches the --only names\n");
        return 2;
    }
    return 0;
}
