#pragma once
// A world with the render components registered, a temporary asset folder, and scene loading
// from JSON text, for the render component tests.

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/core/core_types.h"
#include "platform/core/world.h"
#include "platform/data/resources.h"
#include "platform/data/scene_loader.h"
#include "platform/render/camera2d.h"
#include "platform/render/components/render_types.h"
#include "platform/render/image.h"
#include "support/temp_folder.h"

namespace engine {

/// A folder under the system temp dir, removed with its contents at the end.
class TempAssets : public test_support::TempFolder {
  public:
    TempAssets() : TempFolder("ok-render-components") {}
    const std::filesystem::path& root() const { return path(); }
    /// Writes `image` as a PNG at `relative`.
    void png(const std::string& relative, const Image& image) const {
        auto file = path() / relative;
        std::filesystem::create_directories(file.parent_path());
        auto saved = savePng(image, file.string());
        ASSERT_TRUE(saved) << saved.error();
    }
};

/// A world with render types, a Camera2D service and Resources on a temp asset folder. The log
/// goes to `logLines` instead of standard error.
class SceneTestWorld : public ::testing::Test {
  protected:
    SceneTestWorld() {
        registerCoreTypes();
        registerRenderTypes();
        world.log().setStderrEnabled(false);
        world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
        world.emplaceService<Resources>(std::vector<std::filesystem::path>{assets.root()});
        world.emplaceService<Camera2D>();
    }

    /// Loads a scene from JSON text (throws DataError like a scene file).
    std::vector<GameObject*> load(const std::string& text) {
        return loadSceneObjects(world, Json::parse(text), "test.scene.json");
    }
    /// Number of log lines containing `part`.
    int logged(std::string_view part) const {
        int n = 0;
        for (const auto& line : logLines) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    TempAssets assets;
    World world;
    std::vector<std::string> logLines;
};

}  // namespace engine
