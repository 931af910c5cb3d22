// The benchmark: start-up against a C floor, the cost of opening a pack, the cost of a large
// record, and a long batch of wrong choices, all measured in one run and printed as one table.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "measured_run.h"
#include "menu/menu_texts.h"
#include "packs/card_packs.h"
#include "packs/result_line.h"
#include "report_table.h"
#include "results_log/results_log.h"
#include "support/temporary_directory.h"
#include "text/line_ends.h"
#include "tool_figures.h"

namespace {

using namespace karunemo;
using namespace karunemo::bench;
namespace fs = std::filesystem;

// Taken off the wall time of each run that opens a pack, so that what remains is the program's own
// cost. The start-up runs pass 0 instead, as they open nothing.
constexpr double kOpeningWaitSeconds = 1.0;
// Holds for the instruction count and the peak memory alike, and is judged only for the first link
// choice.
constexpr double kStartupRatioGoal = 1.5;
constexpr double kOpeningOverheadGoalSeconds = 0.002;
constexpr double kOpeningCpuGoalSeconds = 0.005;
constexpr double kBatchGoalSeconds = 1.0;
constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

// How much work each section does. Both sets below are filled by position, so a field added or
// moved here must be added or moved there too.
struct Sizes {
    int startupRepetitions;
    int openingRepetitions;
    int appendingStartupRepetitions;
    std::uint64_t recordBytes;
    int invalidNumbers;
};

// With an odd number of runs the median is the figure of a real run: for 7 runs quantile() lands
// on position 0.5 * 6 = 3, the fourth smallest, and nothing is interpolated.
constexpr Sizes kFullSizes = {7, 7, 501, 1024 * kMebibyte, 100'000};
// Enough to run every path once, in seconds: for CI, which must not let the benchmark rot.
constexpr Sizes kQuickSizes = {1, 1, 5, kMebibyte, 1'000};

struct Options {
    bool quick = false;
    bool denseRecord = false;
};

// Each way to link the program, with a floor linked the same way as its peer: the link as built,
// and with KARUNEMO_BENCH_LINK_VARIANTS the others that were measured to choose it.
struct LinkChoice {
    std::string name;
    // Its file name also names the scratch directory of its runs, so choices whose programs share
    // a file name would share that directory.
    std::string program;
    std::string floor;
};

// The order matters: measureStartup() holds the first entry to the goal and shows the others only
// for comparison. The list is built once, and the reference stays valid until the program ends.
const std::vector<LinkChoice>& linkChoices() {
    static const std::vector<LinkChoice> choices = {
#include "link_choices.inc"
    };
    return choices;
}

// The value below which `fraction` of `values` lie, interpolated between neighbours.
double quantile(std::vector<double> values, double fraction) {
    // The vector is a copy, so sorting leaves the caller's order alone. It must hold at least one
    // value, or size() - 1 below wraps around.
    std::sort(values.begin(), values.end());
    // For 7 values and the fraction 0.25 this is 1.5, so the result lies halfway between the
    // second and third smallest.
    const double position = fraction * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(position);
    // Stays on the last value when there is no neighbour above, as with a single value or the
    // fraction 1.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double weight = position - static_cast<double>(below);
    return values[below] * (1 - weight) + values[above] * weight;
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

// The width of the middle half of the values as a share of their median, which makes it comparable
// to a ratio. One value alone gives 0.
double relativeInterquartileRange(const std::vector<double>& values) {
    return (quantile(values, 0.75) - quantile(values, 0.25)) / median(values);
}

std::string withThousands(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        // A comma goes in wherever a multiple of three digits is left. For 1234567 that is at
        // index 1 (6 left) and index 4 (3 left), giving 1,234,567. The index > 0 test keeps 123456
        // from starting with a comma.
        if (index > 0 && (digits.size() - index) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[index];
    }
    return grouped;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Three decimals show whole microseconds: 0.002 s becomes "2.000 ms".
std::string milliseconds(double seconds) {
    return fixed(seconds * 1e3, 3) + " ms";
}

std::string ratioText(double ratio) {
    return fixed(ratio, 2) + "x";
}

std::string verdict(bool met) {
    return met ? "yes" : "NO";
}

// Each measuring step makes its inputs in the scratch directory, runs the child processes and adds
// its rows to one table. A run that fails or does not do the expected work throws, so the table is
// complete only once run() has returned.
class Benchmark {
  public:
    // Keeps only the path: the directory itself belongs to the caller and must outlive this
    // object.
    Benchmark(Options options, fs::path scratch)
        : options_(options),
          sizes_(options.quick ? kQuickSizes : kFullSizes),
          scratch_(std::move(scratch)) {}

    // The section titles carry fixed numbers, 1 to 4, so the order of these calls is the order in
    // the table. The second call adds sections 2 and 3.
    void run() {
        measureStartup();
        measureOpeningAndRecord();
        measureBatch();
    }

    const ReportTable& table() const { return table_; }

  private:
    // The child opens this path after it has changed directory, so a relative scratch_ would be
    // looked up from the wrong place. Writing the same name again replaces the file, as happens
    // with zero.txt.
    fs::path inputFile(const std::string& name, std::string_view bytes) {
        const fs::path path = scratch_ / name;
        testing::writeFile(path, bytes);
        return path;
    }

    // An existing directory is returned as it is and not emptied. "fresh" is asked for twice,
    // which works because runWithAndWithoutRecord() removes the record itself before each
    // repetition.
    fs::path freshDirectory(const std::string& name) {
        const fs::path path = scratch_ / name;
        fs::create_directories(path);
        return path;
    }

    // The figure in the "met" column of a goal that holds only at full size.
    std::string sizedVerdict(bool met) const {
        // A quick run sends 1,000 numbers instead of 100,000, so staying below the limit would
        // prove nothing about the goal.
        return options_.quick ? "(quick run)" : verdict(met);
    }

    // For each link choice, checks that program and floor behave alike, counts the instructions of
    // one run of each, and takes the median peak memory of several. A measuring tool that is
    // missing turns its row into "n/a" and does not stop the benchmark.
    void measureStartup() {
        table_.addSection(
            "1. start-up to the menu, exit on \"0\"; peer: a C floor linked the "
            "same way (peak RSS: median of " +
            std::to_string(sizes_.startupRepetitions) + ")");
        const fs::path input = inputFile("zero.txt", "0\n");
        bool first = true;
        for (const LinkChoice& choice : linkChoices()) {
            const fs::path directory =
                freshDirectory("startup-" + fs::path(choice.program).filename().string());
            // Both run in the same directory on the same input, but each writes its own output
            // file, because checkSameBytes() compares the two afterwards.
            RunSetup program{{choice.program}, directory, input, directory / "program.out"};
            RunSetup floor{{choice.floor}, directory, input, directory / "floor.out"};
            checkSameBytes(program, floor);

            const auto programInstructions = countInstructions(program);
            const auto floorInstructions = countInstructions(floor);
            std::vector<double> programResident;
            std::vector<double> floorResident;
            for (int repetition = 0; repetition < sizes_.startupRepetitions; ++repetition) {
                const auto programKib = peakResidentKibibytes(program);
                const auto floorKib = peakResidentKibibytes(floor);
                // Figures are stored only in pairs, so both medians rest on the same number of
                // runs. If the tool is missing, the first pass ends the loop and the empty vectors
                // lead to the "n/a" row.
                if (!programKib || !floorKib) {
                    break;
                }
                programResident.push_back(static_cast<double>(*programKib));
                floorResident.push_back(static_cast<double>(*floorKib));
            }

            // Only the first choice gets a goal and a verdict; for the others both cells stay
            // empty.
            const std::string goal = first ? "<= " + fixed(kStartupRatioGoal, 1) + "x" : "";
            if (programInstructions && floorInstructions) {
                const double ratio = static_cast<double>(*programInstructions) /
                                     static_cast<double>(*floorInstructions);
                table_.addRow({"  instructions: " + choice.name,
                               withThousands(*programInstructions),
                               withThousands(*floorInstructions), ratioText(ratio), goal,
                               first ? verdict(ratio <= kStartupRatioGoal) : ""});
            } else {
                table_.addRow({"  instructions: " + choice.name, "n/a", "n/a", "", goal,
                               "valgrind is not installed"});
            }
            if (!programResident.empty()) {
                const double programKib = median(programResident);
                const double floorKib = median(floorResident);
                const double ratio = programKib / floorKib;
                table_.addRow({"  peak RSS: " + choice.name,
                               withThousands(static_cast<std::uint64_t>(programKib)) + " KiB",
                               withThousands(static_cast<std::uint64_t>(floorKib)) + " KiB",
                               ratioText(ratio), goal,
                               first ? verdict(ratio <= kStartupRatioGoal) : ""});
            } else {
                table_.addRow({"  peak RSS: " + choice.name, "n/a", "n/a", "", goal,
                               "/usr/bin/time is not installed"});
            }
            first = false;
        }
    }

    // The floor is only a floor if it shows what the program shows; this also warms the page
    // cache for both before anything is counted.
    void checkSameBytes(const RunSetup& program, const RunSetup& floor) {
        const RunFigures programRun = runMeasured(program);
        const RunFigures floorRun = runMeasured(floor);
        // A child ended by a signal reports -1 and so is refused here too.
        if (programRun.exitStatus != 0 || floorRun.exitStatus != 0) {
            throw std::runtime_error(program.command[0] + " or " + floor.command[0] +
                                     " did not exit with 0");
        }
        if (testing::readFile(program.standardOutput) != testing::readFile(floor.standardOutput)) {
            throw std::runtime_error(floor.command[0] + " does not show the bytes that " +
                                     program.command[0] + " shows");
        }
    }

    // Wall and CPU times of runs without a record and of runs with the large one, paired.
    struct PairedRuns {
        // Entries at the same index come from the same repetition, whichever of the two runs went
        // first.
        std::vector<double> freshWall, freshCpu, grownWall, grownCpu;
    };

    // Runs the program on `input` in a directory whose record is removed before every run, and in
    // the one that holds the large record; `waitSeconds` is taken off each wall time.
    PairedRuns runWithAndWithoutRecord(const fs::path& input, int repetitions, double waitSeconds) {
        const fs::path fresh = freshDirectory("fresh");
        const fs::path freshRecord = fresh / fs::path(results_log::kResultsFileNameOnDisk);
        PairedRuns runs;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            // A record that is not there, as before the first repetition, is no error for
            // fs::remove.
            fs::remove(freshRecord);
            // Alternating the order keeps a drift of the machine from favouring either side.
            const bool freshFirst = repetition % 2 == 0;
            const RunFigures first = runAppending(freshFirst ? fresh : grown_, input);
            const RunFigures second = runAppending(freshFirst ? grown_ : fresh, input);
            // Puts the two results back under their own names: in repetition 0 the fresh run came
            // first, in repetition 1 the grown one.
            const RunFigures& freshRun = freshFirst ? first : second;
            const RunFigures& grownRun = freshFirst ? second : first;
            // The wait comes off the wall time only, since a sleeping process uses next to no CPU
            // time.
            runs.freshWall.push_back(freshRun.wallSeconds - waitSeconds);
            runs.freshCpu.push_back(freshRun.cpuSeconds);
            runs.grownWall.push_back(grownRun.wallSeconds - waitSeconds);
            runs.grownCpu.push_back(grownRun.cpuSeconds);
        }
        return runs;
    }

    // Returns figures only for a run that exited with 0 and made the record longer, so that a run
    // which wrote nothing cannot pass for a fast one.
    RunFigures runAppending(const fs::path& directory, const fs::path& input) {
        const fs::path record = directory / fs::path(results_log::kResultsFileNameOnDisk);
        // A missing record counts as 0 bytes, so for a fresh run creating it with content is
        // enough to pass the check below.
        const std::uint64_t before = fs::exists(record) ? fs::file_size(record) : 0;
        const RunFigures figures = runMeasured({{KARUNEMO_PROGRAM}, directory, input});
        if (figures.exitStatus != 0) {
            throw std::runtime_error("the program exited with " +
                                     std::to_string(figures.exitStatus) + " on " +
                                     input.filename().string());
        }
        if (!fs::exists(record) || fs::file_size(record) <= before) {
            throw std::runtime_error("a run did not append to the record");
        }
        return figures;
    }

    // The file must exist already, because fs::resize_file does not create one;
    // measureOpeningAndRecord() writes it empty first.
    void createRecord(const fs::path& record) {
        if (!options_.denseRecord) {
            fs::resize_file(record, sizes_.recordBytes);  // a hole: no data blocks
            return;
        }
        // Lines as the record holds them, written through to the disk so that the write-back
        // does not run during the measured runs.
        const std::string line = text::withCrLf(packs::resultLine(packs::kPack2.slots[0], 1));
        std::string chunk;
        while (chunk.size() < kMebibyte) {
            chunk += line;
        }
        // Cut to exactly 1 MiB, which can break a line where two chunks meet. The total size comes
        // out exact all the same.
        chunk.resize(kMebibyte);
        std::ofstream file(record, std::ios::binary | std::ios::app);
        for (std::uint64_t written = 0; written < sizes_.recordBytes; written += chunk.size()) {
            // The last write is shortened to what is left, so the file ends at recordBytes even if
            // that is no multiple of the chunk.
            file.write(chunk.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(
                                         chunk.size(), sizes_.recordBytes - written)));
        }
        // Closing hands the stream's own buffer to the kernel; sync() could not write out bytes
        // that were still held in the process.
        file.close();
        sync();
    }

    // Two sets of paired runs feed both sections: section 2 shows the fresh half of the opening
    // runs, and section 3 sets the grown half of each set against its fresh half.
    void measureOpeningAndRecord() {
        // Must be set before runWithAndWithoutRecord(), which runs the program in this directory.
        // The record here is never reset, so it grows a little with each run.
        grown_ = freshDirectory("grown");
        const fs::path record = grown_ / fs::path(results_log::kResultsFileNameOnDisk);
        testing::writeFile(record, "");
        createRecord(record);

        // Opening a pack appends seven times: the start marker, five cards, the end marker. The
        // start-up alone appends once but needs no wait, so it can be run often enough to show a
        // difference far smaller than the noise of a run that sleeps.
        const PairedRuns opening = runWithAndWithoutRecord(
            inputFile("open-one.txt", "1\n0\n"), sizes_.openingRepetitions, kOpeningWaitSeconds);
        // Nothing is taken off here, because this input leaves the menu without opening a pack.
        const PairedRuns startup = runWithAndWithoutRecord(inputFile("zero.txt", "0\n"),
                                                           sizes_.appendingStartupRepetitions, 0);

        const std::string openingRuns = "median of " + std::to_string(sizes_.openingRepetitions);
        table_.addSection("2. opening one pack, \"1\\n0\\n\", no record yet (" + openingRuns + ")");
        const double overhead = median(opening.freshWall);
        const double cpu = median(opening.freshCpu);
        table_.addRow({"  wall time minus the 1 s wait", milliseconds(overhead), "", "",
                       "< " + milliseconds(kOpeningOverheadGoalSeconds),
                       verdict(overhead < kOpeningOverheadGoalSeconds)});
        table_.addRow({"  CPU time, user + system", milliseconds(cpu), "", "",
                       "< " + milliseconds(kOpeningCpuGoalSeconds),
                       verdict(cpu < kOpeningCpuGoalSeconds)});

        const std::string kind = options_.denseRecord ? "written out" : "sparse";
        table_.addSection("3. with a " + withThousands(sizes_.recordBytes / kMebibyte) +
                          " MiB record (" + kind + ") already there; peer: no record");
        const std::string startupRuns =
            ", median of " + std::to_string(sizes_.appendingStartupRepetitions);
        addNoiseRow("  opening one pack: wall time minus the wait, " + openingRuns,
                    opening.grownWall, opening.freshWall);
        addNoiseRow("  opening one pack: CPU time, " + openingRuns, opening.grownCpu,
                    opening.freshCpu);
        addNoiseRow("  start-up, exit on \"0\": wall time" + startupRuns, startup.grownWall,
                    startup.freshWall);
        addNoiseRow("  start-up, exit on \"0\": CPU time" + startupRuns, startup.grownCpu,
                    startup.freshCpu);
    }

    // "Within noise": the median is above the peer's by no more than the interquartile range of
    // the peer's runs, relative to their median. Faster is no fault: a run without a record has to
    // create it.
    void addNoiseRow(const std::string& figure, const std::vector<double>& measured,
                     const std::vector<double>& peer) {
        // If the peer's median is 1.00 ms and its interquartile range 0.05 ms, the noise is 0.05:
        // a measured median of 1.04 ms passes and one of 1.06 ms does not.
        const double ratio = median(measured) / median(peer);
        const double noise = relativeInterquartileRange(peer);
        // A single run has no spread, so its noise would be 0 and the slightest difference would
        // fail. It gets no verdict instead.
        const bool oneRun = peer.size() < 2;
        table_.addRow({figure, milliseconds(median(measured)), milliseconds(median(peer)),
                       ratioText(ratio),
                       oneRun ? "within noise" : "within noise, +-" + fixed(noise * 100, 0) + "%",
                       oneRun ? "(one run)" : verdict(ratio <= 1 + noise)});
    }

    // Sends all the wrong numbers to one run and counts the answers in its output, so the time is
    // reported only if every number was answered.
    void measureBatch() {
        // Numbers that are no menu choice, among them one past the 32-bit range.
        constexpr std::array<std::string_view, 5> kWrongChoices = {"6\n", "-1\n", "99\n", "+7\n",
                                                                   "4294967296\n"};
        std::string numbers;
        for (int index = 0; index < sizes_.invalidNumbers; ++index) {
            // Takes the choices in turn: 100,000 numbers are 20,000 rounds of the five.
            numbers += kWrongChoices[static_cast<std::size_t>(index) % kWrongChoices.size()];
        }
        const fs::path input = inputFile("wrong-choices.txt", numbers);
        const fs::path directory = freshDirectory("batch");
        const fs::path output = directory / "batch.out";
        const RunFigures figures = runMeasured({{KARUNEMO_PROGRAM}, directory, input, output});
        // The input holds no "0", so the program meets the end of its input here, and that too
        // must give status 0.
        if (figures.exitStatus != 0) {
            throw std::runtime_error("the batch run exited with " +
                                     std::to_string(figures.exitStatus));
        }
        const std::string shown = testing::readFile(output);
        std::size_t answers = 0;
        // The search goes on one byte past the last hit; starting at the hit itself would find it
        // again forever.
        for (std::size_t at = shown.find(menu::kChooseCorrectNumber); at != std::string::npos;
             at = shown.find(menu::kChooseCorrectNumber, at + 1)) {
            ++answers;
        }
        if (answers != static_cast<std::size_t>(sizes_.invalidNumbers)) {
            throw std::runtime_error("the batch run answered " + std::to_string(answers) + " of " +
                                     std::to_string(sizes_.invalidNumbers) + " wrong choices");
        }

        table_.addSection("4. " + withThousands(static_cast<std::uint64_t>(sizes_.invalidNumbers)) +
                          " wrong numbers on standard input, each answered with the menu again");
        // The goal text names the full size, and sizedVerdict() withholds the verdict in a quick
        // run.
        table_.addRow({"  wall time", milliseconds(figures.wallSeconds), "", "",
                       "< " + fixed(kBatchGoalSeconds, 0) + " s for 100,000",
                       sizedVerdict(figures.wallSeconds < kBatchGoalSeconds)});
        table_.addRow(
            {"  CPU time, user + system", milliseconds(figures.cpuSeconds), "", "", "", ""});
    }

    Options options_;
    Sizes sizes_;
    fs::path scratch_;
    // Where the large record lies.
    fs::path grown_;
    ReportTable table_;
};

// Takes the first "model name" line, since the file repeats it for each processor. If the file
// cannot be opened, the loop does not run and the result is "unknown".
std::string processorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            // Skips the colon and the space after it.
            return line.substr(line.find(':') + 2);
        }
    }
    return "unknown";
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    // The text says UTC, which holds only because std::gmtime is used and not std::localtime.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    return text;
}

}  // namespace

