// The results log as the file シールド開封結果.txt in the working directory: code page 932 text
// with CR LF line ends, opened, appended to and closed again for every text.
#pragma once

#include <string_view>

#include "results_log/results_log.h"
#include "text/console.h"

namespace karunemo::results_log {

class ResultsFile final : public ResultsLog {
  public:
    // A failed append is reported on `warnings`, which must outlive this object.
    explicit ResultsFile(text::Console& warnings) : warnings_(warnings) {}

    void appendText(std::string_view text) override;

  private:
    // A record that an editor saved again as UTF-16 gets the code page 932 texts all the same, and
    // the player is told so once a run: the first append that works looks at how the file starts.
    void warnIfSavedAsUtf16();

    text::Console& warnings_;
    // One warning for a run of failures: the next one is shown only after an append has worked.
    bool warnedSinceLastSuccess_ = false;
    bool formChecked_ = false;
};

}  // namespace karunemo::results_log
