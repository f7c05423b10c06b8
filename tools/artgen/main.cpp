// Draws every PNG of the game into the folder named on the command line.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "jobs.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: orbitkick_artgen --out DIR [--only GROUP]... [--jobs N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::set<std::string> only;
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned threads = std::max(1U, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checking for a missing value here is what keeps each argv[++i] below within range.
        if ((arg == "--out" || arg == "--only" || arg == "--jobs") && i + 1 >= argc) {
            return usage();
        }
        if (arg == "--out") {
            outDir = argv[++i];
        } else if (arg == "--only") {
            only.insert(argv[++i]);
        } else if (arg == "--jobs") {
            // atoi yields 0 for text that is not a number, so such input, like zero or a negative
            // count, means one thread.
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();

    std::vector<artgen::Job> jobs;
    for (artgen::Job& job : artgen::allJobs()) {
        if (only.empty() || only.count(job.group) != 0) jobs.push_back(std::move(job));
    }
    if (jobs.empty()) {
        std::fprintf(stderr, "orbitkick_artgen: no job matches the --only groups\n");
        return 2;
    }

    std::unique_ptr<artgen::FontFile> font;
    try {
        font = std::make_unique<artgen::FontFile>(artgen::FontFile::kTitleFont);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbitkick_artgen: %s\n", e.what());
        return 1;
    }
    // Output only borrows the font, which stays alive until main returns, after the workers have
    // been joined.
    const artgen::Output out{outDir, font.get()};
    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, so the jobs vector needs no
        // lock.
        for (std::size_t i = nextJob++; i < jobs.size(); i = nextJob++) {
            try {
                jobs[i].run(out);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                std::fprintf(stderr, "orbitkick_artgen: %s: %s\n", jobs[i].name.c_str(), e.what());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // More threads than jobs would find nothing to do.
    const unsigned count = std::min<unsigned>(threads, static_cast<unsigned>(jobs.size()));
    for (unsigned t = 0; t < count; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    return failed ? 1 : 0;
}
