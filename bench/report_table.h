// The benchmark's one table: sections of rows, each row a figure of the program beside its peer,
// printed as aligned plain-text columns.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace karunemo::bench {

struct TableRow {
    std::string figure;
    std::string program;
    std::string peer;
    std::string ratio;
    std::string goal;
    std::string met;
};

class ReportTable {
  public:
    void addSection(std::string title);
    void addRow(TableRow row);
    void print(std::ostream& out) const;

  private:
    struct Line {
        bool isSection = false;
        std::string title;
        TableRow row;
    };
    std::vector<Line> lines_;
};

}  // namespace karunemo::bench
