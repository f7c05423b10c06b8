#include "screens/dialogs/loading.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/core/world.h"
#include "platform/services/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Brindle::Dialueges {

std::string loadingPercentageText(float progress) {
    const float share = (1.0f - progress) * 100.0f;
    if (!std::isfinite(share)) return "NaN";
    // Round the float's own shortest decimal text, so 4.5 stays 4.5 and not 4.4999...
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(share), std::chars_format::fixed);
    std::string_view text(buffer, ec == std::errc{} ? static_cast<std::size_t>(end - buffer) : 0);
    auto dot = text.find('.');
    std::string whole(text.substr(0, dot));
    std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    int tenths = fraction.empty() ? 0 : fraction[0] - '0';
    const bool roundUp = fraction.size() > 1 && fraction[1] >= '5';
    if (roundUp && ++tenths == 10) {
        tenths = 0;
        // Carry into the whole part, digit by digit.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0 && whole[static_cast<std::size_t>(i)] == '9'; --i)
            whole[static_cast<std::size_t>(i)] = '0';
        if (i < 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[static_cast<std::size_t>(i)];
        }
    }
    while (whole.size() < 2) whole.insert(whole.begin(), '0');
    const bool negative = std::signbit(share) && (whole != "00" || tenths != 0);
    return (negative ? "-" : "") + whole + "." + static_cast<char>('0' + tenths);
}

void Loading::LoadScene(const std::string& sceneName) {
    auto* scenes = world().service<engine::SceneManager>();
    // Only a scene the game registered by name: never a path or anything else from outside.
    if (!scenes || !scenes->isRegistered(sceneName)) return;
    _asnycoperation = scenes->LoadSceneAsync(sceneName);
}

float Loading::progress() const {
    return _asnycoperation ? _asnycoperation->progress : 0.0f;
}

void Loading::Update() {
    if (!_asnycoperation) return;
    if (_asnycoperation->isDone) {
        // The new scene is active: the screen has done its work (it outlives the old scene when
        // its canvas is kept across scenes).
        _asnycoperation.reset();
        world().Destroy(gameObject());
        return;
    }
    const float value = _asnycoperation->progress;
    LoadingFiller->fillAmount = value;
    LoadingPercentage->text = loadingPercentageText(value);
}

}  // namespace Brindle::Dialueges
