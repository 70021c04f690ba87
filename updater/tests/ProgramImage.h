// updater/tests/ProgramImage.h: the smallest Windows program file our version reader walks: PE headers,
// one resource section and a version resource, after a first line of the test's choice.
#pragma once

#include "updater/ProgramVersion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace updater::testing {

inline void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
    if (bytes.size() < at + static_cast<std::size_t>(size))
        bytes.resize(at + static_cast<std::size_t>(size), '\0');
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// A program whose bytes begin with `head` (which must begin with "MZ" and be shorter than 60 bytes) and
/// whose resources hold one resource of `resourceType` (16 is the version) with this version.
inline std::string ProgramImage(std::string_view head, FileVersion version, std::uint32_t resourceType = 16) {
    constexpr std::size_t kPe = 0x80, kOptional = kPe + 24, kSections = kOptional + 240, kRaw = 0x200;
    constexpr std::uint32_t kRva = 0x1000;
    std::string bytes(head);
    bytes.resize(kRaw + 0x100, '\0');
    PutLittle(bytes, 0x3C, kPe, 4);
    PutLittle(bytes, kPe, 0x00004550, 4);            // "PE\0\0"
    PutLittle(bytes, kPe + 4, 0x8664, 2);            // x86-64
    PutLittle(bytes, kPe + 6, 1, 2);                 // one section
    PutLittle(bytes, kPe + 20, 240, 2);              // optional header size of PE32+
    PutLittle(bytes, kOptional, 0x20B, 2);           // PE32+
    PutLittle(bytes, kOptional + 108, 16, 4);        // data directories
    PutLittle(bytes, kOptional + 112 + 16, kRva, 4); // the resource directory
    PutLittle(bytes, kOptional + 112 + 20, 0x100, 4);
    bytes.replace(kSections, 5, ".rsrc");
    PutLittle(bytes, kSections + 8, 0x100, 4);
    PutLittle(bytes, kSections + 12, kRva, 4);
    PutLittle(bytes, kSections + 16, 0x100, 4);
    PutLittle(bytes, kSections + 20, kRaw, 4);
    // Type, name and language directories, one entry each, then the data entry.
    const std::uint32_t levels[3][2] = {{resourceType, 0x80000018}, {1, 0x80000030}, {0x419, 0x48}};
    for (std::size_t level = 0; level < 3; ++level) {
        const std::size_t directory = kRaw + level * 0x18;
        PutLittle(bytes, directory + 14, 1, 2);
        PutLittle(bytes, directory + 16, levels[level][0], 4);
        PutLittle(bytes, directory + 20, levels[level][1], 4);
    }
    PutLittle(bytes, kRaw + 0x48, kRva + 0x58, 4);
    PutLittle(bytes, kRaw + 0x4C, 92, 4);
    const std::size_t info = kRaw + 0x58;
    PutLittle(bytes, info, 92, 2);
    PutLittle(bytes, info + 2, 52, 2);
    const std::u16string_view key = u"VS_VERSION_INFO";
    for (std::size_t i = 0; i < key.size(); ++i)
        PutLittle(bytes, info + 6 + 2 * i, key[i], 2);
    PutLittle(bytes, info + 40, 0xFEEF04BD, 4);
    PutLittle(bytes, info + 44, 0x00010000, 4);
    PutLittle(bytes, info + 48, (std::uint32_t{version.parts[0]} << 16) | version.parts[1], 4);
    PutLittle(bytes, info + 52, (std::uint32_t{version.parts[2]} << 16) | version.parts[3], 4);
    return bytes;
}

} // namespace updater::testing
