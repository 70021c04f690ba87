// tools/rar/Rar5Format.h: the RAR 5.0 container as our archiver writes it and our extractor reads it:
// the variable-length integers, the general block layout and the headers we use (main, file, archive
// encryption, end), with their extra records.
#pragma once

#include "common/Status.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rar::format {

inline constexpr std::string_view kSignature{"Rar!\x1A\x07\x01\x00", 8};
inline constexpr std::string_view kOldSignature{"Rar!\x1A\x07\x00", 7};
/// A self-extracting stub may come before the signature; readers look this far.
inline constexpr std::size_t kSignatureSearchLimit = std::size_t{1} << 20;

inline constexpr std::size_t kMaxVintSize = 10;
/// The header size vint is at most 3 bytes, so a header is at most 4 + 3 + 2^21 - 1 bytes.
inline constexpr std::size_t kMaxHeaderSizeVint = 3;
/// Bytes that always hold the CRC and the header size vint: the smallest header (the end header) is 8.
inline constexpr std::size_t kHeaderPrefixSize = 4 + kMaxHeaderSizeVint;

enum class HeaderType : std::uint64_t { Main = 1, File = 2, Service = 3, Encryption = 4, End = 5 };

// Common header flags.
inline constexpr std::uint64_t kHasExtra = 0x0001;
inline constexpr std::uint64_t kHasData = 0x0002;
inline constexpr std::uint64_t kSplitBefore = 0x0008;
inline constexpr std::uint64_t kSplitAfter = 0x0010;

// Main header archive flags.
inline constexpr std::uint64_t kArchiveIsVolume = 0x0001;
inline constexpr std::uint64_t kArchiveIsSolid = 0x0004;

// File header flags.
inline constexpr std::uint64_t kFileIsDirectory = 0x0001;
inline constexpr std::uint64_t kFileHasUnixTime = 0x0002;
inline constexpr std::uint64_t kFileHasCrc = 0x0004;
inline constexpr std::uint64_t kFileSizeUnknown = 0x0008;

// Compression information of file headers.
inline constexpr std::uint64_t kVersionMask = 0x003F;
inline constexpr std::uint64_t kSolidFile = 0x0040;
inline constexpr std::uint64_t kMethodMask = 0x0380;
inline constexpr unsigned kMethodShift = 7;
inline constexpr unsigned kDictionaryShift = 10;
inline constexpr std::uint64_t kMinDictionary = std::uint64_t{128} << 10;

/// The compression information of a file (the solid bit is added apart): method 1 to 5 and a dictionary of
/// 128 KiB * 2^n.
inline std::uint64_t CompressionInfo(unsigned method, std::uint64_t dictionary) {
    unsigned n = 0;
    while ((kMinDictionary << n) < dictionary)
        ++n;
    return (std::uint64_t{method} << kMethodShift) | (std::uint64_t{n} << kDictionaryShift);
}
inline unsigned MethodOf(std::uint64_t compression) {
    return static_cast<unsigned>((compression & kMethodMask) >> kMethodShift);
}
inline std::uint64_t DictionaryOf(std::uint64_t compression) {
    return kMinDictionary << ((compression >> kDictionaryShift) & 0x0F);
}
inline constexpr std::uint64_t kHostWindows = 0;
inline constexpr std::uint64_t kAttributeArchive = 0x20;

// Extra record types of file headers.
inline constexpr std::uint64_t kRecordEncryption = 0x01;
inline constexpr std::uint64_t kRecordTime = 0x03;

// Encryption flags, of the archive encryption header and of file encryption records.
inline constexpr std::uint64_t kEncryptionHasCheck = 0x0001;
inline constexpr std::uint64_t kEncryptionUsesMac = 0x0002;

inline constexpr std::uint8_t kKdfCount = 15;
/// Larger counts take too long to derive; 7-Zip refuses them as well.
inline constexpr std::uint8_t kMaxKdfCount = 24;

/// 100-ns intervals between 1601-01-01 (FILETIME) and 1970-01-01 (Unix time).
inline constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

using Salt = std::array<std::uint8_t, 16>;
using Iv = std::array<std::uint8_t, 16>;
using CheckValue = std::array<std::uint8_t, 12>;

void AppendVint(std::string& out, std::uint64_t value);
std::size_t VintSize(std::uint64_t value);
void AppendUint32(std::string& out, std::uint32_t value);
void AppendUint64(std::string& out, std::uint64_t value);

