// launcher/StoredArchive.cpp: reading the block headers of a RAR 5 archive and copying stored file data.
#include "launcher/StoredArchive.h"

namespace launcher {

namespace {

// ExtractStored compares these eight bytes with the archive's first bytes before reading any
// block.
constexpr BYTE kSignature[8] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
// This is both the largest header ReadBlock accepts and the size of the header buffer, so an
// accepted header always fits.
constexpr DWORD kMaxHeader = 1 << 16;
constexpr DWORD kChunkSize = 1 << 20;
// The capacity, in characters, of the path ExtractFile builds from the folder, a backslash, the
// name and a terminator.
constexpr DWORD kMaxPath = 32768;
// The first field of every header. ExtractStored handles kFile, kEnd, kMain and kService, and
// refuses every other type, kEncryption included.
enum HeaderType : std::uint64_t { kMain = 1, kFile = 2, kService = 3, kEncryption = 4, kEnd = 5 };
constexpr std::uint64_t kHasExtra = 0x0001, kHasData = 0x0002;
constexpr std::uint64_t kIsDirectory = 0x0001, kHasTime = 0x0002, kHasCrc = 0x0004;
// Bits of the compression field that ExtractFile requires to be zero.
constexpr std::uint64_t kMethodBits = 0x0380;

// The reader of one header's fields; a field past the header's end makes it bad.
struct Fields {
    // The next byte to read; end is one past the header's last byte.
    const BYTE* at;
    const BYTE* end;
    bool isBad = false;

    // Reads a variable-length integer of 7 bits per byte, low bits first, where a set high bit
    // means another byte follows. For example, 0x85 0x01 gives 5 | 1 << 7 = 133. Running out of
    // header, or more than ten bytes, sets isBad and returns 0.
    std::uint64_t Vint() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 70; shift += 7) {
            if (at == end) {
                isBad = true;
                return 0;
            }
            const BYTE b = *at++;
            value |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                return value;
        }
        isBad = true;
        return 0;
    }
    // A count past the end sets isBad and leaves at where it was.
    void Skip(std::uint64_t count) {
        if (count > static_cast<std::uint64_t>(end - at)) {
            isBad = true;
            return;
        }
        at += count;
    }
};

struct Block {
    std::uint64_t type = 0;
    std::uint64_t flags = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t extraSize = 0;
    // Points into the header buffer, so it is valid only until the next ReadBlock overwrites that
    // buffer.
    Fields fields{nullptr, nullptr};
    std::uint64_t dataAt = 0; // offset of the data area in the file
};

// The header at `at` (advanced past it and its data); false for one that cannot be read.
bool ReadBlock(HANDLE file, std::uint64_t& at, std::uint64_t end, BYTE* buffer, Block& block) {
    // The first four bytes of a block are not read. Up to three bytes of the header-size integer
    // follow; three bytes hold 21 bits, enough for kMaxHeader, and a longer size runs out of lead
    // and sets isBad.
    BYTE lead[7];
    // at never exceeds end, because it only moves to dataAt + dataSize, which is checked below, so
    // end - at does not wrap.
    if (end - at < sizeof lead || !ReadAt(file, at, lead, sizeof lead))
        return false;
    Fields size{lead + 4, lead + sizeof lead};
    const std::uint64_t headerSize = size.Vint();
    const std::uint64_t sizeLength = static_cast<std::uint64_t>(size.at - (lead + 4));
    if (size.isBad || headerSize == 0 || headerSize > kMaxHeader)
        return false;
    // The header starts after the four unread bytes and the size integer.
    const std::uint64_t headerAt = at + 4 + sizeLength;
    if (end - headerAt < headerSize || !ReadAt(file, headerAt, buffer, static_cast<DWORD>(headerSize)))
        return false;
    block.fields = Fields{buffer, buffer + headerSize};
    block.type = block.fields.Vint();
    block.flags = block.fields.Vint();
    // Fields are read in order: type, flags, the extra size when present, then the data size when
    // present. The remaining fields stay in block.fields for ExtractFile.
    if (block.flags & kHasExtra)
        block.extraSize = block.fields.Vint();
    block.dataSize = (block.flags & kHasData) ? block.fields.Vint() : 0;
    block.dataAt = headerAt + headerSize;
    // extraSize must fit in what remains of the header, because IsEncrypted reads the extra area
    // backward from the header's end.
    if (block.fields.isBad || end - block.dataAt < block.dataSize ||
        block.extraSize > static_cast<std::uint64_t>(block.fields.end - block.fields.at))
        return false;
    // Moving past both the header and its data lets the next call read the next block.
    at = block.dataAt + block.dataSize;
    return true;
}

// An encryption record among the extra records: data we cannot take as it stands.
bool IsEncrypted(const Block& block) {
    constexpr std::uint64_t kEncryptionRecord = 1;
    Fields extra{block.fields.end - block.extraSize, block.fields.end};
    while (extra.at != extra.end && !extra.isBad) {
        const std::uint64_t size = extra.Vint();
        const BYTE* start = extra.at;
        if (extra.Vint() == kEncryptionRecord)
            return true;
        // Rewinds to the type's first byte so that Skip(size) lands on the next record.
        extra.at = start;
        extra.Skip(size);
    }
    return extra.isBad;
}

