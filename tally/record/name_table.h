// A fixed table from result line to name id. The tally looks up every line of the record in it, so
// it is built once for lookups alone: open addressing over a hash of the line's length, first
// eight and last eight bytes, which tells the program's few hundred lines apart in constant time.
// The same three are kept for each name, so that a probe compares them before any bytes, and a
// line of up to sixteen bytes is known from them alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace karunemo::tally {

class NameTable {
  public:
    // `names` must be distinct and outlive the table; name id k is names[k].
    explicit NameTable(const std::vector<std::string_view>& names);

    std::optional<std::size_t> find(std::string_view line) const {
        const Key key = keyOf(line);
        for (std::size_t bucket = hashOf(key) & mask_;; bucket = (bucket + 1) & mask_) {
            const std::uint32_t held = buckets_[bucket];
            if (held == kEmpty) {
                return std::nullopt;
            }
            const Key& known = keys_[held - 1];
            if (known.head == key.head && known.tail == key.tail && known.size == key.size &&
                sameMiddle(names_[held - 1].data(), line.data(), line.size())) {
                return held - 1;
            }
        }
    }

  private:
    static constexpr std::uint32_t kEmpty = 0;

    // The first and the last eight bytes (overlapping in a shorter line, zero-padded in one of
    // fewer than eight) and the length.
    struct Key {
        std::uint64_t head;
        std::uint64_t tail;
        std::size_t size;
    };

    // Whether the bytes between the first and the last eight of two strings of `size` bytes, whose
    // first and last eight are the same, are the same too: eight at a time, the last eight-byte
    // step overlapping the tail, which costs less than a call for the few bytes there are.
    static bool sameMiddle(const char* known, const char* line, std::size_t size) {
        for (std::size_t at = sizeof(std::uint64_t); at + sizeof(std::uint64_t) < size;
             at += sizeof(std::uint64_t)) {
            std::uint64_t knownBytes = 0;
            std::uint64_t lineBytes = 0;
            std::memcpy(&knownBytes, known + at, sizeof knownBytes);
            std::memcpy(&lineBytes, line + at, sizeof lineBytes);
            if (knownBytes != lineBytes) {
                return false;
            }
        }
        return true;
    }

    static Key keyOf(std::string_view line) {
        Key key{0, 0, line.size()};
        if (line.size() >= sizeof key.head) {
            // Fixed-size copies, which compile to one load each.
            std::memcpy(&key.head, line.data(), sizeof key.head);
            std::memcpy(&key.tail, line.data() + line.size() - sizeof key.tail, sizeof key.tail);
        } else {
            std::memcpy(&key.head, line.data(), line.size());
            key.tail = key.head;
        }
        return key;
    }

    static std::uint64_t hashOf(const Key& key) {
        // Names that share a start (スロット５ = ..., 憑依装着－...) differ at the end or in
        // length; mixed so that every bit of the three reaches the low bits that choose the
        // bucket.
        std::uint64_t hash =
            key.head ^ ((key.tail << 31) | (key.tail >> 33)) ^ (key.size * 0x9E3779B97F4A7C15u);
        hash = (hash ^ (hash >> 33)) * 0xFF51AFD7ED558CCDu;
        return hash ^ (hash >> 29);
    }

    const std::vector<std::string_view>& names_;
    std::vector<Key> keys_;  // by name id
    // Name id plus one, or kEmpty; at most a quarter full, so that probes stay short.
    std::vector<std::uint32_t> buckets_;
    std::size_t mask_ = 0;
};

}  // namespace karunemo::tally
