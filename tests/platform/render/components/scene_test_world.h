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

namespace engine {

/// A folder under the system temp dir, removed with its contents at the end.
class TempAssets {
  public:
    TempAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("ok_render_components_" + std::to_string(::getpid()) + "_" +
                 std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    /// Writes `text` at `relative` (folders made as needed).
    void write(const std::string& relative, const std::string& text) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr) << file;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    /// Writes `image` as a PNG at `relative`.
    void png(const std::string& relative, const Image& image) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        auto saved = savePng(image, file.string());
        ASSERT_TRUE(saved) << saved.error();
    }

  private:
    std::filesystem::path root_;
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
