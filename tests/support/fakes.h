// Stand-ins for the console, the record and the clock that remember what they were given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packs/clock.h"
#include "results_log/results_log.h"
#include "text/console.h"

namespace karunemo::testing {

class RecordingConsole final : public text::Console {
  public:
    void write(std::string_view text) override { shown += text; }
    void flush() override { flushedSize = shown.size(); }

    bool everythingFlushed() const { return flushedSize == shown.size(); }

    std::string shown;
    std::size_t flushedSize = 0;
};

class RecordingLog final : public results_log::ResultsLog {
  public:
    void appendText(std::string_view text) override { appended.emplace_back(text); }

    std::string joined() const {
        std::string all;
        for (const std::string& text : appended) {
            all += text;
        }
        return all;
    }

    std::vector<std::string> appended;
};

// Starts at a chosen second; each wait moves it on by one second at once. Remembers, for each
// wait, whether the console had shown everything by then.
class FakeClock final : public packs::Clock {
  public:
    FakeClock(std::int64_t start, const RecordingConsole& console)
        : now_(start), console_(console) {}

    std::int64_t secondsSinceEpoch() override { return now_; }
    void waitOneSecond() override {
        flushedAtEachWait.push_back(console_.everythingFlushed());
        ++now_;
    }

    std::vector<bool> flushedAtEachWait;

  private:
    std::int64_t now_;
    const RecordingConsole& console_;
};

}  // namespace karunemo::testing
