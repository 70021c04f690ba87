// tools/rar/ArchiveReader.cpp: the reader recipe of RAR 5.0: find the signature, walk the headers with
// every size checked against the file, and stream entries in chunks so memory stays small.
#include "tools/rar/ArchiveReader.h"

#include "tools/rar/Crc32.h"
#include "tools/rar/Rar5Decoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace rar {

namespace crypto = platform::crypto;

static constexpr std::size_t kNoFile = std::numeric_limits<std::size_t>::max();

// Entries are read in chunks of this size (a multiple of the AES block).
static constexpr std::size_t kChunkSize = std::size_t{1} << 18;

// Builds an InvalidData status and adds the "damaged archive: " prefix. It is used for every
// structural failure, so callers can tell damage apart from password problems.
static common::Status Damaged(std::string_view what) {
    return common::Status::Error(common::ErrorCode::InvalidData, "damaged archive: " + std::string(what));
}

// Builds an AccessDenied status with the message as given and no prefix. A missing or wrong
// password is reported this way, separately from damage.
static common::Status WrongPassword(std::string_view what) {
    return common::Status::Error(common::ErrorCode::AccessDenied, std::string(what));
}

// Rounds up to the next whole AES block. With the 16-byte AES block, 37 becomes 48, 32 stays 32
// and 0 stays 0.
static std::uint64_t RoundUpToBlock(std::uint64_t size) {
    return (size + crypto::kAesBlockSize - 1) / crypto::kAesBlockSize * crypto::kAesBlockSize;
}

// Loops because a single Read may return fewer bytes than asked for. A Read that returns 0 before
// `size` reaches zero means the stream ended early, and is reported as truncation.
static common::Status ReadFully(InputStream& stream, char* buffer, std::size_t size) {
    while (size > 0) {
        auto got = stream.Read(buffer, size);
        if (!got.ok())
            return got.status();
        if (got.value() == 0)
            return Damaged("unexpected end of archive");
        buffer += got.value();
        size -= got.value();
    }
    return common::Status::Ok();
}

// The check tests `offset` first, so that `fileSize_ - offset` cannot wrap below zero. For
// example, with fileSize 100, offset 90 and size 20, the request is rejected before any seek.
// `bytes` is resized before the read, so on failure it may hold partial data.
common::Status ArchiveReader::ReadAt(std::uint64_t offset, std::size_t size, std::string& bytes) {
    if (offset > fileSize_ || size > fileSize_ - offset)
        return Damaged("unexpected end of archive");
    common::Status status = file_.Seek(offset);
    if (!status.ok())
        return status;
    bytes.resize(size);
    return ReadFully(file_, bytes.data(), size);
}

// Keeps references to `file` and `keys`, so the reader must not outlive either of them.
ArchiveReader::ArchiveReader(InputFile& file, KeyCache& keys, std::uint64_t fileSize)
    : file_(file), keys_(keys), fileSize_(fileSize) {}

ArchiveReader::~ArchiveReader() = default;

// Finds the signature, moves to the first header after it, and takes the encryption header if one
// is present. It then requires a valid main header. On success `position_` points just past the
// main header, and Next continues from there.
common::Result<std::unique_ptr<ArchiveReader>> ArchiveReader::Open(InputFile& file, KeyCache& keys) {
    auto size = file.Size();
    if (!size.ok())
        return size.status();
    std::unique_ptr<ArchiveReader> reader(new ArchiveReader(file, keys, size.value()));

    std::string start;
    // Reads the search window plus 8 bytes, or the whole file if that is smaller.
    const std::uint64_t searched = std::min<std::uint64_t>(size.value(), format::kSignatureSearchLimit + 8);
    common::Status status = reader->ReadAt(0, static_cast<std::size_t>(searched), start);
    if (!status.ok())
        return status;
    // Takes the first occurrence. The old signature is only looked for when the new one is absent,
    // to give a clearer message.
    const std::size_t signature = start.find(format::kSignature);
    if (signature == std::string::npos) {
        if (start.find(format::kOldSignature) != std::string::npos)
            return common::Status::Error(common::ErrorCode::Unsupported, "older RAR format, not supported");
        return common::Status::Error(common::ErrorCode::Unsupported, "not a RAR archive");
    }
    reader->position_ = signature + format::kSignature.size();

    auto header = reader->ReadHeader();
    if (!header.ok())
        return header.status();
    // ReadHeader has already validated the prefix, so dereferencing it is sound. The substring
    // skips the 4 leading bytes and the size field of `vintSize` bytes.
    auto prefix = format::ReadHeaderPrefix(header.value());
    auto block = format::ParseBlock(std::string_view(header.value()).substr(4 + prefix->vintSize));
    if (!block.ok())
        return block.status();
    // An encryption header here means every later header is encrypted. The key is derived first,
    // and then the following header (read through the encrypted path) must be the main header.
    if (block.value().type == format::HeaderType::Encryption) {
        auto encryption = format::ParseEncryptionHeader(block.value());
        if (!encryption.ok())
            return encryption.status();
        status = reader->OpenHeaderEncryption(encryption.value());
        if (!status.ok())
            return status;
        header = reader->ReadHeader();
        if (!header.ok())
            return header.status();
        prefix = format::ReadHeaderPrefix(header.value());
        block = format::ParseBlock(std::string_view(header.value()).substr(4 + prefix->vintSize));
        if (!block.ok())
            return block.status();
    }
    if (block.value().type != format::HeaderType::Main)
        return Damaged("main header missing");
    status = format::ParseMainHeader(block.value());
    if (!status.ok())
        return status;
    return reader;
}

