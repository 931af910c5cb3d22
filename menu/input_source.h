// Where the player's choices come from: standard input in the program, a byte string in tests.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace karunemo::menu {

class InputSource {
  public:
    virtual ~InputSource() = default;

    // Reads up to `capacity` bytes into `buffer`; returns how many, or 0 once input has ended.
    virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
};

class StandardInput final : public InputSource {
  public:
    std::size_t read(char* buffer, std::size_t capacity) override {
        return platform::readStandardInput(buffer, capacity);
    }
};

}  // namespace karunemo::menu
