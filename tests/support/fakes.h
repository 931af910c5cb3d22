// Stand-ins for the input, the console, the record and the clock, which remember what they were
// given; shared by the tests, the fuzz targets and the benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "menu/input_source.h"
#include "packs/clock.h"
#include "results_log/results_log.h"
#include "text/console.h"

namespace karunemo::testing {

// Hands out its bytes at most `chunk` at a time, so that numbers and wide characters can be made
// to straddle reads.
class StringInput final : public menu::InputSource {
  public:
    explicit StringInput(std::string bytes,
                         std::size_t chunk = std::numeric_limits<std::size_t>::max())
        : bytes_(std::move(bytes)), chunk_(chunk) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        const std::size_t count = std::min({capacity, chunk_, bytes_.size() - position_});
        std::copy_n(bytes_.data() + position_, count, buffer);
        position_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t position_ = 0;
};

// What the console, the record, the clock and the input were given, in one list in the order
// given, for checks of the order across them.
struct Journal {
    enum class Event { Shown, Flushed, Recorded, Waited, ClockRead, InputRead };
    struct Entry {
        Event event;
        std::string text;
        // For ClockRead, the reading.
        std::int64_t seconds = 0;
    };

    void add(Event event, std::string_view text = {}, std::int64_t seconds = 0) {
        entries.push_back({event, std::string(text), seconds});
    }

    std::vector<Entry> entries;
};

class RecordingConsole final : public text::Console {
  public:
    void write(std::string_view text) override {
        shown += text;
        if (journal != nullptr) {
            journal->add(Journal::Event::Shown, text);
        }
    }
    void flush() override {
        flushedSize = shown.size();
        if (journal != nullptr) {
            journal->add(Journal::Event::Flushed);
        }
    }

    bool everythingFlushed() const { return flushedSize == shown.size(); }

    std::string shown;
    std::size_t flushedSize = 0;
    Journal* journal = nullptr;
};

// Passes reads on, and remembers for each whether everything written to the console had been
// flushed by then: text still held back when a choice is read is a prompt the player never saw.
class FlushCheckedInput final : public menu::InputSource {
  public:
    FlushCheckedInput(menu::InputSource& input, const RecordingConsole& console)
        : input_(input), console_(console) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        flushedAtEachRead.push_back(console_.everythingFlushed());
        if (journal != nullptr) {
            journal->add(Journal::Event::InputRead);
        }
        return input_.read(buffer, capacity);
    }

    std::vector<bool> flushedAtEachRead;
    Journal* journal = nullptr;

  private:
    menu::InputSource& input_;
    const RecordingConsole& console_;
};

class RecordingLog final : public results_log::ResultsLog {
  public:
    void appendText(std::string_view text) override {
        appended.emplace_back(text);
        if (journal != nullptr) {
            journal->add(Journal::Event::Recorded, text);
        }
    }

    std::string joined() const {
        std::string all;
        for (const std::string& text : appended) {
            all += text;
        }
        return all;
    }

    std::vector<std::string> appended;
    Journal* journal = nullptr;
};

// Starts at a chosen second; each wait moves it on by one second at once. Remembers, for each
// wait, whether the console had shown everything by then.
class FakeClock final : public packs::Clock {
  public:
    FakeClock(std::int64_t start, const RecordingConsole& console)
        : now_(start), console_(console) {}

    std::int64_t secondsSinceEpoch() override {
        if (journal != nullptr) {
            journal->add(Journal::Event::ClockRead, {}, now_);
        }
        return now_;
    }
    void waitOneSecond() override {
        flushedAtEachWait.push_back(console_.everythingFlushed());
        if (journal != nullptr) {
            journal->add(Journal::Event::Waited);
        }
        ++now_;
    }

    std::vector<bool> flushedAtEachWait;
    Journal* journal = nullptr;

  private:
    std::int64_t now_;
    const RecordingConsole& console_;
};

}  // namespace karunemo::testing
