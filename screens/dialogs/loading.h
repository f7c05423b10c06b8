#pragma once
// The loading screen: loads a registered scene asynchronously in place of the current one and
// shows the load's progress, the filler growing while the text counts down from 100.0.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AsyncOperation;
class Text;
class UiImage;
}  // namespace engine

namespace Brindle::Dialueges {

/// The text for a load at `progress` (0..1): the share still to load, (1 - progress) x 100 in
/// single precision, with at least two integer digits and one decimal, halves rounded away from
/// zero ("100.0", "75.0", "04.5").
std::string loadingPercentageText(float progress);

/// One loading screen overlay.
class Loading : public engine::Component {
  public:
    engine::Ref<engine::Text> LoadingPercentage;  ///< the share still to load, as text
    engine::Ref<engine::UiImage> LoadingFiller;   ///< filled by the progress, 0 to 1

    /// Starts loading `sceneName` when it names a registered scene; otherwise nothing starts and
    /// the screen keeps its look.
    void LoadScene(const std::string& sceneName);
    /// Shows the progress while the load runs; once the new scene is active the screen goes.
    void Update() override;

    /// Whether a load was started.
    bool isLoading() const { return static_cast<bool>(_asnycoperation); }
    /// Progress of the load (0 before any).
    float progress() const;

  private:
    std::shared_ptr<engine::AsyncOperation> _asnycoperation;
};

}  // namespace Brindle::Dialueges