// A password is required. When a check value is stored, a Wrong result fails at once, and
// `isPasswordVerified_` becomes true only on Matches. The key is derived either way. Setting
// `headerKey_` switches ReadHeader to the encrypted path for every header after this one.
common::Status ArchiveReader::OpenHeaderEncryption(const format::EncryptionHeader& header) {
    if (!keys_.HasPassword())
        return WrongPassword("the archive is encrypted: a password is needed");
    if (header.checkValue) {
        auto check = keys_.Verify(header.salt, header.kdfCount, *header.checkValue);
        if (!check.ok())
            return check.status();
        if (check.value() == PasswordCheck::Wrong)
            return WrongPassword("wrong password");
        isPasswordVerified_ = check.value() == PasswordCheck::Matches;
    }
    auto key = keys_.AesKey(header.salt, header.kdfCount);
    if (!key.ok())
        return key.status();
    headerKey_ = key.value();
    return common::Status::Ok();
}

common::Result<std::string> ArchiveReader::ReadHeader() {
    return headerKey_ ? ReadEncryptedHeader() : ReadPlainHeader();
}

// Reads a prefix-sized piece first (fewer bytes near the end of the file) to learn the total size.
// It then rereads the whole header from the same position. `position_` advances only after the CRC
// matches.
common::Result<std::string> ArchiveReader::ReadPlainHeader() {
    std::string header;
    // Clamps the result, so a position at or past the end gives 0 instead of wrapping around.
    const std::uint64_t left = fileSize_ - std::min(position_, fileSize_);
    common::Status status =
        ReadAt(position_, static_cast<std::size_t>(std::min<std::uint64_t>(left, format::kHeaderPrefixSize)),
               header);
    if (!status.ok())
        return status;
    const std::optional<format::HeaderPrefix> prefix = format::ReadHeaderPrefix(header);
    // A short read near the end of the file is reported as truncation. A full-length prefix that
    // fails to parse is reported as a bad size.
    if (!prefix)
        return Damaged(header.size() < format::kHeaderPrefixSize ? "unexpected end of archive"
                                                                 : "bad header size");
    status = ReadAt(position_, prefix->TotalSize(), header);
    if (!status.ok())
        return status;
    if (!format::HasValidCrc(header, *prefix))
        return Damaged("header checksum mismatch");
    position_ += header.size();
    return header;
}

