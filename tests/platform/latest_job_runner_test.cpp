// Only the newest job's deliveries reach the window: a running job is told
// it was superseded, and what it posted is dropped.

#include "latest_job_runner.h"
#include "qt_test_application.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace kv {
namespace {

TEST(LatestJobRunnerTest, ASupersededJobStopsAndOnlyTheNewestDelivers) {
    QObject receiver;
    std::vector<int> delivered;
    std::atomic<bool> firstStarted = false;
    std::atomic<bool> firstSawSuperseded = false;
    {
        LatestJobRunner runner(&receiver);
        runner.submit([&](const LatestJobRunner::Context& context) {
            firstStarted = true;
            context.post([&] { delivered.push_back(1); }); // dropped: superseded before delivery
            while (!context.superseded()) {
                std::this_thread::yield();
            }
            firstSawSuperseded = true;
            context.post([&] { delivered.push_back(2); }); // dropped at once
        });
        while (!firstStarted) {
            std::this_thread::yield();
        }
        runner.submit([&](const LatestJobRunner::Context& context) {
            context.post([&] { delivered.push_back(3); });
        });
        QElapsedTimer clock;
        clock.start();
        while (delivered.empty() && !clock.hasExpired(30000)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(firstSawSuperseded);
    EXPECT_EQ(delivered, std::vector<int>{3});
}

} // namespace
} // namespace kv
