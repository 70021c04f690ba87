// common/package/fuzz/MarkersFuzz.cpp: unpak.dat from any bytes.
#include "common/package/Markers.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace common::package;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The only promise checked: whenever the marker is reported, the bytes begin with
    // kNoUninstallerSignature; any other result only has to avoid crashing.
    if (ReadNoUninstallerMarker(bytes))
        fuzz::Check(bytes.starts_with(kNoUninstallerSignature), "the marker is the first line");
    return 0;
}