// The layout is a 16-byte IV followed by the header encrypted in whole blocks. The first
// ciphertext block is decrypted to learn the header size, then the rest is read. For example, a
// total size of 40 gives a cipherSize of 48. The first read takes 32 bytes, the second read takes
// 32 more, and the position advances by 16 + 48 = 64.
common::Result<std::string> ArchiveReader::ReadEncryptedHeader() {
    // A failure here is damage once the password is known to be right; before that, a wrong password.
    const bool blamePassword = !isPasswordVerified_ && !hasReadEncryptedHeader_;
    auto bad = [&](std::string_view what) {
        return blamePassword ? WrongPassword("wrong password or damaged archive") : Damaged(what);
    };
    std::string ivAndFirst;
    common::Status status = ReadAt(position_, 2 * crypto::kAesBlockSize, ivAndFirst);
    if (!status.ok())
        return status;
    crypto::AesBlock iv{};
    std::memcpy(iv.data(), ivAndFirst.data(), iv.size());
    auto aes = crypto::CreateAes256Cbc(*headerKey_, iv, crypto::Direction::Decrypt);
    if (!aes.ok())
        return aes.status();
    // `plain` starts as the first ciphertext block, which is decrypted in place.
    std::string plain = ivAndFirst.substr(crypto::kAesBlockSize);
    status = aes.value()->Process(reinterpret_cast<std::uint8_t*>(plain.data()), plain.size());
    if (!status.ok())
        return status;
    const std::optional<format::HeaderPrefix> prefix = format::ReadHeaderPrefix(plain);
    if (!prefix)
        return bad("bad header size");
    const std::uint64_t cipherSize = RoundUpToBlock(prefix->TotalSize());
    std::string rest;
    status = ReadAt(position_ + 2 * crypto::kAesBlockSize,
                    static_cast<std::size_t>(cipherSize) - plain.size(), rest);
    // A wrong key can decode a nonsense size that runs past the end of the file. For that reason,
    // a read failure counts as a password failure while the password is still unconfirmed.
    if (!status.ok())
        return blamePassword ? bad("") : status;
    status = aes.value()->Process(reinterpret_cast<std::uint8_t*>(rest.data()), rest.size());
    if (!status.ok())
        return status;
    plain += rest;
    // The bytes between the header's end and the block boundary must all be zero. This gives a
    // second test that catches a wrong key.
    const bool isPaddingZero =
        std::all_of(plain.begin() + prefix->TotalSize(), plain.end(), [](char c) { return c == 0; });
    if (!format::HasValidCrc(plain, *prefix) || !isPaddingZero)
        return bad("header checksum mismatch");
    // After one encrypted header decrypts correctly, later failures are reported as damage rather
    // than as a wrong password.
    hasReadEncryptedHeader_ = true;
    position_ += crypto::kAesBlockSize + cipherSize;
    // Trims away the block padding, so callers get the same layout a plain header would have.
    plain.resize(prefix->TotalSize());
    return plain;
}

// Walks the headers in file order. The data area behind each header is skipped by moving
// `position_`, without reading it. Service headers are passed over. Returns the next file entry,
// or an empty optional once the end header is seen; every call after that also returns empty.
common::Result<std::optional<Entry>> ArchiveReader::Next() {
    while (!isAtEnd_) {
        auto header = ReadHeader();
        if (!header.ok())
            return header.status();
        const std::optional<format::HeaderPrefix> prefix = format::ReadHeaderPrefix(header.value());
        // ReadHeader has already checked the prefix, so it is known to be present.
        auto block = format::ParseBlock(std::string_view(header.value()).substr(4 + prefix->vintSize));
        if (!block.ok())
            return block.status();
        // An entry's data starts right after its header.
        const std::uint64_t dataOffset = position_;
        const std::uint64_t dataSize =
            (block.value().flags & format::kHasData) != 0 ? block.value().dataSize : 0;
        // ReadHeader succeeded, so `position_` is within the file and this subtraction cannot
        // wrap.
        if (dataSize > fileSize_ - dataOffset)
            return Damaged("data runs past the end of the archive");
        position_ += dataSize;
        switch (block.value().type) {
        case format::HeaderType::End:
            isAtEnd_ = true;
            break;
        case format::HeaderType::File: {
            auto parsed = format::ParseFileHeader(block.value());
            if (!parsed.ok())
                return parsed.status();
            Entry entry{std::move(parsed.value()), std::move(header.value()), dataOffset};
            // The data size is overwritten, so an entry without the data flag records 0.
            entry.header.dataSize = dataSize;
            // Only compressed entries are tracked. A non-solid one starts a new stream, which
            // clears the list and sets `decoderFile_` to kNoFile; a solid one is appended. For
            // example, A (non-solid) followed by B and C (solid) gives [A, B, C]. A later
            // non-solid D then leaves [D].
            if (!entry.header.IsStored()) {
                if ((entry.header.compression & format::kSolidFile) == 0) {
                    solidFiles_.clear();
                    decoderFile_ = kNoFile;
                }
                solidFiles_.push_back(entry);
            }
            return std::optional<Entry>(std::move(entry));
        }
        // A main or encryption header after the start of the archive is rejected.
        case format::HeaderType::Main:
        case format::HeaderType::Encryption:
            return Damaged("header out of place");
        case format::HeaderType::Service:
            break;
        }
    }
    return std::optional<Entry>();
}

