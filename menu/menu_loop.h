// The menu loop: the start marker, the banner, then one turn after another of counter, menu,
// choice and action, until the player ends the run.
#pragma once

#include <cstdint>

#include "menu/choice_reader.h"
#include "packs/pack_opener.h"
#include "results_log/results_log.h"
#include "text/console.h"

namespace karunemo::menu {

enum MenuChoice : std::int32_t {
    kEndChoice = 0,
    kInPreparationChoice = 5,
};

struct RunState {
    std::int32_t openedPackCount = 0;
};

// Runs the menu until the player chooses 0 or input ends, and returns the state it ended in. The
// end marker goes to the log only when a pack was opened.
RunState runMenu(ChoiceReader& choices, text::Console& console, results_log::ResultsLog& log,
                 packs::PackOpener& opener);

}  // namespace karunemo::menu
