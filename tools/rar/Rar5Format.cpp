// tools/rar/Rar5Format.cpp: encoding and bounds-checked parsing of the RAR 5.0 headers.
#include "tools/rar/Rar5Format.h"

#include "tools/rar/Crc32.h"

namespace rar::format {

// Every parse failure goes through here as InvalidData, except unknown encryption versions and
// volumes, which are reported as Unsupported.
static common::Status Damaged(std::string_view what) {
    return common::Status::Error(common::ErrorCode::InvalidData, "damaged archive: " + std::string(what));
}

// Low seven bits come first, and the high bit marks that more bytes follow. Example: 300 gives
// 0xAC 0x02.
void AppendVint(std::string& out, std::uint64_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Counts the bytes AppendVint would write. 0 takes 1 byte and 2^63 takes 10.
std::size_t VintSize(std::uint64_t value) {
    std::size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

void AppendUint32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void AppendUint64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool ByteReader::ReadVint(std::uint64_t& value) {
    value = 0;
    // Fails when the input runs out and when no byte ends the vint within kMaxVintSize bytes. On
    // failure, `value` may hold part of the number.
    for (std::size_t i = 0; i < kMaxVintSize; ++i) {
        if (position_ >= bytes_.size())
            return false;
        const auto byte = static_cast<std::uint8_t>(bytes_[position_++]);
        const std::uint64_t bits = byte & 0x7F;
        // The tenth byte holds only bit 63.
        if (i == kMaxVintSize - 1 && bits > 1)
            return false;
        value |= bits << (7 * i);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool ByteReader::ReadUint32(std::uint32_t& value) {
    std::string_view bytes;
    if (!ReadBytes(4, bytes))
        return false;
    value = 0;
    // Assembles the four bytes as little-endian by working from the most significant byte down.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return true;
}

bool ByteReader::ReadUint64(std::uint64_t& value) {
    std::string_view bytes;
    if (!ReadBytes(8, bytes))
        return false;
    value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return true;
}

bool ByteReader::ReadByte(std::uint8_t& value) {
    if (position_ >= bytes_.size())
        return false;
    value = static_cast<std::uint8_t>(bytes_[position_++]);
    return true;
}

bool ByteReader::ReadBytes(std::size_t size, std::string_view& bytes) {
    // On failure neither the position nor `bytes` changes.
    if (size > Remaining())
        return false;
    bytes = bytes_.substr(position_, size);
    position_ += size;
    return true;
}

// Needs the 4-byte CRC and at least one size byte. The size vint is decoded by hand so that it
// stops at the end of `bytes` and at kMaxHeaderSizeVint bytes. Both a short buffer and a vint that
// is too long give nullopt.
std::optional<HeaderPrefix> ReadHeaderPrefix(std::string_view bytes) {
    if (bytes.size() < 5)
        return std::nullopt;
    HeaderPrefix prefix;
    ByteReader reader(bytes);
    if (!reader.ReadUint32(prefix.crc))
        return std::nullopt;
    for (std::size_t i = 0; i < kMaxHeaderSizeVint && 4 + i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[4 + i]);
        prefix.size |= std::uint64_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) {
            prefix.vintSize = i + 1;
            return prefix;
        }
    }
    return std::nullopt;
}

// Produces CRC32 (4 bytes, little-endian), then the body size as a vint, then the body. The CRC
// covers the size vint and the body, which is the span HasValidCrc checks from offset 4.
std::string WrapHeader(std::string_view body) {
    std::string sized;
    AppendVint(sized, body.size());
    sized += body;
    std::string header;
    AppendUint32(header, crc32::Of(sized));
    return header + sized;
}

bool HasValidCrc(std::string_view header, const HeaderPrefix& prefix) {
    const std::size_t total = prefix.TotalSize();
    return header.size() >= total && crc32::Of(header.substr(4, total - 4)) == prefix.crc;
}

// After type and flags, the extra-area size and the data size are read only when their flags are
// set. The rest of the body is split with the extra area as its tail. Example: 20 bytes left with
// extraSize 6 gives 14 bytes of fields and 6 of extra.
common::Result<Block> ParseBlock(std::string_view body) {
    ByteReader reader(body);
    Block block;
    std::uint64_t type = 0;
    std::uint64_t extraSize = 0;
    if (!reader.ReadVint(type) || !reader.ReadVint(block.flags))
        return Damaged("header too short");
    block.type = static_cast<HeaderType>(type);
    if ((block.flags & kHasExtra) != 0 && !reader.ReadVint(extraSize))
        return Damaged("header too short");
    if ((block.flags & kHasData) != 0 && !reader.ReadVint(block.dataSize))
        return Damaged("header too short");
    std::string_view rest;
    if (!reader.ReadBytes(reader.Remaining(), rest) || extraSize > rest.size())
        return Damaged("extra area larger than its header");
    block.fields = rest.substr(0, rest.size() - extraSize);
    block.extra = rest.substr(rest.size() - extraSize);
    return block;
}

std::optional<std::uint64_t> FileHeader::ModificationTime() const {
    if (fileTime)
        return fileTime;
    // Unix seconds are scaled to FILETIME's 100 ns ticks and moved to its epoch. A FILETIME from
    // the time record takes precedence.
    if (unixTime)
        return std::uint64_t{*unixTime} * 10000000u + kUnixEpochAsFileTime;
    return std::nullopt;
}

// The record's size vint counts its type vint plus its data, not itself.
static void AppendRecord(std::string& extra, std::uint64_t type, std::string_view data) {
    std::string record;
    AppendVint(record, type);
    record += data;
    AppendVint(extra, record.size());
    extra += record;
}

template <std::size_t N> static void AppendArray(std::string& out, const std::array<std::uint8_t, N>& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

// Readers take a vint's continuation bits as they come, so 0x80 bytes before the last one keep the value.
static void AppendWideVint(std::string& out, std::uint64_t value, std::size_t width) {
    std::string vint;
    AppendVint(vint, value);
    // Pads a short vint to exactly `width` bytes. Example: 5 with width 3 gives 0x85 0x80 0x00. A
    // vint already wider than `width` is written unchanged.
    while (vint.size() < width) {
        vint.back() = static_cast<char>(vint.back() | 0x80);
        vint += '\0';
    }
    out += vint;
}

std::string EncodeFileHeader(const FileHeader& header) {
    // The extra area is built first, because whether kHasExtra is set and the extra size written
    // before the fields both depend on it.
    std::string extra;
    if (header.encryption) {
        const EncryptionRecord& record = *header.encryption;
        std::string data;
        AppendVint(data, 0); // AES-256
        AppendVint(data,
                   (record.checkValue ? kEncryptionHasCheck : 0) | (record.usesMac ? kEncryptionUsesMac : 0));
        data += static_cast<char>(record.kdfCount);
        AppendArray(data, record.salt);
        AppendArray(data, record.iv);
        if (record.checkValue)
            AppendArray(data, *record.checkValue);
        AppendRecord(extra, kRecordEncryption, data);
    }
    if (header.fileTime) {
        std::string data;
        // With bit 0x0001 clear, ParseTimeRecord reads these 8 bytes as a FILETIME.
        AppendVint(data, 0x0002); // mtime present, as FILETIME
        AppendUint64(data, *header.fileTime);
        AppendRecord(extra, kRecordTime, data);
    }
    // The caller's kHasExtra, unix-time and CRC bits are replaced so that they always match what
    // is actually written.
    const std::uint64_t flags = (header.flags & ~kHasExtra) | (extra.empty() ? 0 : kHasExtra);
    const std::uint64_t fileFlags = (header.fileFlags & ~(kFileHasUnixTime | kFileHasCrc)) |
                                    (header.unixTime ? kFileHasUnixTime : 0) | (header.crc ? kFileHasCrc : 0);
    std::string body;
    AppendVint(body, static_cast<std::uint64_t>(header.type));
    AppendVint(body, flags);
    if (!extra.empty())
        AppendVint(body, extra.size());
    // The data size is written only when the caller's flags carry kHasData. Fields follow in the
    // order ParseFileHeader reads them.
    if ((flags & kHasData) != 0)
        AppendWideVint(body, header.dataSize, header.dataSizeWidth);
    AppendVint(body, fileFlags);
    AppendVint(body, header.unpackedSize);
    AppendVint(body, header.attributes);
    if (header.unixTime)
        AppendUint32(body, *header.unixTime);
    if (header.crc)
        AppendUint32(body, *header.crc);
    AppendVint(body, header.compression);
    AppendVint(body, header.hostOs);
    AppendVint(body, header.name.size());
    body += header.name;
    body += extra;
    return WrapHeader(body);
}

// The layout is the one EncodeFileHeader writes. A nonzero version is Unsupported rather than
// damaged, unknown flag bits are ignored, and trailing bytes are not checked.
static common::Status ParseEncryptionRecord(std::string_view data, EncryptionRecord& record) {
    ByteReader reader(data);
    std::uint64_t version = 0;
    std::uint64_t flags = 0;
    if (!reader.ReadVint(version))
        return Damaged("encryption record too short");
    if (version != 0)
        return common::Status::Error(common::ErrorCode::Unsupported, "unknown encryption method");
    if (!reader.ReadVint(flags))
        return Damaged("encryption record too short");
    if (!reader.ReadByte(record.kdfCount) || !reader.ReadArray(record.salt) || !reader.ReadArray(record.iv))
        return Damaged("encryption record too short");
    if ((flags & kEncryptionHasCheck) != 0) {
        CheckValue check{};
        if (!reader.ReadArray(check))
            return Damaged("encryption record too short");
        record.checkValue = check;
    }
    record.usesMac = (flags & kEncryptionUsesMac) != 0;
    return common::Status::Ok();
}

static common::Status ParseTimeRecord(std::string_view data, FileHeader& header) {
    ByteReader reader(data);
    std::uint64_t flags = 0;
    if (!reader.ReadVint(flags))
        return Damaged("time record too short");
    // Without the modification-time bit nothing more is read, so other times the record may hold
    // are skipped.
    if ((flags & 0x0002) == 0)
        return common::Status::Ok();
    if ((flags & 0x0001) != 0) {
        std::uint32_t unixTime = 0;
        if (!reader.ReadUint32(unixTime))
            return Damaged("time record too short");
        // With bit 0x0001 the time is stored as 4-byte Unix seconds and converted here, so
        // `fileTime` always holds a FILETIME.
        header.fileTime = std::uint64_t{unixTime} * 10000000u + kUnixEpochAsFileTime;
        return common::Status::Ok();
    }
    std::uint64_t fileTime = 0;
    if (!reader.ReadUint64(fileTime))
        return Damaged("time record too short");
    header.fileTime = fileTime;
    return common::Status::Ok();
}

common::Result<FileHeader> ParseFileHeader(const Block& block) {
    FileHeader header;
    header.type = block.type;
    header.flags = block.flags;
    header.dataSize = block.dataSize;
    ByteReader fields(block.fields);
    if (!fields.ReadVint(header.fileFlags) || !fields.ReadVint(header.unpackedSize) ||
        !fields.ReadVint(header.attributes))
        return Damaged("file header too short");
    if ((header.fileFlags & kFileHasUnixTime) != 0) {
        std::uint32_t unixTime = 0;
        if (!fields.ReadUint32(unixTime))
            return Damaged("file header too short");
        header.unixTime = unixTime;
    }
    if ((header.fileFlags & kFileHasCrc) != 0) {
        std::uint32_t crc = 0;
        if (!fields.ReadUint32(crc))
            return Damaged("file header too short");
        header.crc = crc;
    }
    std::uint64_t nameSize = 0;
    std::string_view name;
    // nameSize is checked against Remaining before the cast, so a 64-bit size cannot be narrowed
    // into a small size_t.
    if (!fields.ReadVint(header.compression) || !fields.ReadVint(header.hostOs) ||
        !fields.ReadVint(nameSize) || nameSize > fields.Remaining() ||
        !fields.ReadBytes(static_cast<std::size_t>(nameSize), name))
        return Damaged("file header too short");
    header.name = std::string(name);

    ByteReader extra(block.extra);
    while (extra.Remaining() > 0) {
        std::uint64_t recordSize = 0;
        std::uint64_t recordType = 0;
        std::string_view record;
        // A record size of zero is rejected, as it could not hold the record's type vint.
        if (!extra.ReadVint(recordSize) || recordSize == 0 || recordSize > extra.Remaining() ||
            !extra.ReadBytes(static_cast<std::size_t>(recordSize), record))
            return Damaged("extra record runs past its header");
        ByteReader recordReader(record);
        std::string_view data;
        if (!recordReader.ReadVint(recordType) || !recordReader.ReadBytes(recordReader.Remaining(), data))
            return Damaged("extra record too short");
        // Records of other types are skipped. A repeated record overwrites what an earlier one
        // set.
        if (recordType == kRecordEncryption) {
            EncryptionRecord encryption;
            common::Status status = ParseEncryptionRecord(data, encryption);
            if (!status.ok())
                return status;
            header.encryption = encryption;
        } else if (recordType == kRecordTime) {
            common::Status status = ParseTimeRecord(data, header);
            if (!status.ok())
                return status;
        }
    }
    return header;
}

// Unlike the per-file record, this header has no IV. ParseEncryptionHeader reads the same layout.
std::string EncodeEncryptionHeader(const EncryptionHeader& header) {
    std::string body;
    AppendVint(body, static_cast<std::uint64_t>(HeaderType::Encryption));
    AppendVint(body, 0); // header flags
    AppendVint(body, 0); // AES-256
    AppendVint(body, header.checkValue ? kEncryptionHasCheck : 0);
    body += static_cast<char>(header.kdfCount);
    AppendArray(body, header.salt);
    if (header.checkValue)
        AppendArray(body, *header.checkValue);
    return WrapHeader(body);
}

common::Result<EncryptionHeader> ParseEncryptionHeader(const Block& block) {
    ByteReader reader(block.fields);
    EncryptionHeader header;
    std::uint64_t version = 0;
    std::uint64_t flags = 0;
    if (!reader.ReadVint(version))
        return Damaged("encryption header too short");
    if (version != 0)
        return common::Status::Error(common::ErrorCode::Unsupported, "unknown encryption method");
    if (!reader.ReadVint(flags))
        return Damaged("encryption header too short");
    if (!reader.ReadByte(header.kdfCount) || !reader.ReadArray(header.salt))
        return Damaged("encryption header too short");
    if ((flags & kEncryptionHasCheck) != 0) {
        CheckValue check{};
        if (!reader.ReadArray(check))
            return Damaged("encryption header too short");
        header.checkValue = check;
    }
    return header;
}

std::string EncodeMainHeader(std::uint64_t archiveFlags) {
    std::string body;
    AppendVint(body, static_cast<std::uint64_t>(HeaderType::Main));
    AppendVint(body, 0); // header flags
    AppendVint(body, archiveFlags);
    return WrapHeader(body);
}

// Only the volume flag is checked. Every other archive flag is accepted and dropped.
common::Status ParseMainHeader(const Block& block) {
    ByteReader reader(block.fields);
    std::uint64_t archiveFlags = 0;
    if (!reader.ReadVint(archiveFlags))
        return Damaged("main header too short");
    if ((archiveFlags & kArchiveIsVolume) != 0)
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "multi-volume archives are not supported");
    return common::Status::Ok();
}

std::string EncodeEndHeader() {
    std::string body;
    AppendVint(body, static_cast<std::uint64_t>(HeaderType::End));
    AppendVint(body, 0); // header flags
    AppendVint(body, 0); // end of archive flags: last volume
    return WrapHeader(body);
}

} // namespace rar::format
