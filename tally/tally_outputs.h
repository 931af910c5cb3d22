// karunemo-tally's outputs, each a runner over one pipe: the record, where it is read from, the
// streams and the clock. The option rows name the runner of the output they choose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "tally/record/pack_reader.h"
#include "tally/stats/cover_figures.h"
#include "tally/tally_options.h"
#include "tally/tally_program.h"

namespace karunemo::tally {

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
