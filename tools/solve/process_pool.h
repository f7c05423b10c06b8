#pragma once
// Work spread over child processes. The game's worlds keep one-per-process state (type registry,
// single instances, the store's event hub), so the solver runs one world per process rather
// than per thread: each child is forked from a parent that holds no world.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace solve {

/// Runs `job(i)` for i in [0, count) in up to `workers` child processes, each child taking
/// small runs of neighbouring jobs (so it can keep one level's world between them), and returns
/// the results in order. A result is one line of text (no newline). Throws std::runtime_error when
/// a child fails (its message names the job).
std::vector<std::string> runInProcesses(std::size_t count, int workers,
                                        const std::function<std::string(std::size_t)>& job);

/// The cores of this machine (at least 1).
int coreCount();

}  // namespace solve
