#include "platform/services/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

Analytics::Analytics(std::filesystem::path file, Log& log, const Time& time)
    : file_(std::move(file)), log_(log), time_(time) {
}

void Analytics::CustomEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (const auto& entry : parameters)
        std::visit([&](const auto& v) { params[entry.first] = v; }, entry.second);
    nlohmann::json line = {{"event", name}, {"parameters", params}, {"time", time_.timeSinceStart}};
    std::string text = line.dump();
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << text << '\n' << std::flush;
    // The event still reaches the log; the file's failure is told once, not at every event.
    if (!out && !writeFailureLogged_) {
        log_.write("Analytics: cannot write " + file_.string() + "; events go to the log only");
        writeFailureLogged_ = true;
    }
    log_.write("Analytics: " + text);
}

}  // namespace engine