// Exits with 2 for an unknown option, 1 when a measurement fails and 0 otherwise. A missed goal
// shows only as "NO" in the table and does not change the exit status.
int main(int argumentCount, char** arguments) {
    Options options;
    for (int index = 1; index < argumentCount; ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "--quick") {
            options.quick = true;
        } else if (argument == "--dense-record") {
            options.denseRecord = true;
        } else {
            std::cerr << "usage: " << arguments[0] << " [--quick] [--dense-record]\n"
                      << "  --quick         small sizes and one run of each, to check that the\n"
                      << "                  benchmark works; the figures mean little\n"
                      << "  --dense-record  write every byte of the large record instead of\n"
                      << "                  leaving it a sparse file\n";
            return 2;
        }
    }

    try {
        // KARUNEMO_COMPILERS and KARUNEMO_FLAGS must be string literals, as they are joined to the
        // text around them. The flush shows the header before the long measurements begin.
        std::cout << "karunemo benchmark, " << today() << (options.quick ? ", quick run" : "")
                  << "\nprocessor: " << processorName() << " (" << sysconf(_SC_NPROCESSORS_ONLN)
                  << " online)\ncompilers: " KARUNEMO_COMPILERS "\nflags: " KARUNEMO_FLAGS "\n\n"
                  << std::flush;
        // Declared before the benchmark so that it is destroyed after it.
        const testing::TemporaryDirectory scratch;
        Benchmark benchmark(options, scratch.path());
        benchmark.run();
        // Nothing of the table is printed until all sections are done, so a failure leaves only
        // the header and the message on standard error.
        benchmark.table().print(std::cout);
        if (!options.denseRecord) {
            std::cout << "\nThe large record is a sparse file: its size is real, its blocks are "
                         "holes. Appending writes\nwhere the size says the file ends, and the "
                         "program never reads it; --dense-record writes\nevery byte instead.\n";
        }
        std::cout << "A run without a record creates it, which costs a little more than "
                     "appending to one.\n";
    } catch (const std::exception& failure) {
        std::cerr << "benchmark failed: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