// Returns Ok for unencrypted entries, and for encrypted ones that carry no check value. In that
// second case, only the checksum at the end of EntryStream can reveal a wrong password. Only a
// Wrong result from Verify fails here.
common::Status ArchiveReader::CheckPassword(const Entry& entry) {
    const std::optional<format::EncryptionRecord>& encryption = entry.header.encryption;
    if (!encryption)
        return common::Status::Ok();
    if (!keys_.HasPassword())
        return WrongPassword("'" + entry.header.name + "' is encrypted: a password is needed");
    if (!encryption->checkValue)
        return common::Status::Ok();
    auto check = keys_.Verify(encryption->salt, encryption->kdfCount, *encryption->checkValue);
    if (!check.ok())
        return check.status();
    if (check.value() == PasswordCheck::Wrong)
        return WrongPassword("wrong password for '" + entry.header.name + "'");
    return common::Status::Ok();
}

namespace {

// The data area of one entry, read in chunks from its own offset, so that reading the next header in
// between does not disturb it.
class StoredDataStream : public InputStream {
  public:
    // Owns a byte range of the shared file. It seeks to its own offset on every Read, because the
    // reader and other streams move the same file position.
    StoredDataStream(InputFile& file, std::uint64_t offset, std::uint64_t size)
        : file_(file), offset_(offset), remaining_(size) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        // Never reads past the end of the range. Once the range is used up, Read returns 0.
        size = static_cast<std::size_t>(std::min<std::uint64_t>(size, remaining_));
        if (size == 0)
            return std::size_t{0};
        common::Status status = file_.Seek(offset_);
        if (!status.ok())
            return status;
        auto got = file_.Read(buffer, size);
        if (!got.ok())
            return got.status();
        // A zero-length read while bytes remain means the file is shorter than its headers claim.
        if (got.value() == 0)
            return Damaged("unexpected end of archive");
        offset_ += got.value();
        remaining_ -= got.value();
        return got.value();
    }

  private:
    InputFile& file_;
    std::uint64_t offset_;
    std::uint64_t remaining_;
};

// The data area decrypted (padding included), or as stored when the entry is not encrypted.
class DecryptedStream : public InputStream {
  public:
    // A null `aes` makes the stream pass the stored bytes straight through.
    DecryptedStream(InputFile& file, const Entry& entry, std::unique_ptr<crypto::AesCbc> aes)
        : stored_(file, entry.dataOffset, entry.header.dataSize), aes_(std::move(aes)),
          name_(entry.header.name), dataSize_(entry.header.dataSize) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        if (!aes_)
            return stored_.Read(buffer, size);
        if (size == 0)
            return std::size_t{0};
        // When nothing is buffered and the caller's buffer holds at least one block, whole blocks
        // are decrypted directly into it. For example, a request of 100 bytes loads 96, with
        // 16-byte blocks.
        if (bufferAt_ == bufferEnd_ && size >= crypto::kAesBlockSize)
            return Load(static_cast<std::uint8_t*>(buffer),
                        size / crypto::kAesBlockSize * crypto::kAesBlockSize);
        // Smaller reads go through `buffer_`. It is allocated on first use at the smaller of
        // kChunkSize and the entry's data size, so small entries get small buffers.
        if (bufferAt_ == bufferEnd_) {
            if (buffer_.empty())
                buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, dataSize_)));
            auto loaded = Load(buffer_.data(), buffer_.size());
            if (!loaded.ok())
                return loaded.status();
            bufferAt_ = 0;
            bufferEnd_ = loaded.value();
        }
        // Hands out only what is buffered, so a Read may return fewer bytes than asked for.
        const std::size_t take = std::min(size, bufferEnd_ - bufferAt_);
        std::memcpy(buffer, buffer_.data() + bufferAt_, take);
        bufferAt_ += take;
        return take;
    }

  private:
    /// Reads up to `capacity` stored bytes (a whole number of blocks) and decrypts them; 0 at the end.
    common::Result<std::size_t> Load(std::uint8_t* target, std::size_t capacity) {
        // Keeps reading until `capacity` is full or the stored range ends. The same `aes_` object
        // decrypts every load, in stream order.
        std::size_t filled = 0;
        while (filled < capacity) {
            auto got = stored_.Read(target + filled, capacity - filled);
            if (!got.ok())
                return got.status();
            if (got.value() == 0)
                break;
            filled += got.value();
        }
        // A partial block means the data area was cut short, since OpenDataArea accepts only
        // encrypted sizes that are whole blocks.
        if (filled % crypto::kAesBlockSize != 0)
            return Damaged("unexpected end of data of '" + name_ + "'");
        if (filled > 0) {
            common::Status status = aes_->Process(target, filled);
            if (!status.ok())
                return status;
        }
        return filled;
    }

    StoredDataStream stored_;
    std::unique_ptr<crypto::AesCbc> aes_;
    std::string name_;
    std::uint64_t dataSize_;
    std::vector<std::uint8_t> buffer_;
    std::size_t bufferAt_ = 0;
    std::size_t bufferEnd_ = 0;
};

