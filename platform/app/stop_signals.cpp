#include "platform/app/stop_signals.h"

#include <signal.h>

#include <atomic>

namespace engine {

namespace {
// Written by the handler, read by the loop: a lock-free atomic is safe in a signal handler.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction gOldTerm {};
struct sigaction gOldInt {};

extern "C" void onStopSignal(int signo) {
    gReceived.store(signo, std::memory_order_relaxed);
}

void catchSignal(int signo, struct sigaction& old) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next one gets the default action (end the process).
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signo, &action, &old);
}
}  // namespace

StopSignals::StopSignals() {
    catchSignal(SIGTERM, gOldTerm);
    catchSignal(SIGINT, gOldInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGINT, &gOldInt, nullptr);
}

int StopSignals::received() {
    return gReceived.load(std::memory_order_relaxed);
}

void StopSignals::clear() {
    gReceived.store(0, std::memory_order_relaxed);
}

}  // namespace engine
