// The terminal chart of --chart: for one pack, the kinds owned (up) against the packs opened
// (across), the player's own steps over the expected curve and its 10-90 % band, then a key and a
// line that says where the player stands.
#pragma once

#include <string>
#include <string_view>

#include "tally/stats/curve_figures.h"

namespace karunemo::tally {

// The narrowest chart drawn, whatever the terminal.
inline constexpr int kNarrowestChart = 40;

// The chart's width: the terminal's columns when standard output is one (`terminalColumns` not
// 0), else COLUMNS when it holds a number, else 80; never under kNarrowestChart.
int chartWidth(int terminalColumns, const char* columnsVariable);

// Appends the chart's lines, in code page 932, each at most `width` columns as a Japanese console
// counts them (a double-byte character two): `title` (cut to fit), the plot, its axes, the key
// and the standing. The completion curve must reach the player's packs.
void appendCompletionChart(std::string& out, std::string_view title, const PackCurves& curves,
                           int width);

}  // namespace karunemo::tally
