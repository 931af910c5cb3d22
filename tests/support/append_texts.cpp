// Appends each of its arguments, code page 932 bytes, to the record in the working directory as
// karunemo appends its texts, with the same warnings on standard error: for tests of the append
// itself under faults, without the second that each pack of a whole run waits.
#include "results_log/results_file.h"
#include "text/console.h"

int main(int argc, char** argv) {
    using namespace karunemo;
    text::StandardConsole warnings(platform::StandardStream::Error);
    results_log::ResultsFile record(warnings);
    for (int index = 1; index < argc; ++index) {
        record.appendText(argv[index]);
    }
    return 0;
}
