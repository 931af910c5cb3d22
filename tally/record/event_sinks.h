// Several consumers of the pack reader's events, fed in one reading of the record: each event goes
// to each of them in turn, in the order they are given. A consumer takes only the events it has a
// member for, so that one that wants only the packs is a class of one member.
#pragma once

#include <string>
#include <tuple>

#include "tally/record/pack_reader.h"
#include "tally/record/slot_framing.h"

namespace karunemo::tally {

template <typename Sink>
concept TakesPacksFramedBySlot = requires(Sink& sink, const PackRead& framed) {
    sink.onPackFramedBySlot(framed);
};

template <typename... Sinks>
class EventSinks {
  public:
    // Each must outlive this object.
    explicit EventSinks(Sinks&... sinks) : sinks_(sinks...) {}

    void onRunStart(const RunStart& start) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onRunStart(start); }) {
                sink.onRunStart(start);
            }
        });
    }
    void onEndMarker(const EndMarkerRead& marker) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onEndMarker(marker); }) {
                sink.onEndMarker(marker);
            }
        });
    }
    void onResultLine(const ResultLineRead& read) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onResultLine(read); }) {
                sink.onResultLine(read);
            }
        });
    }
    void onPackRead(const PackRead& read) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onPackRead(read); }) {
                sink.onPackRead(read);
            }
        });
    }
    void onPackFramedBySlot(const PackRead& framed) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onPackFramedBySlot(framed); }) {
                sink.onPackFramedBySlot(framed);
            }
        });
    }
    void onUnknownLine(const UnknownLineRead& unknown) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onUnknownLine(unknown); }) {
                sink.onUnknownLine(unknown);
            }
        });
    }
    void onRunEnd(const RunEnd& end) {
        each([&](auto& sink) {
            if constexpr (requires { sink.onRunEnd(end); }) {
                sink.onRunEnd(end);
            }
        });
    }

    // Whether any of them takes the packs framed by slot, which cost a check of every pack.
    static constexpr bool kTakesPacksFramedBySlot = (TakesPacksFramedBySlot<Sinks> || ...);

  private:
    template <typename Each>
    void each(Each&& call) {
        std::apply([&](auto&... sinks) { (call(sinks), ...); }, sinks_);
    }

    std::tuple<Sinks&...> sinks_;
};

// Reads the record that `pieces` hands over into every sink of `sinks`, framing packs by slot when
// one of them takes them so. Returns what `pieces` returns.
template <typename... Sinks>
std::string readRecordInto(const RecordPieces& pieces, const RecordVocabulary& vocabulary,
                           EventSinks<Sinks...>& sinks) {
    if constexpr (EventSinks<Sinks...>::kTakesPacksFramedBySlot) {
        return readRecordFramedBySlot(pieces, vocabulary, sinks);
    } else {
        return readRecord(pieces, vocabulary, sinks);
    }
}

}  // namespace karunemo::tally
