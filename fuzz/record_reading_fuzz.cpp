// Fuzzes the reading of a record, without the odds that the whole report computes, so that it runs
// many thousand inputs a second: the first byte chooses how the record is cut into pieces, the
// second a run to select (counted back from the latest when its top bit is set), the rest is the
// record. The lines, their decoding and the packs read must not depend on where the pieces are
// cut; the pack reader's events must come in order and add up, run by run and card by card, each
// end marker ending one run at most; a run counted back must be counted as its number counts it;
// and no control byte may reach the unknown lines as the report shows them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/shown_text_check.h"
#include "packs/pack_spec.h"
#include "support/pieces.h"
#include "tally/record/pack_reader.h"
#include "tally/record/record_vocabulary.h"
#include "tally/report/shown_text.h"
#include "tally/stats/record_tally.h"

namespace karunemo::fuzz {
namespace {

using tally::RecordTally;
using tally::RecordVocabulary;

// `record` handed over in pieces of 1 to 64 bytes in a pattern that `pieceSeed` chooses, or of 64
// bytes each when it is 0.
auto recordInPieces(std::string_view record, unsigned pieceSeed) {
    return testing::piecesOf(record, testing::PieceSizes(64, pieceSeed));
}

// `record` in one piece.
auto recordWhole(std::string_view record) {
    return testing::piecesOf(record, std::max<std::size_t>(record.size(), 1));
}

// Hands the pack reader's events on to a tally, and to a second one when there is one, checking
// that they come in order.
class CheckedSink {
  public:
    CheckedSink(RecordTally& tally, RecordTally* second) : tally_(tally), second_(second) {}

    void onRunStart(const tally::RunStart& start) {
        KARUNEMO_FUZZ_CHECK(start.run == run_ + 1 && !runOpen_);
        run_ = start.run;
        runOpen_ = true;
        endMarkersInRun_ = 0;
        nextLine(start.line);
        tally_.onRunStart(start);
        if (second_ != nullptr) {
            second_->onRunStart(start);
        }
    }
    void onEndMarker(const tally::EndMarkerRead& marker) {
        KARUNEMO_FUZZ_CHECK(marker.run == run_ && pendingLines_ == 0);
        nextLine(marker.line);
        endMarkersInRun_ += marker.run != tally::kBeforeFirstRun ? 1 : 0;
        tally_.onEndMarker(marker);
        if (second_ != nullptr) {
            second_->onEndMarker(marker);
        }
    }
    void onResultLine(const tally::ResultLineRead& read) {
        KARUNEMO_FUZZ_CHECK(read.run == run_ && pendingLines_ < packs::kSlotsPerPack);
        const RecordVocabulary& vocabulary = tally_.vocabulary();
        KARUNEMO_FUZZ_CHECK(vocabulary.cards()[read.card].nameId == read.nameId);
        nextLine(read.line);
        pending_[pendingLines_] = {read.line, read.card};
        ++pendingLines_;
        ++resultLines_;
        tally_.onResultLine(read);
        if (second_ != nullptr) {
            second_->onResultLine(read);
        }
    }
    void onPackRead(const tally::PackRead& read) {
        KARUNEMO_FUZZ_CHECK(read.run == run_ && read.lineCount == pendingLines_);
        KARUNEMO_FUZZ_CHECK((read.lineCount == packs::kSlotsPerPack) ==
                            (read.cut == tally::PackCut::None));
        KARUNEMO_FUZZ_CHECK(read.firstLine == read.lines[0].number);
        const RecordVocabulary& vocabulary = tally_.vocabulary();
        KARUNEMO_FUZZ_CHECK(vocabulary.cards()[read.lines[0].card].pack == read.pack);
        // Its lines are the result lines handed on since the last pack, as they were credited.
        for (std::size_t index = 0; index < read.lineCount; ++index) {
            KARUNEMO_FUZZ_CHECK(read.lines[index].number == pending_[index].number);
            KARUNEMO_FUZZ_CHECK(read.lines[index].card == pending_[index].card);
        }
        pendingLines_ = 0;
        linesInPacks_ += read.lineCount;
        tally_.onPackRead(read);
        if (second_ != nullptr) {
            second_->onPackRead(read);
        }
    }
    void onUnknownLine(const tally::UnknownLineRead& unknown) {
        KARUNEMO_FUZZ_CHECK(unknown.run == run_);
        nextLine(unknown.line.number);
        tally_.onUnknownLine(unknown);
        if (second_ != nullptr) {
            second_->onUnknownLine(unknown);
        }
    }
    void onRunEnd(const tally::RunEnd& end) {
        KARUNEMO_FUZZ_CHECK(end.run == run_ && runOpen_ && pendingLines_ == 0);
        // Each end marker ends one run at most: this one, or the run before when that ended open.
        KARUNEMO_FUZZ_CHECK(!(end.endMarkerRead && end.endedOpen));
        KARUNEMO_FUZZ_CHECK(!end.endsRunBefore || runBeforeEndedOpen_);
        KARUNEMO_FUZZ_CHECK((end.endMarkerRead ? 1u : 0u) + (end.endsRunBefore ? 1u : 0u) <=
                            endMarkersInRun_);
        runBeforeEndedOpen_ = end.endedOpen;
        runOpen_ = false;
        tally_.onRunEnd(end);
        if (second_ != nullptr) {
            second_->onRunEnd(end);
        }
    }

