// common/package/fuzz/FuzzCheck.h: the promise check of the package reader fuzz targets; a broken promise
// aborts, so the fuzzer reports the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace common::package::fuzz {

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "package reader fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace common::package::fuzz