bool IsPlainName(const wchar_t* name) {
    if (name[0] == 0 || (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))))
        return false;
    for (const wchar_t* c = name; *c != 0; ++c)
        if (*c < 0x20 || *c == L'\\' || *c == L'/' || *c == L':' || *c == L'*' || *c == L'?' || *c == L'"' ||
            *c == L'<' || *c == L'>' || *c == L'|')
            return false;
    return true;
}

// Copies size bytes through buffer in chunks of up to kChunkSize; a failed or short write fails
// the copy.
bool CopyData(HANDLE from, std::uint64_t offset, std::uint64_t size, HANDLE to, BYTE* buffer) {
    for (std::uint64_t done = 0; done < size;) {
        const DWORD chunk = size - done < kChunkSize ? static_cast<DWORD>(size - done) : kChunkSize;
        DWORD written = 0;
        if (!ReadAt(from, offset + done, buffer, chunk) || !WriteFile(to, buffer, chunk, &written, nullptr) ||
            written != chunk)
            return false;
        done += chunk;
    }
    return true;
}

// One stored file entry written into the folder.
bool ExtractFile(HANDLE file, Block& block, const wchar_t* folder, BYTE* buffer) {
    Fields& f = block.fields;
    const std::uint64_t fileFlags = f.Vint();
    const std::uint64_t unpackedSize = f.Vint();
    (void)f.Vint(); // attributes
    if (fileFlags & kHasTime)
        f.Skip(4);
    if (fileFlags & kHasCrc)
        f.Skip(4);
    const std::uint64_t compression = f.Vint();
    (void)f.Vint(); // host system
    const std::uint64_t nameLength = f.Vint();
    const BYTE* name = f.at;
    // name points into the header. Skip sets isBad when nameLength exceeds what is left, and the
    // check below refuses that before name is used.
    f.Skip(nameLength);
    // Only what our builder writes: stored, whole, unencrypted files.
    if (f.isBad || (fileFlags & kIsDirectory) || (compression & kMethodBits) != 0 || IsEncrypted(block) ||
        unpackedSize != block.dataSize || nameLength == 0 || nameLength > 1024)
        return false;
    wchar_t* path = static_cast<wchar_t*>(Allocate(kMaxPath * sizeof(wchar_t)));
    if (path == nullptr)
        return false;
    const int folderLength = lstrlenW(folder);
    // The path needs room for the folder, a backslash, at least one name character and a
    // terminator.
    if (folderLength + 2 >= static_cast<int>(kMaxPath))
        return false;
    lstrcpyW(path, folder);
    path[folderLength] = L'\\';
    // The name is not zero-terminated, so the returned length excludes any terminator; the
    // capacity passed leaves one character for it. MB_ERR_INVALID_CHARS makes invalid UTF-8 return
    // 0, which is refused.
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(name),
                                           static_cast<int>(nameLength), path + folderLength + 1,
                                           kMaxPath - folderLength - 2);
    if (length <= 0)
        return false;
    path[folderLength + 1 + length] = 0;
    if (!IsPlainName(path + folderLength + 1))
        return false;
    // CREATE_NEW fails on an existing file, so an archive with a duplicate name stops extraction
    // instead of overwriting the earlier file.
    HANDLE out = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return false;
    const bool isCopied = CopyData(file, block.dataAt, block.dataSize, out, buffer);
    HeapFree(GetProcessHeap(), 0, path);
    // The handle is closed even when the copy fails; success needs both the copy and the close.
    return CloseHandle(out) && isCopied;
}

} // namespace

// Checks the signature, then reads blocks until the end block. It returns true only when that
// block is reached and every file entry was written.
bool ExtractStored(HANDLE file, const Payload& payload, const wchar_t* folder) {
    BYTE signature[sizeof kSignature];
    if (payload.size < sizeof signature || !ReadAt(file, payload.offset, signature, sizeof signature) ||
        memcmp(signature, kSignature, sizeof signature) != 0)
        return false;
    BYTE* header = static_cast<BYTE*>(Allocate(kMaxHeader));
    BYTE* buffer = static_cast<BYTE*>(Allocate(kChunkSize));
    if (header == nullptr || buffer == nullptr)
        return false;
    // Every block read is bounded by the archive's end, not the file's.
    const std::uint64_t end = payload.offset + payload.size;
    std::uint64_t at = payload.offset + sizeof signature;
    bool isDone = false, isGood = true;
    // An archive without an end block fails when ReadBlock runs out of space at the end.
    while (isGood && !isDone) {
        Block block;
        isGood = ReadBlock(file, at, end, header, block);
        if (!isGood)
            break;
        switch (block.type) {
        case kFile:
            isGood = ExtractFile(file, block, folder, buffer);
            break;
        case kEnd:
            isDone = true;
            break;
        // Their data, if any, has already been passed over by ReadBlock.
        case kMain:
        case kService:
            break;
        default: // encrypted headers, or no archive of ours
            isGood = false;
            break;
        }
    }
    return isGood && isDone;
}

} // namespace launcher