    // Once the record is read: every result line stood in one pack read.
    void checkFinished() const {
        KARUNEMO_FUZZ_CHECK(!runOpen_ && pendingLines_ == 0);
        KARUNEMO_FUZZ_CHECK(linesInPacks_ == resultLines_);
    }

  private:
    void nextLine(std::uint64_t line) {
        KARUNEMO_FUZZ_CHECK(line > lastLine_);
        lastLine_ = line;
    }

    RecordTally& tally_;
    RecordTally* second_;
    std::uint64_t run_ = tally::kBeforeFirstRun;
    bool runOpen_ = false;
    std::uint64_t endMarkersInRun_ = 0;
    bool runBeforeEndedOpen_ = false;
    std::uint64_t lastLine_ = 0;
    // The result lines of the pack being read.
    std::array<tally::PackLine, packs::kSlotsPerPack> pending_{};
    std::size_t pendingLines_ = 0;
    std::uint64_t resultLines_ = 0;
    std::uint64_t linesInPacks_ = 0;
};

// Whether two tallies counted the same, figure by figure and card by card.
bool countedAlike(const RecordTally& one, const RecordTally& other) {
    const auto figures = [](const RecordTally& tally) {
        return std::array{tally.runsInRecord(),     tally.runsStarted(),         tally.runsEnded(),
                          tally.resultLines(),      tally.utf8Lines(),           tally.utf16Lines(),
                          tally.unknownLineCount(), tally.selectedRunStartLine()};
    };
    if (figures(one) != figures(other) ||
        one.unknownLines().size() != other.unknownLines().size()) {
        return false;
    }
    for (std::size_t index = 0; index < one.unknownLines().size(); ++index) {
        const tally::UnknownLine& line = one.unknownLines()[index];
        const tally::UnknownLine& otherLine = other.unknownLines()[index];
        if (line.number != otherLine.number || line.text != otherLine.text ||
            line.cut != otherLine.cut) {
            return false;
        }
    }
    for (std::size_t card = 0; card < one.vocabulary().cards().size(); ++card) {
        if (one.copiesOfCard(card) != other.copiesOfCard(card)) {
            return false;
        }
    }
    return true;
}

void checkCountsAddUp(const RecordTally& tally, std::uint64_t inRuns) {
    const RecordVocabulary& vocabulary = tally.vocabulary();
    std::uint64_t byCard = 0;
    for (std::size_t card = 0; card < vocabulary.cards().size(); ++card) {
        byCard += tally.copiesOfCard(card);
    }
    std::uint64_t byName = 0;
    for (std::size_t name = 0; name < vocabulary.nameCount(); ++name) {
        byName += tally.copiesOfName(name);
    }
    KARUNEMO_FUZZ_CHECK(byCard == tally.resultLines());
    KARUNEMO_FUZZ_CHECK(byName == tally.resultLines());
    KARUNEMO_FUZZ_CHECK(tally.runsStarted() == tally.runsInRecord());
    // The lines before the first run hold the rest of the result lines.
    KARUNEMO_FUZZ_CHECK(inRuns <= tally.resultLines());
    KARUNEMO_FUZZ_CHECK(tally.resultLines() - inRuns <= tally.linesBeforeFirstRun());
}

}  // namespace
}  // namespace karunemo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace karunemo;
    if (size < 2) {
        return 0;
    }
    const unsigned pieceSeed = data[0];
    const unsigned run = data[1];
    const std::string_view record(reinterpret_cast<const char*>(data + 2), size - 2);
    const tally::RecordVocabulary& vocabulary = tally::RecordVocabulary::ofCatalogue();

    // The whole record in pieces, its events checked; and the run chosen.
    tally::RecordTally whole(vocabulary);
    std::uint64_t inRuns = 0;
    std::uint64_t packsOpened = 0;
    whole.keepRunFacts();
    const std::optional<tally::RunChoice> choice =
        run == 0 ? std::nullopt : std::optional<tally::RunChoice>({run & 0x7Fu, (run & 0x80) != 0});
    tally::RecordTally chosen(vocabulary, choice);
    fuzz::CheckedSink sink(whole, choice ? &chosen : nullptr);
    KARUNEMO_FUZZ_CHECK(
        tally::readRecord(fuzz::recordInPieces(record, pieceSeed), vocabulary, sink).empty());
    whole.onRecordEnd();
    chosen.onRecordEnd();
    sink.checkFinished();
    // The runs with result lines, which a run counted back from the latest is counted among.
    std::vector<std::uint64_t> runsWithLines;
    for (const tally::RunSummary& summary : whole.runFacts().withLines) {
        KARUNEMO_FUZZ_CHECK(runsWithLines.empty() || summary.number > runsWithLines.back());
        KARUNEMO_FUZZ_CHECK(summary.number >= 1 && summary.number <= whole.runsInRecord());
        KARUNEMO_FUZZ_CHECK(summary.ended == whole.runFacts().ended[summary.number - 1]);
        runsWithLines.push_back(summary.number);
        inRuns += summary.resultLines;
        for (std::uint64_t packs : summary.packsOpened) {
            packsOpened += packs;
        }
        KARUNEMO_FUZZ_CHECK(packsOpened * packs::kSlotsPerPack >= inRuns);
    }
    fuzz::checkCountsAddUp(whole, inRuns);
    const std::vector<bool>& ended = whole.runFacts().ended;
    KARUNEMO_FUZZ_CHECK(ended.size() == whole.runsInRecord() &&
                        static_cast<std::uint64_t>(std::ranges::count(ended, true)) ==
                            whole.runsEnded());
    // The unknown lines that the report shows.
    std::string shown;
    for (const tally::UnknownLine& line : whole.unknownLines()) {
        tally::appendShownLine(shown, line.text, line.cut);
    }
    fuzz::checkShownText(shown);

    // Read in one piece, the record says the same; and the run chosen, counted back from the
    // latest or not, is the run of its number.
    std::optional<tally::RunChoice> numbered;
    if (choice) {
        std::optional<std::uint64_t> number;
        if (!choice->fromLatest) {
            number = tally::resolveRunChoice(*choice, whole.runsInRecord());
        } else if (choice->number != 0 && choice->number <= runsWithLines.size()) {
            number = runsWithLines[runsWithLines.size() - choice->number];
        }
        KARUNEMO_FUZZ_CHECK(chosen.selectedRunFound() == number.has_value());
        if (!number) {
            return 0;
        }
        KARUNEMO_FUZZ_CHECK(chosen.selectedRun() == number);
        numbered = tally::RunChoice{*number, false};
    }
    tally::RecordTally inOnePiece(vocabulary, numbered);
    KARUNEMO_FUZZ_CHECK(tally::tallyRecord(fuzz::recordWhole(record), inOnePiece).empty());
    KARUNEMO_FUZZ_CHECK(fuzz::countedAlike(inOnePiece, choice ? chosen : whole));
    return 0;
}
