#include "tally/report/completion_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tally/report/curve_reading.h"
#include "tally/report/number_format.h"
#include "tally/report/picture_texts.h"
#include "text/cp932_decoder.h"

namespace karunemo::tally {
namespace {

// Rows of the plot, from 0 kinds at the bottom to every kind at the top.
constexpr int kPlotRows = 11;
constexpr int kUnlabelledColumns = 80;
// The columns before the plot after the row labels: " |".
constexpr int kAxisColumns = 2;

int digitsOf(std::uint64_t number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

// `text` cut to at most `columns` columns, never inside a double-byte character; in code page 932
// a character's bytes are its columns.
std::string_view cutToColumns(std::string_view text, int columns) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = text::cp932CharacterLength(text, end);
        if (end + length > static_cast<std::size_t>(columns)) {
            break;
        }
        end += length;
    }
    return text.substr(0, end);
}

// The row that `kinds` falls in, nearest; the top row is for every kind, so that a set one short
// of complete never looks complete.
int rowOf(double kinds, int allKinds) {
    if (kinds >= allKinds) {
        return kPlotRows - 1;
    }
    return std::min(static_cast<int>(std::lround(kinds * (kPlotRows - 1) / allKinds)),
                    kPlotRows - 2);
}

}  // namespace

void appendFitted(std::string& out, std::string_view text, int columns) {
    if (static_cast<int>(text.size()) <= columns) {
        out += text;
        return;
    }
    out.append(cutToColumns(text, columns - static_cast<int>(kCutMark.size()))).append(kCutMark);
}

void appendFolded(std::string& out, std::string_view text, int columns) {
    while (!text.empty()) {
        std::string_view line = cutToColumns(text, columns);
        // A line too narrow for one character still takes it, so that the text comes to an end.
        if (line.empty()) {
            line = text.substr(0, text::cp932CharacterLength(text, 0));
        }
        // Broken after the last space or next to the last double-byte character, so that a number
        // or a word in letters stays whole where it can.
        if (line.size() < text.size()) {
            std::size_t lastBreak = 0;
            for (std::size_t at = 0; at < line.size();) {
                const std::size_t length = text::cp932CharacterLength(line, at);
                if (length == 2 && at != 0) {
                    lastBreak = at;
                }
                if (length == 2 || line[at] == ' ') {
                    lastBreak = at + length;
                }
                at += length;
            }
            if (text::cp932CharacterLength(text, line.size()) == 2) {
                lastBreak = line.size();
            }
            if (lastBreak != 0) {
                line = line.substr(0, lastBreak);
            }
        }
        text.remove_prefix(line.size());
        while (line.ends_with(' ')) {
            line.remove_suffix(1);
        }
        out.append(line).append("\n");
    }
}

void appendStanding(std::string& out, const PackCurves& curves) {
    const text::NumberFormat standing = curves.place == BandPlace::Above   ? kStandingAbove
                                        : curves.place == BandPlace::Below ? kStandingBelow
                                                                           : kStandingInside;
    text::appendFilled(out, standing, curves.percentile);
}

int chartWidth(int terminalColumns, const char* columnsVariable) {
    int width = kUnlabelledColumns;
    if (terminalColumns > 0) {
        width = terminalColumns;
    } else if (columnsVariable != nullptr) {
        char* end = nullptr;
        const long columns = std::strtol(columnsVariable, &end, 10);
        if (end != columnsVariable && *end == '\0' && columns > 0 && columns < 100'000) {
            width = static_cast<int>(columns);
        }
    }
    return std::max(width, kNarrowestChart);
}

void appendCompletionChart(std::string& out, std::string_view title, const PackCurves& curves,
                           int width, std::span<const std::string_view> notes) {
    const CompletionCurve& curve = curves.completion;
    const PlayerCurve& player = curves.player;
    appendFitted(out, title, width);
    out += '\n';
    const int labelWidth = digitsOf(static_cast<std::uint64_t>(curve.kinds));
    const int columns = width - labelWidth - kAxisColumns;
    const std::uint64_t lastPacks = std::max<std::uint64_t>(curve.lastPacks, 1);
    // The packs each column stands for, the first 0 and the last lastPacks.
    const auto packsAt = [&](int column) {
        return static_cast<std::uint64_t>(std::llround(
            static_cast<double>(column) * static_cast<double>(lastPacks) / (columns - 1)));
    };
    std::vector<std::string> rows(kPlotRows, std::string(static_cast<std::size_t>(columns), ' '));
    const auto mark = [&](int row, int column, char symbol) {
        rows[static_cast<std::size_t>(kPlotRows - 1 - row)][static_cast<std::size_t>(column)] =
            symbol;
    };
    // The player's steps end at the column nearest the player's packs, which shows where the
    // player stands even when a column spans many packs.
    const auto playerColumns = static_cast<int>(std::llround(
        static_cast<double>(player.packs) * (columns - 1) / static_cast<double>(lastPacks)));
    for (int column = 0; column < columns; ++column) {
        const std::uint64_t packs = packsAt(column);
        const CurvePoint& point = pointAfter(curve, packs);
        for (int row = rowOf(point.lowKinds, curve.kinds);
             row <= rowOf(point.highKinds, curve.kinds); ++row) {
            mark(row, column, kChartBand);
        }
        mark(rowOf(point.expectedKinds, curve.kinds), column, kChartExpected);
        if (column <= playerColumns) {
            const std::uint64_t playerPacks =
                column == playerColumns ? player.packs : std::min(packs, player.packs);
            mark(rowOf(kindsAfter(player, playerPacks), curve.kinds), column, kChartPlayer);
        }
    }
    for (int row = kPlotRows - 1; row >= 0; --row) {
        // Numbered at the top, the middle and the bottom.
        if (row % ((kPlotRows - 1) / 2) == 0) {
            appendRightAligned(out,
                               static_cast<std::uint64_t>(std::lround(
                                   static_cast<double>(row) * curve.kinds / (kPlotRows - 1))),
                               static_cast<std::size_t>(labelWidth));
        } else {
            out.append(static_cast<std::size_t>(labelWidth), ' ');
        }
        out.append(" |").append(rows[static_cast<std::size_t>(kPlotRows - 1 - row)]);
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        out += '\n';
    }
    out.append(static_cast<std::size_t>(labelWidth), ' ')
        .append(" +")
        .append(static_cast<std::size_t>(columns), '-')
        .append("\n");
    // 0 under the first column, the last count ending under the last, one between when it fits.
    std::string labels(static_cast<std::size_t>(labelWidth + kAxisColumns), ' ');
    labels += '0';
    const std::string last = std::to_string(lastPacks);
    const std::string middle = std::to_string(packsAt((columns - 1) / 2));
    const int middleStart =
        labelWidth + kAxisColumns + (columns - 1) / 2 - static_cast<int>(middle.size()) / 2;
    const int lastStart = width - static_cast<int>(last.size());
    if (middleStart > static_cast<int>(labels.size()) &&
        middleStart + static_cast<int>(middle.size()) < lastStart) {
        labels.append(static_cast<std::size_t>(middleStart) - labels.size(), ' ').append(middle);
    }
    if (lastStart > static_cast<int>(labels.size())) {
        labels.append(static_cast<std::size_t>(lastStart) - labels.size(), ' ').append(last);
    }
    out.append(labels).append("\n");
    out.append(cutToColumns(kChartKey, width)).append("\n");
    out.append(cutToColumns(kChartAxes, width)).append("\n");

    appendStanding(out, curves);
    for (std::string_view note : notes) {
        appendFolded(out, note, width);
    }
}

}  // namespace karunemo::tally
