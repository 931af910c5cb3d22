// The outputs of the collection: the report, --counts, the CSVs, the pool, --missing, --chart and
// --svg, each written from the figures of the runs chosen.
#include <string>

#include "tally/pipe_status.h"
#include "tally/record_selection.h"
#include "tally/report/collection_pictures.h"
#include "tally/report/cover_text.h"
#include "tally/report/missing_cards.h"
#include "tally/report/record_pool.h"
#include "tally/report/shown_text.h"
#include "tally/report/tally_csv.h"
#include "tally/report/tally_report.h"
#include "tally/report/tally_texts.h"
#include "tally/stats/collection.h"
#include "tally/tally_outputs.h"

namespace karunemo::tally {

namespace {

// `withCounts` turns the plain report into --counts: it adds the dated cover and the fairness
// figures and is handed on to reportText, while the completion odds are asked for in both.
int reportOf(const Pipe& pipe, bool withCounts) {
    return countSelection(
        pipe, {.datedCover = withCounts},
        [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const std::string coverLines = pipe.coverOf(cover);
            // When the cover chooses nothing, its lines stand alone and the other branch is not
            // evaluated, so no figures are computed.
            pipe.streams.output.write(
                choosesNothing(cover)
                    ? coverLines
                    : reportText(collectionFigures(
                                     tally, {.completionOdds = true, .fairness = withCounts}),
                                 coverLines, withCounts,
                                 pipe.options.allPacks ? PacksInFull::Every : PacksInFull::Opened));
        });
}

// The two CSVs differ in `rows` alone. No cover is written and an empty choice is not singled out,
// so the figures are written out whatever was chosen.
int csvOf(const Pipe& pipe, CsvRows rows) {
    const auto write = [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures&) {
        const CollectionFigures figures = collectionFigures(tally);
        if (pipe.several == nullptr) {
            pipe.streams.exactOutput.write(csvText(figures, rows));
            return;
        }
        // A table of several records takes its heading through pipe.several, and each record's
        // rows start with what csvRowStart makes of its name, so that rows of different records
        // can be told apart.
        pipe.streams.exactOutput.write(pipe.several->csvHeadingOnce(csvHeading(kCsvHeader, true)) +
                                       csvRows(figures, rows, csvRowStart(pipe.shownName)));
    };
    return countSelection(pipe, {}, write);
}

}  // namespace

int writeReport(const Pipe& pipe) {
    return reportOf(pipe, false);
}

int writeCounts(const Pipe& pipe) {
    return reportOf(pipe, true);
}

int writeCsv(const Pipe& pipe) {
    return csvOf(pipe, CsvRows::EveryCard);
}

int writePoolCsv(const Pipe& pipe) {
    return csvOf(pipe, CsvRows::CardsHeld);
}

// The pool's cover is a comment line, which a deck tool skips.
int writePool(const Pipe& pipe) {
    return countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            std::string out(kPoolComment);
            out += pipe.coverOf(cover);
            // An empty choice leaves the comment with the cover as the whole output; the figures
            // are computed past this test.
            if (!choosesNothing(cover)) {
                out += poolText(collectionFigures(tally));
            }
            pipe.streams.output.write(out);
        });
}

namespace {

// --missing: what the report lists as not held, under each pack opened; the cover a comment line
// as the pool's.
int missingOf(const Pipe& pipe, bool asCsv) {
    return countSelection(
        pipe, {}, [&](const RecordTally& tally, const PlayerCurves&, const CoverFigures& cover) {
            const CollectionFigures figures = collectionFigures(tally);
            // The CSV leaves here before the cover is looked at, so even an empty choice goes
            // through missingCsv, while the text below stops after its cover.
            if (asCsv) {
                pipe.streams.exactOutput.write(missingCsv(figures));
                return;
            }
            std::string out(kPoolComment);
            out += pipe.coverOf(cover);
            if (!choosesNothing(cover)) {
                out += missingText(figures);
            }
            pipe.streams.output.write(out);
        });
}

}  // namespace

int writeMissing(const Pipe& pipe) {
    return missingOf(pipe, false);
}

int writeMissingCsv(const Pipe& pipe) {
    return missingOf(pipe, true);
}

int drawChart(const Pipe& pipe) {
    // The curves asked for here are handed to collectionFigures below; the report and the CSVs do
    // not ask for them.
    return countSelection(
        pipe, {.curves = true, .datedCover = true},
        [&](const RecordTally& tally, const PlayerCurves& curves, const CoverFigures& cover) {
            if (choosesNothing(cover)) {
                pipe.streams.output.write(pipe.coverOf(cover));
                return;
            }
            std::string line;
            appendCover(line, pipe.shownName, cover, shownZone(pipe.options, pipe.clock));
            pipe.streams.output.write(chartText(
                collectionFigures(tally, {.curvesOfEveryPack = pipe.options.allPacks}, &curves),
                {line, cover}, pipe.streams.chartWidth));
        });
}

// Returns the usage error when the picture would replace the record, kFailure when the picture's
// file could not be written, and otherwise the status of the counting.
int drawSvg(const Pipe& pipe) {
    const TallyOptions& options = pipe.options;
    // The picture would take the record's place, and the record would be lost: under the same
    // name, or under another that leads to the same file.
    const bool toFile = options.pictureFile != u8"-";
    // The names are compared first, so sameFile is asked only when they differ: for a record
    // a.txt, the picture name a.txt is refused at once, and b.svg is refused if sameFile finds
    // that it leads there.
    if (toFile && (options.pictureFile == pipe.recordName ||
                   pipe.streams.sameFile(options.pictureFile, pipe.recordName))) {
        std::string message(kSvgOverRecord);
        appendShownArgument(message, options.pictureFile);
        return usageError(pipe.streams, message);
    }
    // The callback returns nothing, so it leaves the reason for a failed replacement here; empty
    // also covers the case where no replacement was tried.
    std::string failure;
    const int status = countSelection(
        pipe, {.curves = true, .datedCover = true},
        [&](const RecordTally& tally, const PlayerCurves& curves, const CoverFigures& cover) {
            // Unlike drawChart, this does not stop at an empty choice: svgText is handed the cover
            // and a picture is made all the same.
            std::string line;
            appendCover(line, pipe.shownName, cover, shownZone(options, pipe.clock));
            const std::string svg = svgText(
                collectionFigures(
                    tally,
                    {.fairness = true, .countRanges = true, .curvesOfEveryPack = options.allPacks},
                    &curves),
                {line, cover});
            if (options.pictureFile == u8"-") {
                pipe.streams.exactOutput.write(svg);
            } else {
                failure = pipe.streams.replaceFile(options.pictureFile, svg, pipe.recordName);
            }
        });
    if (failure.empty()) {
        // A picture written to a file shows nothing else: the player is told where it went.
        if (toFile && status == kSuccess) {
            std::string message(kSvgWritten);
            appendShownArgument(message, options.pictureFile);
            writeError(pipe.streams, message.append(kSvgWrittenEnd));
            pipe.streams.errors.flush();
        }
        return status;
    }
    // countSelection cannot see the failed replacement and may have returned kSuccess, so its
    // status is dropped for kFailure.
    std::string shownName;
    appendShownArgument(shownName, options.pictureFile);
    writeError(pipe.streams, shownName + std::string(kCannotWriteFile) + failure);
    pipe.streams.errors.flush();
    return kFailure;
}

}  // namespace karunemo::tally
