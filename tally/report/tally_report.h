// The report room (tally/report/) writes the outputs from the statistics room's figures: the
// texts, the report, the CSV, the pool, the runs list, the lines of the odds and of fairness, and
// the pictures (the terminal chart and the SVG).
//
// The report karunemo-tally shows: the runs and lines of the record, then for each pack opened the
// kinds owned, a bar of completion and the cards still missing, and on request the copies of every
// card beside the count its chance predicts; then a line for each pack not opened.
#pragma once

#include <string>
#include <string_view>

#include "tally/stats/collection_figures.h"

namespace karunemo::tally {

// Which packs the report shows in full: by default it leads with what was opened, and a pack never
// opened takes one line.
enum class PacksInFull { Opened, Every };

// The report in code page 932, under `cover`: its opening lines, in code page 932. The figures
// hold the odds of completion, and with `withCounts` each slot's fairness.
std::string reportText(const CollectionFigures& figures, std::string_view cover, bool withCounts,
                       PacksInFull inFull = PacksInFull::Opened);

}  // namespace karunemo::tally
