/*
 * Records what components do and lets tests query it. Probes write "label.Hook" lines into a
 * journal, which is filtered by hook or by label, while the fixture registers the test types,
 * collects the world's log lines and steps the world.
 */
#include "core_test_support.h"

#include <algorithm>
#include <mutex>

#include "platform/core/type_registry.h"

namespace coretest {

std::vector<std::string> Journal::only(std::initializer_list<std::string_view> hooks) const {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        // The first dot ends the label, so labels must not contain one; later dots belong to the
        // hook.
        std::string_view hook = std::string_view(line).substr(line.find('.') + 1);
        if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) out.push_back(line);
    }
    return out;
}

std::vector<std::string> Journal::of(std::string_view label) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.substr(0, line.find('.')) == label) out.push_back(line);
    return out;
}

std::size_t Journal::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

void Probe::hit(std::string_view hook) {
    // Recorded before the callback runs, so whatever `on` triggers appears after the call that
    // caused it.
    if (journal) journal->add(label + "." + std::string(hook));
    if (on) on(*this, hook);
}

void registerTestTypes() {
    static std::once_flag once;
    // The registry is shared by the whole process, but each test's fixture comes through here.
    std::call_once(once, [] {
        auto& registry = engine::TypeRegistry::global();
        registry.add<Probe>("CoreTest.Probe")
            .method("Kick", &Probe::Kick)
            .method("Reset", &Probe::Reset)
            .method("Aim", &Probe::Aim);
        registry.add<EarlyProbe, Probe>("CoreTest.EarlyProbe").order(-100);
        registry.add<LateProbe, Probe>("CoreTest.LateProbe").order(100);
        registry.add<Bystander>("CoreTest.Bystander");
    });
}

CoreTest::CoreTest() {
    registerTestTypes();
    // Log lines go to `logLines` instead, where logged() searches them.
    world.log().setStderrEnabled(false);
    world.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
}

void CoreTest::frames(int count, float dtSec) {
    for (int i = 0; i < count; ++i) world.tick(dtSec);
}

bool CoreTest::logged(std::string_view part) const {
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

}  // namespace coretest
