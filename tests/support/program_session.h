// A run of the built program that a test steers while it runs: input given a piece at a time,
// waiting for what it shows, changing the world around it, sending it a signal.
#pragma once

#include <string>
#include <string_view>

#include "support/program_run.h"

namespace karunemo::testing {

struct SessionSetup {
    // Standard output is a pipe whose reading end is closed before the program starts.
    bool outputClosed = false;
    // The program starts with SIGPIPE ignored, as some parents leave it.
    bool brokenPipeIgnored = false;
    // When not 0, the capacity of the standard output pipe (rounded up to a page by the system).
    int outputPipeSize = 0;
    // The session keeps the writing end of the standard output pipe open, so that the test can
    // fill the pipe itself.
    bool outputWritableByTest = false;
};

// Standard input, output and error are pipes. `options.input` is written at the start and must be
// small enough for the pipe (64 KiB); standard input stays open until closeInput or finish.
class ProgramSession {
  public:
    explicit ProgramSession(const ProgramOptions& options, const SessionSetup& setup = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    void write(std::string_view input);
    void closeInput();
    // Closes the reading end of standard output, as a reader that goes away does.
    void closeOutput();

    // Reads standard output until what was read holds `text` after `from`; false when the program
    // closed its output or a minute passed first.
    bool waitForOutput(std::string_view text, std::size_t from = 0);
    const std::string& outputSoFar() const { return run_.standardOutput; }

    // With `outputWritableByTest`: the writing end of the standard output pipe, open until finish.
    int outputWriteEnd() const { return outputWriteEnd_; }

    // Sends SIGKILL and returns once the program has died, before its output is read any further:
    // a write it was blocked in must not complete because the test read the pipe meanwhile.
    void kill();

    // Closes standard input, reads both streams to their end and waits for the program.
    ProgramRun finish();

  private:
    // Reads what is there on standard output and error, waiting at most `timeoutMs`.
    void readAvailable(int timeoutMs);

    int pid_ = -1;
    int inputFd_ = -1;
    int outputFd_ = -1;
    int errorFd_ = -1;
    int outputWriteEnd_ = -1;
    ProgramRun run_;
    bool finished_ = false;
};

}  // namespace karunemo::testing
