// Work shared out over threads: as many as asked, or the cores the process may run on.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace karunemo::platform {

inline unsigned workerThreads(unsigned asked) {
    return asked != 0 ? asked : std::max(1U, std::thread::hardware_concurrency());
}

// Runs work(0) to work(count - 1): count - 1 on new threads, the first on this one.
template <typename Work>
void onThreads(unsigned count, const Work& work) {
    std::vector<std::thread> threads;
    for (unsigned share = 1; share < count; ++share) {
        threads.emplace_back([&work, share] { work(share); });
    }
    work(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace karunemo::platform
