// Work spread over threads: how many to take, and running one share of the work on each. Portable,
// on std::thread; what the machine allows comes from platform.h.
#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace karunemo::platform {

// `asked` when it is not 0, otherwise one thread per core the process may run on.
unsigned workerThreads(unsigned asked);

// Runs work(0) to work(count - 1) at once, work(0) on the calling thread and each other on a new
// one, and returns when all have. A count of 0 runs as 1. When a share throws, or a thread cannot
// be started, the first such exception is thrown again once every started share has ended.
template <typename Work>
void onThreads(unsigned count, const Work& work) {
    std::vector<std::exception_ptr> failures(std::max(count, 1U));
    const auto run = [&work, &failures](unsigned share) {
        try {
            work(share);
        } catch (...) {
            failures[share] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    try {
        threads.reserve(failures.size() - 1);
        for (unsigned share = 1; share < count; ++share) {
            threads.emplace_back(run, share);
        }
        run(0);
    } catch (...) {
        failures[0] = std::current_exception();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace karunemo::platform
