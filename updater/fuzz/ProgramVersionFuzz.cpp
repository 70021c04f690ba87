// updater/fuzz/ProgramVersionFuzz.cpp: the version reader on any bytes: a downloaded update is outside
// input. Beyond not crashing: the same bytes give the same answer.
#include "updater/ProgramVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (updater::ReadFileVersion(bytes) != updater::ReadFileVersion(bytes)) {
        std::fprintf(stderr, "program version fuzz: two answers for the same bytes\n");
        std::abort();
    }
    return 0;
}
