/*
 * Runs jobs one at a time on a worker thread, with a rising counter telling which is current.
 * submit and cancel raise the counter under the mutex; the worker takes the waiting job with its
 * number, and the job's context compares that number with the counter. Queued deliveries share
 * ownership of the counter, so checking it stays valid after the runner is gone.
 */
#include "latest_job_runner.h"

#include <QMetaObject>
#include <utility>

namespace kv {

bool LatestJobRunner::Context::superseded() const {
    return runner_.newest_->load() != job_;
}

void LatestJobRunner::Context::post(std::function<void()> delivery) const {
    QObject* receiver = runner_.receiver_.data();
    if (receiver == nullptr || superseded()) {
        return;
    }
    // Queued to the receiver, which drops it if the receiver goes first; the
    // number is checked again there, since a newer job may come meanwhile.
    QMetaObject::invokeMethod(
        receiver,
        [newest = runner_.newest_, job = job_, delivery = std::move(delivery)] {
            if (newest->load() == job) {
                delivery();
            }
        },
        Qt::QueuedConnection);
}

// worker_ is declared last, so the members run() uses exist before the thread starts.
LatestJobRunner::LatestJobRunner(QObject* receiver)
    : receiver_(receiver), worker_([this] { run(); }) {}

LatestJobRunner::~LatestJobRunner() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_ = nullptr;
        // Makes the running job see itself superseded and voids deliveries still queued.
        newest_->fetch_add(1);
    }
    wake_.notify_one();
    worker_.join();
}

void LatestJobRunner::submit(Job job) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
        // fetch_add returns the old value: from 4, both the counter and the job's number become 5.
        waitingNumber_ = newest_->fetch_add(1) + 1;
    }
    wake_.notify_one();
}

void LatestJobRunner::cancel() {
    const std::lock_guard lock(mutex_);
    waiting_ = nullptr;
    newest_->fetch_add(1);
}

void LatestJobRunner::run() {
    for (;;) {
        Job job;
        uint64_t number = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_ != nullptr; });
            if (stopping_) {
                return;
            }
            job = std::exchange(waiting_, nullptr);
            number = waitingNumber_;
        }
        // The lock is released by now, so submit and cancel can supersede the job while it runs.
        const Context context(*this, number);
        if (!context.superseded()) {
            job(context);
        }
    }
}

} // namespace kv
