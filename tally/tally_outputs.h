// karunemo-tally's outputs, each a runner over one pipe: the record, where it is read from, the
// streams and the clock. The option rows name the runner of the output they choose.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally/record/deck_list.h"
#include "tally/record/pack_reader.h"
#include "tally/report/dating_report.h"
#include "tally/stats/cover_figures.h"
#include "tally/tally_options.h"
#include "tally/tally_program.h"

namespace karunemo::tally {

// What the outputs of several records named on one command line share. The outputs of one record
// share nothing, and are what they were before several could be named.
struct SeveralRecords {
    // The CSVs' byte-order mark and header open the output once, before the first record's rows.
    bool csvHeaded = false;
    // Each record's line of the table that closes the audits, in the order read.
    std::vector<RecordAudit> audits;
    // The deck list, read once for every record: standard input cannot be read twice.
    std::optional<DeckList> deck;

    // A CSV's heading, where the rows of this record are the first of the records' to go out;
    // nothing after.
    std::string csvHeadingOnce(std::string heading) {
        if (csvHeaded) {
            return {};
        }
        csvHeaded = true;
        return heading;
    }
};

// What every output of one command line reads and is written to.
struct Pipe {
    const TallyOptions& options;
    const RecordReader& readRecord;
    const TallyStreams& streams;
    const TallyClock& clock;
    // What --version shows after the program's name.
    std::string_view version;
    std::u8string recordName;
    // The record's name as it is shown, in code page 932.
    std::string shownName;
    // Nothing when the command line names one record or none.
    SeveralRecords* several = nullptr;

    RecordPieces pieces() const {
        return [this](const std::function<void(std::string_view)>& consume) {
            return readRecord(recordName, consume);
        };
    }
    // The cover's lines, in the zone the times are shown in.
    std::string coverOf(const CoverFigures& cover) const;
};

// Each returns the program's exit status.
int showHelp(const Pipe& pipe);
int showVersion(const Pipe& pipe);
int writeReport(const Pipe& pipe);
int writeCounts(const Pipe& pipe);
int writeCsv(const Pipe& pipe);
int writePoolCsv(const Pipe& pipe);
int writePool(const Pipe& pipe);
int writeMissing(const Pipe& pipe);
int writeMissingCsv(const Pipe& pipe);
int drawChart(const Pipe& pipe);
int drawSvg(const Pipe& pipe);
int writeAudit(const Pipe& pipe);
int writeAuditCsv(const Pipe& pipe);
int writeDeck(const Pipe& pipe);
int writeDeckCsv(const Pipe& pipe);
int listRuns(const Pipe& pipe);

}  // namespace karunemo::tally
