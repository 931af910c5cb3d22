// --deck: a deck list checked against the pool of the runs chosen, as text or as CSV.
#include <string>

#include "platform/platform.h"
#include "results_log/record_reading.h"
#include "tally/pipe_status.h"
#include "tally/record/deck_list.h"
#include "tally/record_selection.h"
#include "tally/report/deck_report.h"
#include "tally/report/deck_texts.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/deck_check.h"
#include "tally/tally_outputs.h"
#include "text/number_text.h"

namespace karunemo::tally {
namespace {

// The deck list of --deck, from its file or from standard input; returns why it could not be read.
std::string readDeckList(const std::u8string& deckFile, DeckListReader& reader) {
    const auto feed = [&](std::string_view piece) { reader.feed(piece); };
    if (deckFile != u8"-") {
        return results_log::readRecordInPieces(deckFile, feed);
    }
    std::array<char, 64 * 1024> buffer;
    for (std::size_t read = 0;
         (read = platform::readStandardInput(buffer.data(), buffer.size())) != 0;) {
        feed({buffer.data(), read});
    }
    return {};
}

int checkDeckOf(const Pipe& pipe, const DeckList& list, bool asCsv);

// --deck, and --deck --csv: exit status 0 when every card of the list fits the pool, 1 when one
// is short or no pack holds it, 2 on any trouble, as --audit. The list is read before the record,
// so that a list that cannot be used is told at once; once for all the records named.
int deckOf(const Pipe& pipe, bool asCsv) {
    const TallyStreams& streams = pipe.streams;
    const DeckNames& names = DeckNames::ofCatalogue();
    if (pipe.several == nullptr || !pipe.several->deck) {
        DeckListReader reader(names);
        if (const std::string failure = readDeckList(pipe.options.deckFile, reader);
            !failure.empty()) {
            std::string shownDeck;
            appendShownArgument(shownDeck, pipe.options.deckFile);
            cannotRead(streams, shownDeck, failure);
            return kUsageError;
        }
        if (pipe.several != nullptr) {
            pipe.several->deck = reader.finish();
        } else {
            return checkDeckOf(pipe, reader.finish(), asCsv);
        }
    }
    return checkDeckOf(pipe, *pipe.several->deck, asCsv);
}

// The deck's lines against the selection's pool: exit status 0 when every card fits, 1 when not,
// 2 for a list with a wrong count or a record that cannot be read.
int checkDeckOf(const Pipe& pipe, const DeckList& list, bool asCsv) {
    const TallyStreams& streams = pipe.streams;
    const DeckNames& names = DeckNames::ofCatalogue();
    if (list.fault != DeckListFault::None) {
        std::string message;
        text::appendFilled(message,
                           list.fault == DeckListFault::CountWithoutName ? kDeckCountWithoutName
                                                                         : kDeckCountOutOfRange,
                           list.faultLine);
        return usageError(streams, message);
    }
    bool fits = true;
    const int status = countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const DeckFigures figures = checkDeck(list, names, tally);
            fits = figures.fits();
            if (asCsv) {
                streams.exactOutput.write(deckCsv(figures));
            } else {
                streams.output.write(pipe.coverOf(cover) + deckText(figures));
            }
        });
    if (status != kSuccess) {
        return kUsageError;
    }
    return fits ? kSuccess : kFailure;
}

}  // namespace

int writeDeck(const Pipe& pipe) {
    return deckOf(pipe, false);
}

int writeDeckCsv(const Pipe& pipe) {
    return deckOf(pipe, true);
}

}  // namespace karunemo::tally
