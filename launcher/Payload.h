// launcher/Payload.h: the package that follows the launcher in its own file: where it lies, and whether it
// is whole (its SHA-256 against the one the builder stored), before anything is extracted.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace launcher {

struct Payload {
    std::uint64_t offset = 0; // of the RAR 5 archive in the file
    std::uint64_t size = 0;
};

enum class PayloadCheck { Whole, Unreadable, Damaged };

/// A zeroed block of the process heap, freed when the program ends; a large static array would sit in
/// the program file.
void* Allocate(std::size_t size);

/// Reads `size` bytes at `offset`; false when the file ends before.
bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size);

/// Finds the archive behind the program's sections (and before a signature added later) and checks it.
PayloadCheck FindPayload(HANDLE file, Payload& payload);

} // namespace launcher
