#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "font.h"
#include "image.h"

namespace artgen {

/// Where a job writes: the generated-assets folder.
struct Output {
    /// Root folder; files go to root / relative path.
    std::filesystem::path root;
    /// The title font, owned by main for the whole run.
    const FontFile* titleFont = nullptr;
    /// Writes `image` as PNG at `relative` under the root.
    void png(const Image& image, const std::string& relative) const {
        writePng(image, root / relative);
    }
};

/// One independent piece of generation, safe to run on its own thread.
struct Job {
    /// Group name for --only (e.g. "planets", "ui").
    std::string group;
    /// Readable name for error messages.
    std::string name;
    /// Draws and writes the files; throws std::exception on failure.
    std::function<void(const Output&)> run;
};

/// Adds the backdrop and star layers.
void addBackdropJobs(std::vector<Job>& jobs);
/// Adds the planet balls, icons and roll sheets.
void addPlanetJobs(std::vector<Job>& jobs);
/// Adds the target characters and their face overlays.
void addTargetJobs(std::vector<Job>& jobs);
/// Adds the spiky enemies.
void addEnemyJobs(std::vector<Job>& jobs);
/// Adds the wall and hurdle fills.
void addWallJobs(std::vector<Job>& jobs);
/// Adds the spinning hurdle's hub and the moving target's rail.
void addPieceJobs(std::vector<Job>& jobs);
/// Adds sparks, explosion, smoke and the rescue burst.
void addEffectJobs(std::vector<Job>& jobs);
/// Adds the crosshairs.
void addCrosshairJobs(std::vector<Job>& jobs);
/// Adds panels, buttons, bars, stars, candy and the white pixel.
void addUiPieceJobs(std::vector<Job>& jobs);
/// Adds the white UI glyphs.
void addUiIconJobs(std::vector<Job>& jobs);
/// Adds the title logo.
void addLogoJobs(std::vector<Job>& jobs);
/// Adds the player costumes.
void addPlayerJobs(std::vector<Job>& jobs);
/// Adds the weapons.
void addWeaponJobs(std::vector<Job>& jobs);
/// Adds the splat decals and the demo flags.
void addSplatJobs(std::vector<Job>& jobs);
/// Adds the glass hurdle's shards and burst and the switch's lamps.
void addGlassGateJobs(std::vector<Job>& jobs);
/// Adds the app icon at every size.
void addAppIconJobs(std::vector<Job>& jobs);

/// Every job in a fixed order.
std::vector<Job> allJobs();

}  // namespace artgen