/// Reads the fields of one header, never past its end; every read fails rather than overrun.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    /// Accepts non-minimal forms; more than 10 bytes, or a value beyond 64 bits, fails.
    bool ReadVint(std::uint64_t& value);
    bool ReadUint32(std::uint32_t& value);
    bool ReadUint64(std::uint64_t& value);
    bool ReadByte(std::uint8_t& value);
    bool ReadBytes(std::size_t size, std::string_view& bytes);
    template <std::size_t N> bool ReadArray(std::array<std::uint8_t, N>& value);
    std::size_t Remaining() const { return bytes_.size() - position_; }

  private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

template <std::size_t N> bool ByteReader::ReadArray(std::array<std::uint8_t, N>& value) {
    std::string_view bytes;
    if (!ReadBytes(N, bytes))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        value[i] = static_cast<std::uint8_t>(bytes[i]);
    return true;
}

/// The start of a stored header: its CRC32 and the size vint. Null when the vint runs past 3 bytes.
struct HeaderPrefix {
    std::uint32_t crc = 0;
    std::size_t vintSize = 0;
    std::uint64_t size = 0; // bytes after the vint
    std::size_t TotalSize() const { return 4 + vintSize + static_cast<std::size_t>(size); }
};
std::optional<HeaderPrefix> ReadHeaderPrefix(std::string_view bytes);

/// CRC32, size vint and `body` (type, flags, fields, extra area): the header as stored, before any
/// encryption.
std::string WrapHeader(std::string_view body);
/// True when the CRC field matches the bytes after it.
bool HasValidCrc(std::string_view header, const HeaderPrefix& prefix);

/// The part of every header after CRC and size.
struct Block {
    HeaderType type = HeaderType::End;
    std::uint64_t flags = 0;
    std::uint64_t dataSize = 0;
    std::string_view fields; // the fields of the header type, without the extra area
    std::string_view extra;  // the extra area
};
/// `body` is the header without CRC and size vint; fails for an extra area larger than the header.
common::Result<Block> ParseBlock(std::string_view body);

struct EncryptionRecord {
    std::uint8_t kdfCount = kKdfCount;
    Salt salt{};
    Iv iv{};
    std::optional<CheckValue> checkValue;
    bool usesMac = false;
};

/// A file header (and, with type Service, a service header, which shares the layout).
struct FileHeader {
    HeaderType type = HeaderType::File;
    std::uint64_t flags = 0; // common header flags
    std::uint64_t dataSize = 0;
    std::uint64_t fileFlags = 0;
    std::uint64_t unpackedSize = 0;
    std::uint64_t attributes = kAttributeArchive;
    std::optional<std::uint32_t> unixTime; // the header's own mtime field
    std::optional<std::uint32_t> crc;
    std::uint64_t compression = 0;
    std::uint64_t hostOs = kHostWindows;
    std::string name;
    std::optional<EncryptionRecord> encryption;
    std::optional<std::uint64_t> fileTime; // mtime of a time record, as FILETIME
    /// Bytes the data size takes at least (a longer vint form), so that a header written before its data
    /// keeps its length when the size is filled in.
    std::size_t dataSizeWidth = 0;

    bool IsDirectory() const { return (fileFlags & kFileIsDirectory) != 0; }
    bool IsStored() const { return (compression & kMethodMask) == 0; }
    bool IsSplit() const { return (flags & (kSplitBefore | kSplitAfter)) != 0; }
    /// The modification time as FILETIME, from the time record or else the Unix time field.
    std::optional<std::uint64_t> ModificationTime() const;
};

/// The whole stored header: the extra area holds the encryption record (when set) and a time record
/// carrying `fileTime` (when set); the flags for extra area, data area, mtime and CRC follow the fields.
std::string EncodeFileHeader(const FileHeader& header);
common::Result<FileHeader> ParseFileHeader(const Block& block);

struct EncryptionHeader {
    std::uint8_t kdfCount = kKdfCount;
    Salt salt{};
    std::optional<CheckValue> checkValue;
};
std::string EncodeEncryptionHeader(const EncryptionHeader& header);
common::Result<EncryptionHeader> ParseEncryptionHeader(const Block& block);

std::string EncodeMainHeader(std::uint64_t archiveFlags = 0);
/// Fails for multi-volume archives, which we do not read.
common::Status ParseMainHeader(const Block& block);
std::string EncodeEndHeader();

} // namespace rar::format
