/*
 * Gathers titles and rows in the order they are added and lays them out only when printed.
 * Printing goes over the lines twice, once to find each column's widest cell and once to write the
 * cells padded to those widths. Section titles do not widen a column, and a table without rows
 * still prints its heading.
 */
#include "report_table.h"

#include <algorithm>
#include <array>

namespace karunemo::bench {
namespace {

constexpr std::size_t kColumnCount = 6;
constexpr const char* kColumnGap = "  ";

// The order here is the order of the columns; printRow picks the right-aligned ones by position,
// so a change here needs one there.
std::array<std::string, kColumnCount> cellsOf(const TableRow& row) {
    return {row.figure, row.program, row.peer, row.ratio, row.goal, row.met};
}

}  // namespace

void ReportTable::addSection(std::string title) {
    lines_.push_back({true, std::move(title), {}});
}

void ReportTable::addRow(TableRow row) {
    lines_.push_back({false, {}, std::move(row)});
}

void ReportTable::print(std::ostream& out) const {
    const TableRow heading = {"figure", "karunemo", "peer", "ratio", "goal", "met"};
    std::array<std::size_t, kColumnCount> widths{};
    auto widen = [&widths](const TableRow& row) {
        const auto cells = cellsOf(row);
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            widths[column] = std::max(widths[column], cells[column].size());
        }
    };
    widen(heading);
    for (const Line& line : lines_) {
        if (!line.isSection) {
            widen(line.row);
        }
    }

    // The figure column is left-aligned text, the number columns right-aligned, goal and verdict
    // left-aligned again.
    auto printRow = [&](const TableRow& row) {
        const auto cells = cellsOf(row);
        std::string text;
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            // The subtraction cannot wrap, as every row printed was measured first.
            const std::string padding(widths[column] - cells[column].size(), ' ');
            const bool rightAligned = column >= 1 && column <= 3;
            if (column > 0) {
                text += kColumnGap;
            }
            text += rightAligned ? padding + cells[column] : cells[column] + padding;
        }
        // For a row of blanks only, npos + 1 is 0 and the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    printRow(heading);
    for (const Line& line : lines_) {
        if (line.isSection) {
            out << line.title << '\n';
        } else {
            printRow(line.row);
        }
    }
}

}  // namespace karunemo::bench
