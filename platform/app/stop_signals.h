#pragma once
// SIGTERM and SIGINT (`timeout`, `kill`, Ctrl+C in the terminal) as a request to stop that the
// frame loop reads between frames, so the game ends through its own quit path instead of being
// cut off mid-frame or ignoring the request.

namespace engine {

class StopSignals {
  public:
    /// Catches SIGTERM and SIGINT for the process until destroyed (the earlier handlers come back
    /// then). A second signal of the same kind while the first is being handled ends the process
    /// at once, as if nothing caught it: a quit that hangs can still be stopped.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The signal that arrived (SIGTERM or SIGINT), or 0 when none did.
    static int received();
    /// Forgets a received signal (tests, and a loop that starts again).
    static void clear();
};

}  // namespace engine
