// The record room (tally/record/) reads a record: it cuts it into lines, knows each line, and
// frames the packs. It knows nothing of counting or of output.
//
// Turns a record's lines into what they say: a run starts, an end marker, a result line credited
// to one card, a pack read (its five lines together, or why it has fewer), an unknown line, a run
// ends. This is where packs are framed: karunemo writes a pack's five lines in a row, in slot
// order, so every fifth result line since the last marker opens a pack. Where two windows wrote
// at once and interleaved their lines, slot_framing.h frames the packs again by slot.
//
// The events go to a sink whose type is a template parameter, as the line splitter's lines do, so
// that the per-line path stays inline. A sink has these members:
//   onRunStart(const RunStart&)          a start marker
//   onEndMarker(const EndMarkerRead&)    an end marker, in a run or before the first one; which
//                                        run it ends, the RunEnds say
//   onResultLine(const ResultLineRead&)  every result line, before the pack it belongs to
//   onPackRead(const PackRead&)          after a pack's last line, or when it is cut short
//   onUnknownLine(const UnknownLineRead&)
//   onRunEnd(const RunEnd&)              at the next start marker, or at the end of the record
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "packs/pack_spec.h"
#include "tally/record/line_splitter.h"
#include "tally/record/record_line_decoding.h"
#include "tally/record/record_vocabulary.h"
#include "tally/record/utf16_record.h"

namespace karunemo::tally {

// Lines before the first start marker belong to no run: their run number is this.
inline constexpr std::uint64_t kBeforeFirstRun = 0;

// The form a known line was read in: as karunemo writes it, or as an editor saved it again.
enum class LineForm { Cp932, Utf8, Utf16 };

struct RunStart {
    std::uint64_t run;   // from 1
    std::uint64_t line;  // the line of the start marker
    LineForm form;
};

struct EndMarkerRead {
    std::uint64_t run;  // the run whose lines it stands among; kBeforeFirstRun before the first
    std::uint64_t line;
    LineForm form;
};

// One window writes at most one end marker, after its last pack; two windows open at once can
// leave the end marker of the one that started first among the lines of the run that the other
// started (results_log.h). So a run ended if an end marker of its own stands in it, or if it
// ended open and the next run's RunEnd says that it ended the run before.
struct RunEnd {
    std::uint64_t run;
    // An end marker of the run's own stood in it.
    bool endMarkerRead;
    // Without an end marker of its own when the next run started: its window may still have been
    // open then.
    bool endedOpen;
    // Another window wrote into the run at once: an end marker stands in it that its own window
    // cannot have written, a second one or one that more result lines follow.
    bool writtenAlongside;
    // The run before ended open, and that end marker was its window's.
    bool endsRunBefore;
};

struct ResultLineRead {
    std::uint64_t run;
    std::uint64_t line;
    std::size_t nameId;
    // The card the line is credited to, of all the cards its name stands for.
    std::size_t card;
    LineForm form;
};

struct UnknownLineRead {
    std::uint64_t run;
    const Line& line;
};

// Why a pack has fewer than five lines.
enum class PackCut {
    None,         // all five lines were read
    StartMarker,  // a new run started
    EndMarker,    // the run ended
    EndOfRecord,  // the record ended
};

// One result line of a pack: its number and the card it was credited to. Every card the line can
// be, in any pack and slot, is RecordVocabulary::cardsOfSameName(card) (クリッター stands in packs
// 3 and 4); the entries of a card that draw it are the card's entries (精神操作 is two entries of
// pack 4's slot 5).
struct PackLine {
    std::uint64_t number;
    std::size_t card;
};

// A pack's lines as read, in order. Line k is the pack's slot k when the record is as karunemo
// wrote it; a record edited by hand may hold a line of another pack or slot there, and `card`
// then says where it was credited.
struct PackRead {
    std::uint64_t run;
    std::uint64_t firstLine;  // the line number of its first line
    // Place in the catalogue of the pack its first line's card belongs to.
    std::size_t pack;
    std::array<PackLine, packs::kSlotsPerPack> lines;
    std::size_t lineCount;  // 1 to 5
    PackCut cut;

    std::span<const PackLine> readLines() const { return {lines.data(), lineCount}; }
};

class PackReader {
  public:
    // `vocabulary` must outlive the reader.
    explicit PackReader(const RecordVocabulary& vocabulary);

