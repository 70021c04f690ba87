// common/package/fuzz/CodePageFuzz.cpp: codepage.dat from any bytes; Setup and the uninstaller may only
// disagree where exactly one of them finds its marker.
#include "common/package/CodePage.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace common::package;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Language setup = ReadCodePageForSetup(bytes);
    const Language uninstaller = ReadCodePageForUninstaller(bytes);
    if (uninstaller == Language::English)
        fuzz::Check(setup == Language::English, "the English marker must be English for Setup too");
    if (setup == Language::Russian && !bytes.empty())
        fuzz::Check(uninstaller == Language::Russian,
                    "the Russian marker must be Russian for the uninstaller");
    return 0;
}
