// The one way tests run a built program: a run that a test steers while it runs (input given a
// piece at a time, waiting for what it shows, changing the world around it, sending it a signal),
// of which runProgram and runProgramOnTerminal are the plain case.
#pragma once

#include <string>
#include <string_view>

#include "support/program_run.h"

namespace karunemo::testing {

struct SessionSetup {
    // Standard input and output are one pseudo-terminal (echo and output processing off, so the
    // output is the program's bytes) rather than pipes; standard error stays a pipe.
    bool onTerminal = false;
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

// `options.input` is given at the start; standard input stays open until closeInput or finish.
// Every wait on the program gives up after the same time limit, a minute, and fails the test.
class ProgramSession {
  public:
    explicit ProgramSession(const ProgramOptions& options, const SessionSetup& setup = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Returns once the program has taken all of `input` (or closed its input), reading its output
    // meanwhile.
    void write(std::string_view input);
    // Ends the input: closes the pipe, or on a terminal types the end-of-file character.
    void closeInput();
    // Closes the reading end of standard output, as a reader that goes away does.
    void closeOutput();

    // Reads standard output until what was read holds `text` after `from`; false when the program
    // closed its output or the time limit passed first.
    bool waitForOutput(std::string_view text, std::size_t from = 0);
    const std::string& outputSoFar() const { return run_.standardOutput; }

    // With `outputWritableByTest`: the writing end of the standard output pipe, open until finish.
    int outputWriteEnd() const { return outputWriteEnd_; }

    // Sends SIGKILL and returns once the program has died, before its output is read any further:
    // a write it was blocked in must not complete because the test read the pipe meanwhile.
    void kill();

    // Ends the input, reads both streams to their end and waits for the program.
    ProgramRun finish();

  private:
    bool inputOpen() const;
    void sendPendingInput();
    // Writes what it can of the pending input and reads what is there on standard output and
    // error, waiting at most `timeoutMs` for any of it.
    void exchange(int timeoutMs);

    bool onTerminal_ = false;
    int pid_ = -1;
    // On a terminal, input and output are the same descriptor.
    int inputFd_ = -1;
    int outputFd_ = -1;
    int errorFd_ = -1;
    int outputWriteEnd_ = -1;
    std::string pendingInput_;
    bool inputEnded_ = false;
    ProgramRun run_;
    bool finished_ = false;
};

}  // namespace karunemo::testing