    template <typename Sink>
    void addLine(const Line& line, Sink& sink) {
        const DecodedLine decoded =
            line.cut ? DecodedLine{LineKind::Unknown} : decoder_->decode(line.text);
        // Nearly every line is a result line: here, in full.
        if (decoded.kind == LineKind::Result) {
            addResultLine(line.number, decoded, sink);
            return;
        }
        // Through a call that the compiler cannot see into, so that the rare lines' code stays out
        // of the per-line path and that path small enough to be inlined into the splitter's loop.
        addOtherLineOutOfLine(line, decoded, &sink,
                              [](PackReader& reader, const Line& other,
                                 const DecodedLine& otherDecoded, void* otherSink) {
                                  reader.addOtherLine(other, otherDecoded,
                                                      *static_cast<Sink*>(otherSink));
                              });
    }

    // The lines up to `line` came from a record saved as UTF-16 (Utf16Record), and were handed on
    // in UTF-8.
    void setLastUtf16Line(std::uint64_t line) { lastUtf16Line_ = line; }

    // After the last line: the pack cut short, if any, and the last run end.
    template <typename Sink>
    void finish(Sink& sink) {
        finishPack(PackCut::EndOfRecord, sink);
        if (run_ != kBeforeFirstRun) {
            sink.onRunEnd(runEnd(false));
        }
    }

  private:
    // Not a card: for a name that stands at more than one card, and before a run's first result
    // line.
    static constexpr std::size_t kNoSoleCard = static_cast<std::size_t>(-1);
    static constexpr std::size_t kNoCard = static_cast<std::size_t>(-1);

    template <typename Sink>
    void addResultLine(std::uint64_t number, const DecodedLine& decoded, Sink& sink) {
        const std::size_t sole = tables_->soleCard[decoded.nameId];
        const std::size_t card = sole != kNoSoleCard ? sole : creditedCard(decoded.nameId);
        sink.onResultLine(
            ResultLineRead{run_, number, decoded.nameId, card, formOf(number, decoded)});
        if (pack_.lineCount == 0) {
            pack_.run = run_;
            pack_.firstLine = number;
            pack_.pack = tables_->packOfCard[card];
        }
        pack_.lines[pack_.lineCount++] = {number, card};
        lastCard_ = card;
        if (pack_.lineCount == packs::kSlotsPerPack) {
            sink.onPackRead(pack_);
            pack_.lineCount = 0;
        }
    }

    using OtherLineHandler = void (*)(PackReader&, const Line&, const DecodedLine&, void*);
    void addOtherLineOutOfLine(const Line& line, const DecodedLine& decoded, void* sink,
                               OtherLineHandler handler);

    template <typename Sink>
    void addOtherLine(const Line& line, const DecodedLine& decoded, Sink& sink) {
        switch (decoded.kind) {
            case LineKind::Empty:
                // The empty line before each marker; it says nothing of its own.
                return;
            case LineKind::StartMarker:
                finishPack(PackCut::StartMarker, sink);
                runBeforeOpen_ = false;
                if (run_ != kBeforeFirstRun) {
                    const RunEnd end = runEnd(true);
                    runBeforeOpen_ = end.endedOpen;
                    sink.onRunEnd(end);
                }
                ++run_;
                endMarkersInRun_ = 0;
                linesAfterEndMarker_ = false;
                lastCard_ = kNoCard;
                sink.onRunStart(RunStart{run_, line.number, formOf(line.number, decoded)});
                return;
            case LineKind::EndMarker:
                finishPack(PackCut::EndMarker, sink);
                if (run_ != kBeforeFirstRun) {
                    linesAfterEndMarker_ = linesAfterEndMarker_ || resultLinesAfterEndMarker();
                    ++endMarkersInRun_;
                }
                lastCard_ = kNoCard;
                sink.onEndMarker(EndMarkerRead{run_, line.number, formOf(line.number, decoded)});
                return;
            case LineKind::Result:
            case LineKind::Unknown:
                sink.onUnknownLine(UnknownLineRead{run_, line});
                return;
        }
    }

    template <typename Sink>
    void finishPack(PackCut cut, Sink& sink) {
        if (pack_.lineCount != 0) {
            pack_.cut = cut;
            sink.onPackRead(pack_);
            pack_.lineCount = 0;
            pack_.cut = PackCut::None;
        }
    }