// The file's bytes from a plain source (the decrypted data area or the decoder), cut at the unpacked size
// and checked against the stored checksum at the end.
class EntryStream : public InputStream {
  public:
    /// `macKeys` is set when the stored checksum is a MAC of the CRC32 (then the keys compute ours).
    EntryStream(std::unique_ptr<InputStream> plain, const Entry& entry, KeyCache* macKeys)
        : plain_(std::move(plain)), macKeys_(macKeys), remaining_(entry.header.unpackedSize),
          header_(entry.header) {}

    // Counts down the unpacked size and runs the CRC only over bytes within it. Trailing padding
    // from the source is dropped. For example, with an unpacked size of 20 and 32 bytes decrypted,
    // Read returns 20. Once the count reaches zero, Read goes through Finish.
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        if (remaining_ == 0)
            return Finish();
        if (size == 0)
            return std::size_t{0};
        auto got = plain_->Read(buffer, size);
        if (!got.ok())
            return got.status();
        // The source ending before the unpacked size is reached is treated as damage.
        if (got.value() == 0)
            return Damaged("unexpected end of data of '" + header_.name + "'");
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(got.value(), remaining_));
        crc_ = crc32::Update(crc_, buffer, take);
        remaining_ -= take;
        return take;
    }

  private:
    // Compares the running CRC once, at end of stream, and then keeps returning 0. With no stored
    // checksum, nothing is compared. A mismatch leaves `isChecked_` false, so every later Read
    // repeats the error.
    common::Result<std::size_t> Finish() {
        if (isChecked_ || !header_.crc)
            return std::size_t{0};
        std::uint32_t actual = crc_;
        if (macKeys_ != nullptr) {
            // `macKeys_` is set only for encrypted entries that use a MAC, so `encryption` is
            // present here. The stored value is compared against the MAC of the CRC, not against
            // the CRC itself.
            auto mac = macKeys_->Mac(header_.encryption->salt, header_.encryption->kdfCount, crc_);
            if (!mac.ok())
                return mac.status();
            actual = mac.value();
        }
        // Without a check value, a wrong password shows only here.
        const bool mayBePassword = header_.encryption && !header_.encryption->checkValue;
        if (actual != *header_.crc)
            return common::Status::Error(common::ErrorCode::InvalidData,
                                         "checksum error in '" + header_.name + "'" +
                                             (mayBePassword ? " (wrong password?)" : ""));
        isChecked_ = true;
        return std::size_t{0};
    }

    std::unique_ptr<InputStream> plain_;
    KeyCache* macKeys_;
    std::uint64_t remaining_;
    format::FileHeader header_;
    std::uint32_t crc_ = 0;
    bool isChecked_ = false;
};

} // namespace

