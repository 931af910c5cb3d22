// karunemo: open card packs at the console and keep a record of every card drawn.
#include "menu/choice_reader.h"
#include "menu/input_source.h"
#include "menu/menu_loop.h"
#include "packs/clock.h"
#include "packs/pack_opener.h"
#include "platform/platform.h"
#include "results_log/results_file.h"
#include "text/console.h"

int main() {
    using namespace karunemo;
    text::StandardConsole console(platform::StandardStream::Output);
    text::StandardConsole warnings(platform::StandardStream::Error);
    results_log::ResultsFile log(warnings);
    packs::SystemClock clock;
    packs::PackOpener opener(console, log, clock);
    menu::StandardInput input;
    menu::ChoiceReader choices(input);

    menu::runMenu(choices, console, log, opener);
    return 0;
}
