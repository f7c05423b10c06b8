#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Task LevelCompleted() {
//       hud->GetBulletByVideo(false);
//       co_await WaitForSeconds{3.0f};
//       ...
//   }
//   StartCoroutine(LevelCompleted());
//
// A sequence runs at once up to its first wait, then resumes on the first frame whose game time
// has reached the end of the wait (after every Update of that frame).

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// Suspend for a number of seconds of game time.
struct WaitForSeconds {
    float seconds = 0.0f;
};

/// Suspend until the next frame.
struct NextFrame {};

/// A timed sequence. Move-only; owned by the component that started it.
class Task {
  public:
    struct promise_type {
        /// Seconds asked for by the last WaitForSeconds (negative: wait one frame).
        float requestedWait = -1.0f;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(WaitForSeconds wait) {
            requestedWait = wait.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            requestedWait = -1.0f;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Run until the next wait; rethrows what the sequence threw.
    void resume() {
        if (done()) return;
        handle_.resume();
        if (handle_.promise().error)
            std::rethrow_exception(std::exchange(handle_.promise().error, {}));
    }
    float requestedWait() const { return handle_.promise().requestedWait; }

  private:
    explicit Task(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