    // Whether result lines stand after the last end marker of the run, seen at the next marker or
    // at the record's end rather than at every result line.
    bool resultLinesAfterEndMarker() const { return endMarkersInRun_ != 0 && lastCard_ != kNoCard; }

    // The current run's end; `nextRunStarts` when a start marker ends it.
    RunEnd runEnd(bool nextRunStarts) const {
        const bool alongside =
            endMarkersInRun_ > 1 || linesAfterEndMarker_ || resultLinesAfterEndMarker();
        // Only the run before: two windows at once.
        const bool endsRunBefore = runBeforeOpen_ && alongside;
        const bool endMarkerRead = endMarkersInRun_ > (endsRunBefore ? 1u : 0u);
        return RunEnd{run_, endMarkerRead, nextRunStarts && !endMarkerRead, alongside,
                      endsRunBefore};
    }

    // For a name of more than one card; addResultLine takes the sole card of the others itself.
    std::size_t creditedCard(std::size_t nameId) const;

    LineForm formOf(std::uint64_t number, const DecodedLine& decoded) const {
        if (!decoded.utf8) {
            return LineForm::Cp932;
        }
        return number <= lastUtf16Line_ ? LineForm::Utf16 : LineForm::Utf8;
    }

    const RecordVocabulary& vocabulary_;
    // The catalogue's own, or one made for `vocabulary` and held apart, since its name table points
    // into it and a reader can be moved.
    std::unique_ptr<const RecordLineDecoder> ownDecoder_;
    const RecordLineDecoder* decoder_;
    // By name id, the one card of a name that stands once in the catalogue, else kNoSoleCard; and
    // by card, its pack: flat, for the line that every result line takes. The catalogue's are
    // built once, not for every reading.
    struct CardTables {
        std::vector<std::size_t> soleCard;
        std::vector<std::size_t> packOfCard;
    };
    static CardTables tablesOf(const RecordVocabulary& vocabulary);
    std::shared_ptr<const CardTables> ownTables_;
    const CardTables* tables_;
    std::uint64_t run_ = kBeforeFirstRun;
    // The current run's end markers, whether result lines stood after one that another followed,
    // and whether the run before ended open.
    std::uint64_t endMarkersInRun_ = 0;
    bool linesAfterEndMarker_ = false;
    bool runBeforeOpen_ = false;
    // The pack being read: its lines since the last marker or the last whole pack.
    PackRead pack_{};
    // The card of the last result line since the last marker, or kNoCard: whether result lines
    // stand since then.
    std::size_t lastCard_ = kNoCard;
    // The lines up to this one came from a record saved as UTF-16.
    std::uint64_t lastUtf16Line_ = 0;
};

// Hands a record to something that takes its bytes piece by piece, in order; returns an empty
// string when the whole record was handed over, otherwise why not.
using RecordPieces = std::function<std::string(const std::function<void(std::string_view)>&)>;

// Reads the record that `pieces` hands over, cut into lines, and hands its events to `sink`; the
// last ones only when the whole record was handed over. Returns what `pieces` returns.
template <typename Sink>
std::string readRecord(const RecordPieces& pieces, const RecordVocabulary& vocabulary, Sink& sink) {
    Utf16Record utf16;
    LineSplitter splitter;
    PackReader reader(vocabulary);
    const auto addLine = [&](const Line& line) { reader.addLine(line, sink); };
    bool inUtf16 = false;
    const auto addBytes = [&](std::string_view bytes, bool fromUtf16) {
        if (fromUtf16 && !inUtf16) {
            inUtf16 = true;
            reader.setLastUtf16Line(std::numeric_limits<std::uint64_t>::max());
        } else if (!fromUtf16 && inUtf16) {
            // What karunemo appended starts: a line begun in UTF-16 is the last one.
            inUtf16 = false;
            reader.setLastUtf16Line(splitter.linesHanded() + (splitter.lineBegun() ? 1 : 0));
        }
        splitter.feed(bytes, addLine);
    };
    std::string failure = pieces([&](std::string_view piece) { utf16.feed(piece, addBytes); });
    if (failure.empty()) {
        utf16.finish(addBytes);
        splitter.finish(addLine);
        reader.finish(sink);
    }
    return failure;
}

}  // namespace karunemo::tally
