#pragma once
// The network's loading thread: answers load tickets in the order they were submitted.

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/services/ads/ad_server.h"

namespace engine::ads {

/// One worker thread serving loads. Submit from the main thread; wait on the returned future.
class LoadWorker {
  public:
    /// Starts the thread.
    LoadWorker();
    /// Stops the thread; tickets not yet served are dropped (their futures report a broken
    /// promise).
    ~LoadWorker();
    LoadWorker(const LoadWorker&) = delete;
    LoadWorker& operator=(const LoadWorker&) = delete;

    /// Queues a ticket; the future becomes ready once the worker has served it.
    std::shared_future<LoadResult> submit(LoadTicket ticket);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<LoadTicket, std::promise<LoadResult>>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::ads
