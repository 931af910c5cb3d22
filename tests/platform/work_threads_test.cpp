// Work spread over threads: each share once, the first on the calling thread, and an exception
// from any share brought back to the caller after all have ended.
#include "platform/work_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace karunemo::platform {
namespace {

TEST(WorkThreads, TakesTheThreadsAskedForOrOnePerCore) {
    // A request above zero is taken as it is; zero stands for the number of available cores.
    EXPECT_EQ(workerThreads(3), 3U);
    EXPECT_EQ(workerThreads(0), availableCores());
}

TEST(WorkThreads, RunsEveryShareOnceEachOnAThreadOfItsOwn) {
    for (const unsigned count : {0U, 1U, 4U}) {
        SCOPED_TRACE(count);
        // A count of 0 still runs one share, on the caller, so there is at least one slot.
        std::vector<std::thread::id> ranOn(std::max(count, 1U));
        std::vector<int> runs(ranOn.size());
        onThreads(count, [&](unsigned share) {
            // Each share writes only its own elements, so no lock is needed; a share run twice
            // would show as 2 in runs.
            ranOn[share] = std::this_thread::get_id();
            ++runs[share];
        });
        EXPECT_EQ(runs, std::vector<int>(ranOn.size(), 1));
        EXPECT_EQ(ranOn[0], std::this_thread::get_id());
        EXPECT_EQ(std::set(ranOn.begin(), ranOn.end()).size(), ranOn.size());
    }
}

TEST(WorkThreads, ThrowsWhatAShareThrewOnceAllHaveEnded) {
    // Share 0 throws on the calling thread, share 2 on another one; both must reach the caller
    // alike.
    for (const unsigned throwing : {0U, 2U}) {
        SCOPED_TRACE(throwing);
        std::atomic<int> ended{0};
        EXPECT_THROW(onThreads(3,
                               [&](unsigned share) {
                                   if (share == throwing) {
                                       throw std::runtime_error("share failed");
                                   }
                                   // The delay keeps the other shares running after the throw, so
                                   // returning without waiting for them would leave ended below 2.
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                   ++ended;
                               }),
                     std::runtime_error);
        EXPECT_EQ(ended, 2);
    }
}

}  // namespace
}  // namespace karunemo::platform
