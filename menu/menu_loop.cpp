/*
 * Runs the menu from start marker to end: each turn prints the counter and menu, reads one choice,
 * then opens a pack, prints a message or ends the run. The count of opened packs in runMenu's
 * RunState feeds both the counter and the decision whether the log gets its end marker. In the
 * program, main gives the opener the same console and log, so result lines land between the two
 * markers.
 */
#include "menu/menu_loop.h"

#include "menu/menu_entries.h"
#include "menu/menu_texts.h"
#include "packs/pack_catalogue.h"
#include "text/number_text.h"

namespace karunemo::menu {
namespace {

void showMenu(const RunState& state, text::Console& console) {
    console.write(text::NumberText(kCounterFormat, state.openedPackCount).view());
    console.write(kChoosePackPrompt);
    // Built on the first turn and reused, which holds because the catalogue and texts are
    // compile-time constants.
    static const std::string entries = menuEntries();
    console.write(entries);
}

void endRun(const RunState& state, text::Console& console, results_log::ResultsLog& log) {
    if (state.openedPackCount != 0) {
        log.appendText(results_log::kEndMarker);
    }
    console.flush();
}

}  // namespace

RunState runMenu(ChoiceReader& choices, text::Console& console, results_log::ResultsLog& log,
                 packs::PackOpener& opener) {
    log.appendText(results_log::kStartMarker);
    console.write(kDescriptionHeading);
    console.write(kTitle);

    RunState state;
    for (;;) {
        showMenu(state, console);
        // Sent out before next() reads input, so that the player sees the menu first.
        console.flush();
        const Choice choice = choices.next();

        // The end of input ends the run as choice 0 does: nothing more can be chosen.
        if (choice.kind == Choice::Kind::EndOfInput ||
            (choice.kind == Choice::Kind::Number && choice.number == kEndChoice)) {
            endRun(state, console, log);
            return state;
        }
        if (choice.kind == Choice::Kind::NotANumber) {
            console.write(kChooseCorrectNumber);
            continue;
        }
        if (const packs::PackSpec* pack = packs::PackCatalogue::find(choice.number)) {
            opener.openPack(*pack);
            // Counted only once openPack has returned; the next turn's counter then includes it.
            ++state.openedPackCount;
        } else if (choice.number == kInPreparationChoice) {
            console.write(kInPreparationTitle);
            console.write(kStillInPreparation);
        } else {
            console.write(kChooseCorrectNumber);
        }
    }
}

}  // namespace karunemo::menu
