// The one line that every text output opens with: what it covers.
#pragma once

#include <string>
#include <string_view>

#include "tally/report/time_text.h"
#include "tally/stats/cover_figures.h"

namespace karunemo::tally {

// 記録：NAME　全12回, 記録：NAME　3回目（2026-12-18 18:18:44 ～ 18:19:05 +09:00）,
// 記録：NAME　5回（…、 時刻の決まらない回 2回）, in code page 932, without its line end.
void appendCover(std::string& out, std::string_view shownName, const CoverFigures& cover,
                 const UtcOffsetAt& offsetAt);

// The cover and its line end, then, for a selection with no run, the line that says so.
std::string coverLines(std::string_view shownName, const CoverFigures& cover,
                       const UtcOffsetAt& offsetAt);

// Whether the selection has no run to show: a choice by time that chose none.
inline bool choosesNothing(const CoverFigures& cover) {
    return cover.runs == CoveredRuns::ByTime && cover.runsChosen == 0;
}

}  // namespace karunemo::tally
