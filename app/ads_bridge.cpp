/*
 * Connects the simulated ad network to the world and to scripts. Installation configures the
 * network first and then adds a world system that advances it with the world's time. Script
 * commands act on the same global network, and they answer with an empty string on success or a
 * message saying what was wrong.
 */
#include "app/ads_bridge.h"

#include <charconv>
#include <memory>
#include <ostream>

#include "platform/services/ads/mobile_ads.h"

namespace orbitkick {

namespace {
// Passes the world's current time, not the frame's step, to the network after each update.
class AdNetworkPump final : public engine::WorldSystem {
  public:
    explicit AdNetworkPump(engine::World& world) : world_(world) {}
    void afterUpdate(float) override { engine::ads::MobileAds::update(world_.time().time()); }

  private:
    engine::World& world_;
};

// Costume ads come first, then levels numbered from 1: a `levelCount` of 3 gives six costumes and
// "Space 1" to "Space 3", nine ads in all. Level ads carry an empty image path.
std::vector<engine::ads::HouseAd> houseAds(int levelCount) {
    using engine::ads::HouseAd;
    using engine::ads::HouseAdKind;
    std::vector<HouseAd> ads;
    for (const char* costume : {"Astro", "Robo", "Alien", "Cosmo Cat", "Ninja", "Pirate"})
        ads.push_back({HouseAdKind::Costume, costume,
                       std::string("art/players/") + costume + "/portrait.png"});
    for (int level = 1; level <= levelCount; ++level)
        ads.push_back({HouseAdKind::Level, "Space " + std::to_string(level), ""});
    return ads;
}
}  // namespace

void installAdNetwork(engine::World& world, std::uint64_t seed, int levelCount) {
    engine::ads::NetworkConfig config;
    config.seed = seed;
    config.houseAds = houseAds(levelCount);
    engine::ads::MobileAds::configure(std::move(config));
    auto& pump = world.emplaceService<AdNetworkPump>(world);
    // After every Update and before animation: the ads manager's handlers run at this one point.
    world.addSystem(pump, -100);
}

ScriptRunner::Extension adsScriptCommand() {
    return [](const ScriptCommand& command, std::ostream& answers) -> std::string {
        auto& network = engine::ads::MobileAds::network();
        // Needs at least one argument, the verb; the script runner must not pass an empty list.
        const std::string& verb = command.args[0];
        const std::string arg = command.args.size() > 1 ? command.args[1] : "";
        if (verb == "fill") {
            if (arg != "on" && arg != "off") return "'ads fill' expects on or off";
            network.setFill(arg == "on");
            return {};
        }
        if (verb == "delay") {
            float seconds = 0;
            // The whole text must be a number: "1.5" is accepted, but "1.5s" stops at the "s" and
            // is refused, as is a missing argument.
            auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), seconds);
            if (ec != std::errc{} || ptr != arg.data() + arg.size() || seconds < 0)
                return "'ads delay' expects seconds";
            network.setLoadDelay(seconds);
            return {};
        }
        // `fill` and `delay` have returned by now, so the verbs below share this check; an unknown
        // verb with an argument gets this message too.
        if (!arg.empty()) return "'ads " + verb + "' takes no argument";
        if (verb == "finish") return network.finishShowing() ? "" : "no rewarded video is showing";
        if (verb == "close") return network.closeShowing() ? "" : "no ad is showing";
        if (verb == "state") {
            answers << network.stateJson() << "\n";
            return {};
        }
        return "unknown ads command '" + verb + "'";
    };
}

}  // namespace orbitkick
