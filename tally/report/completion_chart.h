// The terminal chart of --chart: for one pack, the kinds owned (up) against the packs opened
// (across), the player's own steps over the expected curve and its 10-90 % band, then a key and a
// line that says where the player stands.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tally/stats/curve_figures.h"

namespace karunemo::tally {

// The narrowest chart drawn, whatever the terminal.
inline constexpr int kNarrowestChart = 40;

// The chart's width: the terminal's columns when standard output is one (`terminalColumns` not
// 0), else COLUMNS when it holds a number, else 80; never under kNarrowestChart.
int chartWidth(int terminalColumns, const char* columnsVariable);

// Appends `text`, in code page 932, cut to at most `columns` columns as a Japanese console counts
// them (a double-byte character two), never inside a character; where it is cut it ends in "…".
void appendFitted(std::string& out, std::string_view text, int columns);

// Appends `text`, in code page 932, as lines of at most `columns` columns, each with its line end.
void appendFolded(std::string& out, std::string_view text, int columns);

// Appends where the player stands, in code page 932, with its line end: the percentile and the
// words that go with it.
void appendStanding(std::string& out, const PackCurves& curves);

// Appends the chart's lines, in code page 932, each at most `width` columns: `title` (cut to
// fit), the plot, its axes, the key, the standing and, folded to fit, the `notes` on it. The
// completion curve must reach the player's packs.
void appendCompletionChart(std::string& out, std::string_view title, const PackCurves& curves,
                           int width, std::span<const std::string_view> notes = {});

}  // namespace karunemo::tally