// Rejects split entries, entries of unknown size, unknown methods and oversized dictionaries
// before any key work is done. It then checks the password and builds the data stream. Encrypted
// data must be whole blocks. An encrypted stored entry must also exceed its unpacked size by less
// than one block: data 32 with unpacked 20 fits, but data 48 does not.
common::Result<ArchiveReader::DataArea> ArchiveReader::OpenDataArea(const Entry& entry) {
    const format::FileHeader& header = entry.header;
    if (header.IsSplit())
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "'" + header.name + "' continues in another volume: not supported");
    if ((header.fileFlags & format::kFileSizeUnknown) != 0)
        return common::Status::Error(common::ErrorCode::Unsupported,
                                     "'" + header.name + "' has no known size");
    const bool isCompressed = !header.IsStored();
    if (isCompressed) {
        // Nonzero version bits, or a method number above 5, are both treated as unknown.
        if ((header.compression & format::kVersionMask) != 0 || format::MethodOf(header.compression) > 5)
            return common::Status::Error(common::ErrorCode::Unsupported,
                                         "'" + header.name + "' uses an unknown compression method");
        if (format::DictionaryOf(header.compression) > Rar5Decoder::kMaxDictionary)
            return common::Status::Error(common::ErrorCode::Unsupported,
                                         "'" + header.name + "' needs a dictionary larger than 1 GB");
    }
    common::Status status = CheckPassword(entry);
    if (!status.ok())
        return status;

    std::unique_ptr<crypto::AesCbc> aes;
    DataArea area;
    if (header.encryption) {
        const format::EncryptionRecord& encryption = *header.encryption;
        const bool isStoredFit = header.dataSize >= header.unpackedSize &&
                                 header.dataSize - header.unpackedSize < crypto::kAesBlockSize;
        if (header.dataSize % crypto::kAesBlockSize != 0 || (!isCompressed && !isStoredFit))
            return Damaged("sizes of '" + header.name + "' do not fit");
        auto key = keys_.AesKey(encryption.salt, encryption.kdfCount);
        if (!key.ok())
            return key.status();
        auto created = crypto::CreateAes256Cbc(key.value(), encryption.iv, crypto::Direction::Decrypt);
        if (!created.ok())
            return created.status();
        aes = std::move(created.value());
        if (encryption.usesMac)
            area.macKeys = &keys_;
        // For encrypted data, `padding` is one less than the block size. Otherwise it stays at
        // DataArea's default.
        area.padding = crypto::kAesBlockSize - 1;
    } else if (!isCompressed && header.dataSize != header.unpackedSize) {
        return Damaged("sizes of '" + header.name + "' do not fit");
    }
    // DecryptedStream receives a null `aes` for unencrypted data and passes the bytes through.
    area.stream = std::make_unique<DecryptedStream>(file_, entry, std::move(aes));
    return area;
}

// A non-solid file gets a fresh decoder that replaces any existing one. A solid file continues the
// running decoder with its own data area, and fails if there is none. Any failure resets
// `decoder_`, so no later solid file continues a broken stream. The error message is prefixed with
// the file's name.
common::Status ArchiveReader::StartDecoder(const Entry& entry, DataArea area) {
    const format::FileHeader& header = entry.header;
    const std::uint64_t dictionary = format::DictionaryOf(header.compression);
    common::Status status;
    if ((header.compression & format::kSolidFile) == 0) {
        auto created = Rar5Decoder::Create(std::move(area.stream), header.dataSize, area.padding, dictionary,
                                           header.unpackedSize);
        status = created.status();
        decoder_ = created.ok() ? std::move(created.value()) : nullptr;
    } else if (!decoder_) {
        status = Damaged("solid file without the start of its stream");
    } else {
        status = decoder_->Continue(std::move(area.stream), header.dataSize, area.padding, dictionary,
                                    header.unpackedSize);
    }
    if (!status.ok()) {
        decoder_.reset();
        return common::Status::Error(status.code(), "'" + header.name + "': " + status.message());
    }
    return status;
}

// Reads the rest of the decoder's file, for the files after it.
static common::Status SkipRest(Rar5Decoder& decoder) {
    // Drains the decoder in 4096-byte pieces until it returns 0, which leaves it at the end of its
    // current file, ready for Continue.
    std::uint8_t sink[4096];
    for (;;) {
        auto got = decoder.Read(sink, sizeof sink);
        if (!got.ok())
            return got.status();
        if (got.value() == 0)
            return common::Status::Ok();
    }
}

// Moves the shared decoder to the start of `solidFiles_[index]`; the index comes from OpenEntry's
// search of that list. For example, with the decoder on file 1 and index 3, it drains file 1,
// starts and drains file 2, then starts file 3. Asking for file 1 again restarts from file 0.
common::Status ArchiveReader::SeekSolid(std::size_t index) {
    // A file at or before the decoder's is reached again only from the start of the stream.
    if (decoder_ && decoderFile_ >= index)
        decoder_.reset();
    std::size_t next = 0;
    if (decoder_) {
        next = decoderFile_ + 1;
        // If draining fails, the current stream position is lost, so the walk starts over from
        // file 0.
        if (!SkipRest(*decoder_).ok()) {
            decoder_.reset();
            next = 0;
        }
    }
    for (; next <= index; ++next) {
        const Entry& file = solidFiles_[next];
        auto area = OpenDataArea(file);
        // Each file's data area is opened afresh, which also checks its password and sizes.
        common::Status status = area.ok() ? StartDecoder(file, std::move(area.value())) : area.status();
        if (status.ok())
            decoderFile_ = next;
        if (status.ok() && next < index)
            status = SkipRest(*decoder_);
        if (status.ok())
            continue;
        decoder_.reset();
        // A failure of the target file itself is returned unchanged. A failure of an earlier file
        // is reported as blocking the target.
        if (next == index)
            return status;
        return common::Status::Error(
            status.code(), "'" + solidFiles_[index].header.name +
                               "' follows an unreadable file in a solid stream: " + status.message());
    }
    return common::Status::Ok();
}

