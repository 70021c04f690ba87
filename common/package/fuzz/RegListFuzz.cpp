// common/package/fuzz/RegListFuzz.cpp: reg.lst from any bytes; its entries write back to an equal list.
#include "common/package/RegList.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RegistryList read = ReadRegistryList(bytes);
    // The entries are written back with program-list lines off, so the name "x" is never used and
    // only the entries pass through the writer.
    const RegistryList again = ReadRegistryList(WriteRegistryList(read.entries, "x", false));
    // Whatever the input was, the written form must start with a recognised header followed by an
    // empty line.
    Check(again.hasHeader, "a written list has its header");
    // Each entry must come back unchanged and in order through regfile::Write and
    // ReadRegistryList.
    Check(again.entries == read.entries, "entries round trip");
    return 0;
}
