// Stand-ins for the input, the console, the record and the clock, which remember what they were
// given; shared by the tests, the fuzz targets and the benchmarks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/input_source.h"
#include "packs/clock.h"
#include "results_log/results_log.h"
#include "text/console.h"

namespace karunemo::testing {

// What the fakes were given, all of them in one list in the order it happened, for checks that
// span the console, the record, the clock and the input.
struct FakeEvent {
    enum class Kind { Shown, Flushed, Recorded, Waited, ClockRead, InputRead };
    Kind kind;
    std::string text;
    std::int64_t seconds = 0;
};
using FakeJournal = std::vector<FakeEvent>;

namespace detail {

inline void note(FakeJournal* journal, FakeEvent event) {
    if (journal != nullptr) {
        journal->push_back(std::move(event));
    }
}

}  // namespace detail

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

// Reads through to `source`, noting each read in the journal.
class JournaledInput final : public menu::InputSource {
  public:
    JournaledInput(menu::InputSource& source, FakeJournal& journal)
        : source_(source), journal_(journal) {}

    std::size_t read(char* buffer, std::size_t capacity) override {
        detail::note(&journal_, {FakeEvent::Kind::InputRead, {}});
        return source_.read(buffer, capacity);
    }

  private:
    menu::InputSource& source_;
    FakeJournal& journal_;
};

class RecordingConsole final : public text::Console {
  public:
    explicit RecordingConsole(FakeJournal* journal = nullptr) : journal_(journal) {}

    void write(std::string_view text) override {
        shown += text;
        detail::note(journal_, {FakeEvent::Kind::Shown, std::string(text)});
    }
    void flush() override {
        flushedSize = shown.size();
        detail::note(journal_, {FakeEvent::Kind::Flushed, {}});
    }

    bool everythingFlushed() const { return flushedSize == shown.size(); }

    std::string shown;
    std::size_t flushedSize = 0;

  private:
    FakeJournal* journal_;
};

class RecordingLog final : public results_log::ResultsLog {
  public:
    explicit RecordingLog(FakeJournal* journal = nullptr) : journal_(journal) {}

    void appendText(std::string_view text) override {
        appended.emplace_back(text);
        detail::note(journal_, {FakeEvent::Kind::Recorded, std::string(text)});
    }

    std::string joined() const {
        std::string all;
        for (const std::string& text : appended) {
            all += text;
        }
        return all;
    }

    std::vector<std::string> appended;

  private:
    FakeJournal* journal_;
};

// Starts at a chosen second; each wait moves it on by one second at once. Remembers, for each
// wait, whether the console had shown everything by then.
class FakeClock final : public packs::Clock {
  public:
    FakeClock(std::int64_t start, const RecordingConsole& console, FakeJournal* journal = nullptr)
        : now_(start), console_(console), journal_(journal) {}

    std::int64_t secondsSinceEpoch() override {
        detail::note(journal_, {FakeEvent::Kind::ClockRead, {}, now_});
        return now_;
    }
    void waitOneSecond() override {
        flushedAtEachWait.push_back(console_.everythingFlushed());
        detail::note(journal_, {FakeEvent::Kind::Waited, {}});
        ++now_;
    }

    std::vector<bool> flushedAtEachWait;

  private:
    std::int64_t now_;
    const RecordingConsole& console_;
    FakeJournal* journal_;
};

}  // namespace karunemo::testing
