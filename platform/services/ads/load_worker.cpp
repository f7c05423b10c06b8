/*
 * Runs serveAd() on one background thread. submit() queues a ticket with its promise and returns
 * the future at once, and run() answers jobs in the order queued. The mutex guards the queue and
 * the stop flag.
 */
#include "platform/services/ads/load_worker.h"

namespace engine::ads {

// run() may start before this constructor returns, so the members it uses must be declared ahead
// of thread_.
LoadWorker::LoadWorker() : thread_([this] { run(); }) {
}

LoadWorker::~LoadWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::shared_future<LoadResult> LoadWorker::submit(LoadTicket ticket) {
    std::promise<LoadResult> promise;
    std::shared_future<LoadResult> result = promise.get_future().share();
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(ticket), std::move(promise));
    }
    wake_.notify_one();
    return result;
}

void LoadWorker::run() {
    for (;;) {
        std::pair<LoadTicket, std::promise<LoadResult>> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work: jobs still waiting are never served, and their
            // futures report a broken promise once the queue is destroyed.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Served outside the lock, so submit() isn't held up. An exception goes to the future, as
        // one escaping the thread would end the program.
        try {
            job.second.set_value(serveAd(job.first));
        } catch (...) {
            job.second.set_exception(std::current_exception());
        }
    }
}

}  // namespace engine::ads
