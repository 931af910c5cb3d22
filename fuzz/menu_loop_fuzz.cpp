// Fuzzes the whole menu loop, fed from the fuzzer's bytes, with a console, log, clock and input
// that record what happens in one list of events. Every input must end the run; the log may get
// only whole texts of the program (the start marker first, each pack's five result lines, the end
// marker at most once, last, and only after a pack); a result line is recorded right after it has
// been shown and flushed, and none is shown without being recorded; the counter shows the packs
// opened; nothing is left unshown when the program waits or reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/piecewise_input.h"
#include "menu/choice_reader.h"
#include "menu/menu_loop.h"
#include "menu/menu_texts.h"
#include "packs/draw_generator.h"
#include "packs/pack_catalogue.h"
#include "packs/pack_opener.h"
#include "packs/result_line.h"
#include "results_log/results_log.h"
#include "support/fakes.h"
#include "support/result_lines.h"
#include "text/number_text.h"

namespace karunemo::fuzz {
namespace {

using Event = testing::Journal::Entry;
using Kind = testing::Journal::Event;
using Events = std::vector<Event>;

const packs::PackSpec* packAnnouncedBy(std::string_view text) {
    for (const packs::PackSpec* pack : packs::PackCatalogue::kPacks) {
        if (pack->announceLine == text) {
            return pack;
        }
    }
    return nullptr;
}

constexpr std::string_view kCounterStart = menu::kCounterFormat.textBeforeNumber();

// Walks the events of one run and checks each rule on the way. Returns the packs opened.
std::int32_t checkRun(const Events& events) {
    std::size_t at = 0;
    auto expect = [&](Kind kind) -> const Event& {
        KARUNEMO_FUZZ_CHECK(at < events.size() && events[at].event == kind);
        return events[at++];
    };

    KARUNEMO_FUZZ_CHECK(expect(Kind::Recorded).text == results_log::kStartMarker);
    std::int32_t packsOpened = 0;
    bool flushedSinceShown = true;
    bool ended = false;
    while (at < events.size()) {
        const Event& event = events[at];
        // After the end marker only the last flush.
        KARUNEMO_FUZZ_CHECK(!ended || event.event == Kind::Flushed);
        switch (event.event) {
            case Kind::Shown: {
                ++at;
                flushedSinceShown = false;
                KARUNEMO_FUZZ_CHECK(!testing::isResultLineOfAnyPack(event.text));
                if (event.text.starts_with(kCounterStart)) {
                    KARUNEMO_FUZZ_CHECK(event.text ==
                                        text::NumberText(menu::kCounterFormat, packsOpened).view());
                }
                const packs::PackSpec* pack = packAnnouncedBy(event.text);
                if (pack == nullptr) {
                    break;
                }
                // A pack: the opening text, flushed before the wait; the clock read after it;
                // then each slot's line shown, flushed and recorded, drawn from that reading.
                KARUNEMO_FUZZ_CHECK(expect(Kind::Shown).text == packs::kOpeningText);
                expect(Kind::Flushed);
                expect(Kind::Waited);
                packs::DrawGenerator generator;
                generator.reseed(static_cast<std::uint32_t>(expect(Kind::ClockRead).seconds));
                for (const packs::SlotSpec& slot : pack->slots) {
                    const std::string line =
                        packs::resultLine(slot, generator.drawIndex(slot.size()));
                    KARUNEMO_FUZZ_CHECK(expect(Kind::Shown).text == line);
                    expect(Kind::Flushed);
                    KARUNEMO_FUZZ_CHECK(expect(Kind::Recorded).text == line);
                }
                ++packsOpened;
                flushedSinceShown = true;
                break;
            }
            case Kind::Flushed:
                ++at;
                flushedSinceShown = true;
                break;
            case Kind::InputRead:
                ++at;
                KARUNEMO_FUZZ_CHECK(flushedSinceShown);
                break;
            case Kind::Recorded:
                ++at;
                KARUNEMO_FUZZ_CHECK(event.text == results_log::kEndMarker && packsOpened > 0);
                ended = true;
                break;
            case Kind::Waited:
            case Kind::ClockRead:
                KARUNEMO_FUZZ_CHECK(!"a wait or a clock reading outside a pack");
        }
    }
    // Every way out ends with everything shown, and with the end marker once a pack was opened.
    KARUNEMO_FUZZ_CHECK(flushedSinceShown);
    KARUNEMO_FUZZ_CHECK(ended == (packsOpened > 0));
    return packsOpened;
}

}  // namespace
}  // namespace karunemo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace karunemo;
    testing::Journal journal;
    testing::RecordingConsole console;
    console.journal = &journal;
    testing::RecordingLog log;
    log.journal = &journal;
    testing::FakeClock clock(1'700'000'000, console);
    clock.journal = &journal;
    fuzz::PiecewiseInput pieces(std::string_view(reinterpret_cast<const char*>(data), size), 16, 7);
    testing::FlushCheckedInput input(pieces, console);
    input.journal = &journal;
    packs::PackOpener opener(console, log, clock);
    menu::ChoiceReader choices(input);

    const menu::RunState state = menu::runMenu(choices, console, log, opener);
    const std::int32_t packsOpened = fuzz::checkRun(journal.entries);
    KARUNEMO_FUZZ_CHECK(state.openedPackCount == packsOpened);
    KARUNEMO_FUZZ_CHECK(static_cast<std::size_t>(packsOpened) <= size);
    return 0;
}
