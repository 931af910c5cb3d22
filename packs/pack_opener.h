// Opening a pack: announce it, wait a second, reseed from the clock, and show and log one result
// line per slot.
#pragma once

#include <string_view>

#include "packs/clock.h"
#include "packs/draw_generator.h"
#include "packs/pack_spec.h"
#include "results_log/results_log.h"
#include "text/console.h"
#include "text/cp932_literal.h"

namespace karunemo::packs {

inline constexpr std::string_view kOpeningText = text::cp932<u8"開封中……\n\n">;

// Shows `text` on the console, then appends the same text to the log: a line is in the record only
// once it has been shown.
void emitResultLine(std::string_view text, text::Console& console, results_log::ResultsLog& log);

// Owns the draw generator for the whole run. The console, log and clock must outlive it.
class PackOpener {
  public:
    PackOpener(text::Console& console, results_log::ResultsLog& log, Clock& clock)
        : console_(console), log_(log), clock_(clock) {}

    // Returns once the fifth result line has been shown and logged. Counting the pack is the
    // caller's business.
    void openPack(const PackSpec& pack);

  private:
    text::Console& console_;
    results_log::ResultsLog& log_;
    Clock& clock_;
    DrawGenerator generator_;
};

}  // namespace karunemo::packs
