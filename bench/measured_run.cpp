/*
 * Spawns a child with its streams redirected, waits for it, and turns its status and resource
 * usage into figures. The redirections are collected first and carried out in the child, so this
 * process keeps its own directory and streams. A failed start or wait throws; a child that fails
 * is reported through its exit status.
 */
#include "measured_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace karunemo::bench {
namespace {

double secondsOf(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Frees the list of actions on each way out of runMeasured(), the throwing ones included. Copying
// is off because two owners would destroy the same list twice.
class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

}  // namespace

RunFigures runMeasured(const RunSetup& setup) {
    FileActions actions;
    // The child opens its own files after the directory change, so relative paths are the
    // child's, as they would be in a shell.
    posix_spawn_file_actions_addchdir_np(actions.get(), setup.workingDirectory.c_str());
    posix_spawn_file_actions_addopen(actions.get(), 0, setup.standardInput.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.get(), 1, setup.standardOutput.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(actions.get(), 2, setup.standardError.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<char*> arguments;
    for (const std::string& argument : setup.command) {
        // The spawn call wants char* for historical reasons; the strings stay owned by setup,
        // which outlives the call.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);

    // Started before the spawn, so the wall time includes creating the process.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // The error comes back as the return value, not through errno.
    const int spawnError =
        posix_spawnp(&child, arguments[0], actions.get(), nullptr, arguments.data(), environ);
    // The input file is always there, so ENOENT is the program's.
    if (spawnError == ENOENT && std::filesystem::exists(setup.standardInput)) {
        throw ProgramMissing(setup.command[0] + " is not installed");
    }
    if (spawnError != 0) {
        throw std::runtime_error("cannot start " + setup.command[0] + ": " +
                                 std::strerror(spawnError));
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage would add up all children so far.
    // A wait interrupted by a signal is repeated.
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for " + setup.command[0] + ": " +
                                     std::strerror(errno));
        }
    }
    const auto end = std::chrono::steady_clock::now();

    RunFigures figures;
    figures.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    figures.wallSeconds = std::chrono::duration<double>(end - start).count();
    figures.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    return figures;
}

}  // namespace karunemo::bench
