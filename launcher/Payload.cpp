// launcher/Payload.cpp: locating the archive by the program's headers and the trailer, and hashing it.
#include "launcher/Payload.h"

#include "common/package/SingleFile.h"

#include <bcrypt.h>

namespace launcher {

namespace sf = common::package::singlefile;

namespace {

// The NT headers and the whole section table must lie within this first block of the file, or
// ReadSpan refuses the file rather than reading more of it.
constexpr DWORD kHeadersSize = 4096;
// HashArchive reads in chunks of up to this many bytes (1 MiB), so a 2.5 MiB archive takes three
// reads of 1 MiB, 1 MiB and 0.5 MiB.
constexpr DWORD kChunkSize = 1 << 20;

// FindPayload expects the archive and its trailer to lie between sectionsEnd and dataEnd.
struct FileSpan {
    std::uint64_t sectionsEnd = 0; // where the program's own bytes end
    std::uint64_t dataEnd = 0;     // where what follows them ends: the signature or the file's end
};

// Fills span from a 64-bit PE file's headers. It returns false for a file that is too short, not
// 64-bit PE, has a section table past the first 4096 bytes, or has sections ending after the
// signature. The headers block comes from Allocate and is kept for the life of the process.
bool ReadSpan(HANDLE file, FileSpan& span) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return false;
    BYTE* headers = static_cast<BYTE*>(Allocate(kHeadersSize));
    if (headers == nullptr || !ReadAt(file, 0, headers, kHeadersSize))
        return false;
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(headers);
    // e_lfanew must leave room for the whole IMAGE_NT_HEADERS64 inside the block before nt is
    // dereferenced.
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew <= 0 ||
        static_cast<DWORD>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS64) > kHeadersSize)
        return false;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(headers + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return false;
    const auto* sections = IMAGE_FIRST_SECTION(nt);
    const WORD count = nt->FileHeader.NumberOfSections;
    // The table's end must still lie in the block, so every section entry read below comes from
    // bytes actually read from the file.
    if (reinterpret_cast<const BYTE*>(sections + count) > headers + kHeadersSize)
        return false;
    // sectionsEnd is the largest raw end of any section, not the last entry's end. For example,
    // sections ending at 0x600 and 0x400 give 0x600.
    for (WORD i = 0; i < count; ++i) {
        const std::uint64_t end =
            static_cast<std::uint64_t>(sections[i].PointerToRawData) + sections[i].SizeOfRawData;
        if (end > span.sectionsEnd)
            span.sectionsEnd = end;
    }
    span.dataEnd = static_cast<std::uint64_t>(size.QuadPart);
    const IMAGE_DATA_DIRECTORY& security = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_SECURITY];
    // An entry at or past the file's end leaves dataEnd at the file size.
    if (security.VirtualAddress != 0 && security.VirtualAddress < span.dataEnd)
        span.dataEnd = security.VirtualAddress; // a file offset for this directory
    return span.sectionsEnd <= span.dataEnd;
}

// Computes the SHA-256 of payload.size bytes at payload.offset into digest. It returns false if
// any provider, hash, allocation, read or finish step fails.
bool HashArchive(HANDLE file, const Payload& payload, BYTE (&digest)[sf::kDigestSize]) {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0)
        return false;
    BCRYPT_HASH_HANDLE hash = nullptr;
    // isHashed carries a failure forward: once it is false, the loop and the finish are skipped,
    // but the buffer, hash and provider below are still released.
    bool isHashed = BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0) == 0;
    BYTE* buffer = static_cast<BYTE*>(VirtualAlloc(nullptr, kChunkSize, MEM_COMMIT, PAGE_READWRITE));
    isHashed = isHashed && buffer != nullptr;
    // A zero-size payload hashes no data and yields the digest of empty input.
    for (std::uint64_t done = 0; isHashed && done < payload.size;) {
        const DWORD chunk =
            payload.size - done < kChunkSize ? static_cast<DWORD>(payload.size - done) : kChunkSize;
        isHashed =
            ReadAt(file, payload.offset + done, buffer, chunk) && BCryptHashData(hash, buffer, chunk, 0) == 0;
        done += chunk;
    }
    isHashed = isHashed && BCryptFinishHash(hash, digest, sf::kDigestSize, 0) == 0;
    if (buffer != nullptr)
        VirtualFree(buffer, 0, MEM_RELEASE);
    if (hash != nullptr)
        BCryptDestroyHash(hash);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return isHashed;
}

} // namespace

void* Allocate(std::size_t size) {
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
}

// ReadFile may return fewer bytes than asked, so the read loops. A read of zero bytes means the
// file has ended and fails the call, so a partly filled buffer is never reported as read.
bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN))
        return false;
    BYTE* bytes = static_cast<BYTE*>(buffer);
    while (size > 0) {
        DWORD got = 0;
        if (!ReadFile(file, bytes, size, &got, nullptr) || got == 0)
            return false;
        bytes += got;
        size -= got;
    }
    return true;
}

// Returns Damaged for bad headers, a missing or wrong trailer, a size mismatch or a digest
// mismatch. It returns Unreadable when a read or the hashing fails, and Whole only when the
// computed digest equals the stored one. payload is filled before hashing, so it holds the offset
// and size even when the result is Damaged.
PayloadCheck FindPayload(HANDLE file, Payload& payload) {
    FileSpan span;
    if (!ReadSpan(file, span))
        return PayloadCheck::Damaged;
    // A signature's table starts 8-byte aligned: zero bytes may stand between the trailer and it.
    BYTE tail[sf::kTrailerSize + 7];
    // The span must hold the whole tail buffer; this check also keeps the subtractions below from
    // wrapping around.
    if (span.dataEnd - span.sectionsEnd < sizeof tail)
        return PayloadCheck::Damaged;
    if (!ReadAt(file, span.dataEnd - sizeof tail, tail, sizeof tail))
        return PayloadCheck::Unreadable;
    DWORD end = sizeof tail;
    // Drops up to seven trailing zero bytes. For example, a tail ending in three zeros gives end =
    // kTrailerSize + 4, so the trailer starts at tail + 4.
    for (int zeros = 0; zeros < 7 && tail[end - 1] == 0; ++zeros)
        --end;
    const BYTE* trailer = tail + end - sf::kTrailerSize;
    // The trailer is read as kDigestSize digest bytes, then an eight-byte archive size, then
    // kMagic.
    if (memcmp(trailer + sf::kDigestSize + 8, sf::kMagic, sizeof sf::kMagic) != 0)
        return PayloadCheck::Damaged;
    std::uint64_t size = 0;
    // The size is little-endian: the byte at index 7 is the most significant.
    for (int i = 7; i >= 0; --i)
        size = size << 8 | trailer[sf::kDigestSize + i];
    // This is the file offset of the trailer: dataEnd, less the stripped zeros, less the trailer
    // itself.
    const std::uint64_t trailerAt = span.dataEnd - (sizeof tail - end) - sf::kTrailerSize;
    // The archive fills the whole space between the program and the trailer: a cut or padded file is
    // refused before its contents are looked at.
    if (trailerAt - span.sectionsEnd != size)
        return PayloadCheck::Damaged;
    payload.offset = span.sectionsEnd;
    payload.size = size;
    BYTE digest[sf::kDigestSize];
    if (!HashArchive(file, payload, digest))
        return PayloadCheck::Unreadable;
    // The stored digest is the first kDigestSize bytes of the trailer.
    return memcmp(digest, trailer, sf::kDigestSize) == 0 ? PayloadCheck::Whole : PayloadCheck::Damaged;
}

} // namespace launcher