namespace {

// The bytes of the file the reader's shared decoder was started on; it fails once the decoder has moved on.
class SharedDecoderStream : public InputStream {
  public:
    // Holds references to the reader's `decoder_` and `decoderTurn_`, so it must not outlive the
    // reader. It records the turn at creation; each solid OpenEntry raises the turn, which makes
    // every older stream fail on its next Read.
    SharedDecoderStream(const std::unique_ptr<Rar5Decoder>& decoder, const std::uint64_t& turn)
        : decoder_(decoder), turn_(turn), myTurn_(turn) {}

    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        if (turn_ != myTurn_ || !decoder_)
            return common::Status::Error(common::ErrorCode::Failed,
                                         "the entry was closed by opening another");
        return decoder_->Read(buffer, size);
    }

  private:
    const std::unique_ptr<Rar5Decoder>& decoder_;
    const std::uint64_t& turn_;
    std::uint64_t myTurn_;
};

} // namespace

// Stored entries read their data area directly. Compressed entries in the current solid list share
// the reader's decoder. A non-solid compressed entry left from an earlier stream gets a decoder of
// its own. A solid entry outside the current list cannot be reached.
common::Result<std::unique_ptr<InputStream>> ArchiveReader::OpenEntry(const Entry& entry) {
    const format::FileHeader& header = entry.header;
    if (header.IsStored()) {
        auto area = OpenDataArea(entry);
        if (!area.ok())
            return area.status();
        return std::unique_ptr<InputStream>(
            std::make_unique<EntryStream>(std::move(area.value().stream), entry, area.value().macKeys));
    }
    KeyCache* macKeys = header.encryption && header.encryption->usesMac ? &keys_ : nullptr;
    // Entries are matched by data offset, since the caller's Entry may be a copy of the one in the
    // list.
    const auto inStream = std::find_if(solidFiles_.begin(), solidFiles_.end(), [&](const Entry& file) {
        return file.dataOffset == entry.dataOffset;
    });
    if (inStream == solidFiles_.end()) {
        if ((header.compression & format::kSolidFile) != 0)
            return common::Status::Error(common::ErrorCode::Unsupported,
                                         "'" + header.name + "': files of a solid stream are read in order");
        // An entry left behind by Next: a decoder of its own.
        auto area = OpenDataArea(entry);
        if (!area.ok())
            return area.status();
        auto decoder =
            Rar5Decoder::Create(std::move(area.value().stream), header.dataSize, area.value().padding,
                                format::DictionaryOf(header.compression), header.unpackedSize);
        if (!decoder.ok())
            return common::Status::Error(decoder.status().code(),
                                         "'" + header.name + "': " + decoder.status().message());
        return std::unique_ptr<InputStream>(
            std::make_unique<EntryStream>(std::move(decoder.value()), entry, macKeys));
    }
    // The turn is raised before seeking, so older shared streams are invalidated even when
    // SeekSolid fails.
    ++decoderTurn_;
    common::Status status = SeekSolid(static_cast<std::size_t>(inStream - solidFiles_.begin()));
    if (!status.ok())
        return status;
    return std::unique_ptr<InputStream>(std::make_unique<EntryStream>(
        std::make_unique<SharedDecoderStream>(decoder_, decoderTurn_), entry, macKeys));
}

// Returns the raw bytes of the data area, with no decryption, decoding, size cut or checksum
// check.
common::Result<std::unique_ptr<InputStream>> ArchiveReader::OpenStoredData(const Entry& entry) {
    return std::unique_ptr<InputStream>(
        std::make_unique<StoredDataStream>(file_, entry.dataOffset, entry.header.dataSize));
}

} // namespace rar
