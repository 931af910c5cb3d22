// The fuzz targets' check: a broken rule stops the run as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

// libFuzzer takes an abort as a finding and keeps the input that caused it.
#define KARUNEMO_FUZZ_CHECK(condition)                                                         \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
