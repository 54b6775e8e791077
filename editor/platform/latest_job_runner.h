#pragma once
// Work for a window done on a thread of its own, where only the newest
// request counts: a live estimate that must follow the user's settings
// without ever holding up the window. Submitting a job supersedes the one
// running (it is told so, and should stop soon) and any one still waiting;
// what a job posts back runs on the receiver's thread, and only while that
// job is still the newest.

#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kv {

class LatestJobRunner {
  public:
    // What a running job sees of the runner.
    class Context {
      public:
        // A newer job was submitted (or the runner is going): stop soon.
        bool superseded() const;
        // Runs delivery on the receiver's thread, unless by then the job was
        // superseded or the receiver is gone.
        void post(std::function<void()> delivery) const;

      private:
        friend class LatestJobRunner;
        Context(LatestJobRunner& runner, uint64_t job) : runner_(runner), job_(job) {}
        LatestJobRunner& runner_;
        uint64_t job_;
    };
    using Job = std::function<void(const Context&)>;

    explicit LatestJobRunner(QObject* receiver);
    // Supersedes the running job and waits for it to return.
    ~LatestJobRunner();
    LatestJobRunner(const LatestJobRunner&) = delete;
    LatestJobRunner& operator=(const LatestJobRunner&) = delete;

    void submit(Job job);
    // Drops the waiting job and supersedes the running one.
    void cancel();

  private:
    void run();

    QPointer<QObject> receiver_;
    // The newest job's number; shared with deliveries still queued.
    std::shared_ptr<std::atomic<uint64_t>> newest_ = std::make_shared<std::atomic<uint64_t>>(0);
    std::mutex mutex_;
    std::condition_variable wake_;
    Job waiting_;
    uint64_t waitingNumber_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace kv
