/*
 * Forks up to the requested number of children, lets them claim job indexes from a counter in
 * shared memory, and reads their result lines back over one pipe per child. The parent polls those
 * pipes, cuts what arrives into lines and stores each result under the index at its start, so the
 * order in which children finish does not matter. A job that throws a standard exception is
 * reported as a line of its own and ends its child. The parent then still drains the remaining
 * pipes and reaps the children before it throws the first failure it read.
 */
#include "process_pool.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <thread>

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace solve {

namespace {

// A pipe may accept only part of the text, and a signal may interrupt the call, so the write
// resumes from `done` until all of it is out.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// The child's side: take the next chunk of jobs until none is left, one "index result" line
/// per job; a failure is a line "! message" and exit status 1.
[[noreturn]] void runChunks(int fd, std::atomic<std::size_t>& next, std::size_t count,
                            std::size_t chunk, const std::function<std::string(std::size_t)>& job) {
    int status = 0;
    // Each claim is a separate range: with count 10 and chunk 4 the claims start at 0, 4 and 8,
    // the last is cut to jobs 8 and 9, and the next gets 12 and ends the loop.
    for (std::size_t from; status == 0 && (from = next.fetch_add(chunk)) < count;)
        for (std::size_t i = from; i < std::min(count, from + chunk); ++i) {
            std::string line;
            try {
                line = std::to_string(i) + " " + job(i) + "\n";
            } catch (const std::exception& e) {
                line = "! job " + std::to_string(i) + ": " + e.what() + "\n";
                status = 1;
            }
            if (!writeAll(fd, line)) status = 1;
            if (status != 0) break;
        }
    ::close(fd);
    // `_exit` skips the exit handlers and static destructors inherited from the parent, and stdio
    // flushing with them, hence the explicit flush.
    std::fflush(nullptr);
    ::_exit(status);
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    // Bytes read but not yet closed by a newline; a line can arrive split over several reads.
    std::string buffer;
};

}  // namespace

int coreCount() {
    // The library may answer 0 when it cannot tell.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::vector<std::string> runInProcesses(std::size_t count, int workers,
                                        const std::function<std::string(std::size_t)>& job) {
    std::vector<std::string> results(count);
    if (count == 0) return results;
    const std::size_t n =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, workers)));
    // Jobs differ in cost (a level with three shots against one with one), so children take
    // small chunks from a shared counter instead of a fixed share.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw std::runtime_error(std::string("mmap: ") + std::strerror(errno));
    // The mapping is shared, so after the fork the children advance this one counter instead of
    // private copies.
    auto* next = new (shared) std::atomic<std::size_t>(0);
    struct Unmap {
        void* at;
        ~Unmap() { ::munmap(at, sizeof(std::atomic<std::size_t>)); }
    } unmap{shared};
    // Aims at about 16 claims per child: 1000 jobs over 4 children give chunks of 15. The floor of
    // 1 matters, as a chunk of 0 would never advance the counter.
    const std::size_t chunk = std::max<std::size_t>(1, count / (n * 16));
    std::vector<Child> children;
    // Output still buffered at the fork would be copied into the children and printed again by
    // their own flush.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (std::size_t k = 0; k < n; ++k) {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
        const pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
        if (pid == 0) {
            ::close(fds[0]);
            for (const Child& c : children) ::close(c.fd);
            runChunks(fds[1], *next, count, chunk, job);
        }
        ::close(fds[1]);
        // The parent must have closed its write end by now, or the pipe would never report its
        // end.
        children.push_back({pid, fds[0], {}});
    }
    std::string failure;
    std::size_t open = children.size();
    while (open > 0) {
        std::vector<pollfd> polls;
        std::vector<Child*> owners;
        for (Child& c : children)
            if (c.fd >= 0) {
                polls.push_back({c.fd, POLLIN, 0});
                owners.push_back(&c);
            }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and the
            // read below is what notices the end.
            if (polls[i].revents == 0) continue;
            Child& c = *owners[i];
            char chunk[65536];
            const ssize_t got = ::read(c.fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(c.fd);
                c.fd = -1;
                --open;
                continue;
            }
            c.buffer.append(chunk, static_cast<std::size_t>(got));
            for (std::size_t end; (end = c.buffer.find('\n')) != std::string::npos;) {
                const std::string line = c.buffer.substr(0, end);
                c.buffer.erase(0, end + 1);
                if (!line.empty() && line[0] == '!') {
                    if (failure.empty()) failure = line.substr(2);
                    continue;
                }
                const std::size_t space = line.find(' ');
                const std::size_t index = std::stoul(line.substr(0, space));
                if (index < count) results[index] = line.substr(space + 1);
            }
        }
    }
    for (const Child& c : children) {
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Catches a child that died without sending a message; one already received says more and
        // is kept. The number is the raw wait status, so an exit code of 1 shows as 256.
        if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failure = "a worker process died (status " + std::to_string(status) + ")";
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return results;
}

}  // namespace solve
