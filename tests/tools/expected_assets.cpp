/*
 * Builds the list of images that the art tests hold the generated PNGs against. Images with names
 * of their own stand in a fixed table; families that share a naming pattern are added by loops
 * over planets, button icons, costumes, weapons and app icon sizes. Paths are relative to the
 * generated-assets folder and sizes are in pixels, width first. Nothing here looks at the disk, so
 * a wrong entry shows only when a test loads the image.
 */
#include "expected_assets.h"

namespace orbitkick::test {

// The list is built anew on each call and belongs to the caller. Order carries no meaning for the
// size check, which visits the entries one by one.
std::vector<ExpectedImage> expectedImages() {
    std::vector<ExpectedImage> out = {
        // The size each shows at in a 1280x720 frame: the view, one 16 x 9 and one
        // 20 x 11.25 unit tile at 80 px per unit.
        {"art/backdrop.png", 1280, 720},
        {"art/stars_far.png", 1280, 720},
        {"art/stars_near.png", 1600, 900},
        {"art/targets/eyes_closed.png", 256, 256},
        {"art/targets/mouth_laugh.png", 256, 256},
        {"art/enemies/spike_mine.png", 256, 256},
        {"art/enemies/spike_bar.png", 512, 128},
        {"art/walls/wall_fill.png", 256, 256},
        {"art/walls/hurdle_fill.png", 256, 256},
        {"art/pieces/spinner_hub.png", 256, 256},
        {"art/pieces/target_rail.png", 512, 64},
        {"art/fx/spark.png", 64, 64},
        {"art/fx/star_particle.png", 64, 64},
        {"art/fx/explosion.png", 8 * 256, 256},
        {"art/fx/saved.png", 256, 256},
        {"art/fx/smoke.png", 128, 128},
        {"art/fx/glass_shard.png", 64, 64},
        {"art/fx/glass_burst.png", 256, 256},
        {"art/level/switch_ready.png", 128, 128},
        {"art/level/switch_used.png", 128, 128},
        {"art/ui/crosshair_default.png", 128, 128},
        {"art/ui/crosshair_target.png", 128, 128},
        {"art/ui/crosshair_enemy.png", 128, 128},
        {"art/ui/panel.png", 256, 256},
        {"art/ui/button.png", 256, 96},
        {"art/ui/button_green.png", 256, 96},
        {"art/ui/button_red.png", 256, 96},
        {"art/ui/button_round.png", 128, 128},
        {"art/ui/candy.png", 128, 128},
        {"art/ui/star_full.png", 256, 256},
        {"art/ui/star_empty.png", 256, 256},
        {"art/ui/xp_bar_back.png", 512, 48},
        {"art/ui/xp_bar_fill.png", 512, 48},
        {"art/ui/logo.png", 1024, 384},
        {"art/ui/white.png", 8, 8},
        {"art/icon.png", 512, 512},
    };
    // planetNames() also supplies the parameters of the per-planet art tests, so a new name there
    // asks for these five images and for passing those tests too. The roll sheet is 16 frames of
    // 256 px side by side, 4096 px wide, and the tests find frame f at x = f * 256.
    for (const std::string& p : planetNames()) {
        out.push_back({"art/planets/" + p + ".png", 256, 256});
        out.push_back({"art/planets/" + p + "_icon.png", 128, 128});
        out.push_back({"art/planets/" + p + "_roll.png", 16 * 256, 256});
        out.push_back({"art/targets/" + p + "_infected.png", 256, 256});
        out.push_back({"art/targets/" + p + "_normal.png", 256, 256});
    }
    // Names are given without folder or ending: "icon_home" becomes art/ui/icon_home.png.
    for (const char* icon :
         {"icon_home", "icon_replay", "icon_next", "icon_play", "icon_sound_on", "icon_sound_off",
          "icon_video", "icon_close", "icon_back", "icon_shop", "icon_settings", "icon_rate",
          "icon_quit", "icon_lock", "icon_check", "icon_gift"}) {
        out.push_back({std::string("art/ui/") + icon + ".png", 128, 128});
    }
    // These names become folder names unchanged, capitals and spaces included, as in
    // "art/players/Cosmo Cat/leg.png". On a case-sensitive file system a different spelling is a
    // different file.
    for (const char* costume : {"Astro", "Robo", "Alien", "Cosmo Cat", "Ninja", "Pirate"}) {
        const std::string dir = std::string("art/players/") + costume + "/";
        out.push_back({dir + "body.png", 256, 384});
        out.push_back({dir + "leg.png", 64, 192});
        out.push_back({dir + "portrait.png", 256, 256});
    }
    for (const char* weapon : {"Blaster", "Ray Gun", "Plasma Cannon", "Star Launcher"}) {
        out.push_back({std::string("art/weapons/") + weapon + ".png", 256, 128});
    }
    // One size gives both the folder and the square image: 48 expects 48 x 48 pixels under
    // icons/hicolor/48x48/apps.
    for (int n : iconSizes()) {
        const std::string s = std::to_string(n);
        out.push_back({"icons/hicolor/" + s + "x" + s + "/apps/org.orbitkick.OrbitKick.png", n, n});
    }
    return out;
}

}  // namespace orbitkick::test
