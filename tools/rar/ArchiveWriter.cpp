// tools/rar/ArchiveWriter.cpp: the writer recipe of RAR 5.0: stored entries, and compressed ones whose
// header is written ahead with a data size wide enough for the stored form, so that it keeps its length.
#include "tools/rar/ArchiveWriter.h"

#include "tools/rar/ChunkPipe.h"
#include "tools/rar/Crc32.h"
#include "tools/rar/Incompressible.h"
#include "tools/rar/Rar5Encoder.h"

#include <algorithm>
#include <cstring>

namespace rar {

namespace crypto = platform::crypto;

// A multiple of the AES block, so that only the last chunk of a file needs padding.
static constexpr std::size_t kChunkSize = std::size_t{1} << 18;

// Rounds up to a whole number of AES blocks (16 bytes): 0 stays 0, 17 becomes 32, 32 stays 32.
static std::uint64_t RoundUpToBlock(std::uint64_t size) {
    return (size + crypto::kAesBlockSize - 1) / crypto::kAesBlockSize * crypto::kAesBlockSize;
}

// NextChunk checks the flag once per chunk, so a cancel takes effect at the next chunk boundary
// rather than mid-read.
static common::Status Cancelled() {
    return common::Status::Error(common::ErrorCode::Cancelled, "cancelled by the user");
}

// A compression that has not shrunk the first this many bytes at all is given up for storing.
static constexpr std::uint64_t kTrialSize = std::uint64_t{4} << 20;

// A solid file is compressed whatever it becomes; its header is written ahead wide enough for this.
static std::uint64_t SolidDataBound(std::uint64_t size) {
    // Gives the width for the file header's data size field, which is written before the
    // compressed size is known. For example, 1000 bytes gives 2*1000+4096 = 6096, already a
    // multiple of 16. Compress fails a solid file whose output passes this bound less one block,
    // so the padded data always fits the width.
    return RoundUpToBlock(2 * size + 4096);
}

// A solid stream that turns out longer than announced must not fall under unar's fault with small
// dictionaries, so it declares at least this much.
static constexpr std::uint64_t kLeastSolidDictionary = std::uint64_t{512} << 10;

// A solid archive needs compression, so method 0 clears isSolid_. streamSize is raised to at least
// 512 KiB: 100 KiB becomes 512 KiB, while the UINT64_MAX default stays as it is.
ArchiveWriter::ArchiveWriter(OutputFile& out, KeyCache& keys, Protection protection, unsigned method,
                             bool isSolid, std::uint64_t streamSize)
    : out_(out), keys_(keys), protection_(protection), method_(method), isSolid_(isSolid && method > 0),
      streamSize_(std::max(streamSize, kLeastSolidDictionary)), pipe_(kChunkSize) {}

// Defined here, where Rar5Encoder is a complete type, because destroying the unique_ptr member
// needs it.
ArchiveWriter::~ArchiveWriter() = default;

// The steps run in a fixed order: signature, then key derivation, then the encryption header
// (hidden headers only), then the main header. The key must exist before the first WriteHeader
// that encrypts. On failure the writer is destroyed, but the bytes already written stay in `out`.
common::Result<std::unique_ptr<ArchiveWriter>> ArchiveWriter::Create(OutputFile& out, KeyCache& keys,
                                                                     Protection protection, unsigned method,
                                                                     bool isSolid, std::uint64_t streamSize) {
    std::unique_ptr<ArchiveWriter> writer(
        new ArchiveWriter(out, keys, protection, method, isSolid, streamSize));
    // The signature goes through Write, not WriteHeader, so it is never encrypted.
    common::Status status = writer->Write(format::kSignature.data(), format::kSignature.size());
    if (!status.ok())
        return status;
    if (protection != Protection::None) {
        if (!keys.HasPassword())
            return common::Status::Error(common::ErrorCode::InvalidData, "encryption needs a password");
        // One fresh salt per archive. Every file's key, check value and MAC derive from it, so the
        // costly key derivation runs only once.
        status = crypto::RandomBytes(writer->salt_);
        if (!status.ok())
            return status;
        auto key = keys.AesKey(writer->salt_, format::kKdfCount);
        if (!key.ok())
            return key.status();
        writer->key_ = key.value();
        auto check = keys.CheckValue(writer->salt_, format::kKdfCount);
        if (!check.ok())
            return check.status();
        writer->checkValue_ = check.value();
    }
    // This header stays plain and comes before the main header. It carries the salt and check
    // value, so a reader can derive the key and test the password before decrypting any header.
    if (protection == Protection::DataAndHeaders) {
        const std::string header =
            format::EncodeEncryptionHeader({format::kKdfCount, writer->salt_, writer->checkValue_});
        status = writer->Write(header.data(), header.size());
        if (!status.ok())
            return status;
    }
    // Goes through WriteHeader, so under DataAndHeaders even the main header is encrypted.
    status = writer->WriteHeader(format::EncodeMainHeader(writer->isSolid_ ? format::kArchiveIsSolid : 0));
    if (!status.ok())
        return status;
    return writer;
}

// position_ advances only on a successful write. AddFile and FillInHeader rely on it to find a
// header's offset and the end of the data.
common::Status ArchiveWriter::Write(const void* data, std::size_t size) {
    common::Status status = out_.Write(data, size);
    if (status.ok())
        position_ += size;
    return status;
}

// With hidden headers each header is stored as a fresh random IV followed by the header,
// zero-padded and CBC-encrypted. A 45-byte header becomes 16 + 48 = 64 bytes. Each header has its
// own cipher, so it decrypts on its own.
common::Status ArchiveWriter::WriteHeader(std::string_view plain) {
    if (protection_ != Protection::DataAndHeaders)
        return Write(plain.data(), plain.size());
    crypto::AesBlock iv{};
    common::Status status = crypto::RandomBytes(iv);
    if (!status.ok())
        return status;
    auto aes = crypto::CreateAes256Cbc(*key_, iv, crypto::Direction::Encrypt);
    if (!aes.ok())
        return aes.status();
    std::string stored(reinterpret_cast<const char*>(iv.data()), iv.size());
    stored += plain;
    stored.resize(iv.size() + RoundUpToBlock(plain.size()), '\0');
    status = aes.value()->Process(reinterpret_cast<std::uint8_t*>(stored.data()) + iv.size(),
                                  stored.size() - iv.size());
    if (!status.ok())
        return status;
    return Write(stored.data(), stored.size());
}

// Loops because a Read may return fewer bytes than asked. A 0 before `size` is reached means the
// source shrank since its size was taken.
common::Status ArchiveWriter::Fill(InputStream& source, std::uint8_t* buffer, std::size_t size,
                                   std::string_view name) {
    std::size_t filled = 0;
    while (filled < size) {
        auto got = source.Read(buffer + filled, size - filled);
        if (!got.ok())
            return got.status();
        if (got.value() == 0)
            return common::Status::Error(common::ErrorCode::Failed,
                                         "'" + std::string(name) + "' got shorter while it was read");
        filled += got.value();
    }
    return common::Status::Ok();
}

// A finished file returns 0 before the cancel check, so a completed file is never reported as
// cancelled. With left = 300000 and 256 KiB chunks, this returns 262144, then 37856, then 0. The
// CRC covers the plain bytes, before any encryption.
common::Result<std::size_t> ArchiveWriter::NextChunk(InputStream& source, std::string_view name,
                                                     std::uint64_t& left, std::uint8_t* buffer,
                                                     const std::atomic<bool>& cancelled, std::uint32_t* crc) {
    if (left == 0)
        return std::size_t{0};
    if (cancelled.load())
        return Cancelled();
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(left, kChunkSize));
    common::Status filled = Fill(source, buffer, chunk, name);
    if (!filled.ok())
        return filled;
    if (crc != nullptr)
        *crc = crc32::Update(*crc, buffer, chunk);
    left -= chunk;
    return chunk;
}

// Returns a null cipher when nothing is encrypted; Store and Compress then write the bytes plain.
// Otherwise the entry gets a random IV under the archive key, and the record goes into the header.
common::Result<std::unique_ptr<crypto::AesCbc>> ArchiveWriter::Prepare(format::FileHeader& header) {
    if (protection_ == Protection::None)
        return std::unique_ptr<crypto::AesCbc>();
    format::EncryptionRecord record;
    record.salt = salt_;
    // Hidden headers open only with the right password, which the archive's encryption header checks: a
    // copy in every file would cost each one a 16-byte block.
    if (protection_ == Protection::Data)
        record.checkValue = checkValue_;
    // With readable headers a plain CRC would tell something about the content.
    record.usesMac = protection_ == Protection::Data;
    common::Status status = crypto::RandomBytes(record.iv);
    if (!status.ok())
        return status;
    header.encryption = record;
    return crypto::CreateAes256Cbc(*key_, record.iv, crypto::Direction::Encrypt);
}

// Without encryption the stored size is the file size; with it, the size is padded to a block
// (1000 becomes 1008).
common::Status ArchiveWriter::AddFile(std::string_view name, InputStream& source, std::uint64_t size,
                                      std::optional<std::uint64_t> fileTime,
                                      const std::atomic<bool>& cancelled, const Rewind& rewind) {
    const std::uint64_t storedSize = protection_ == Protection::None ? size : RoundUpToBlock(size);
    if (isSolid_ && size == 0 && !isClosing_) {
        // Stored within a solid stream, an empty file puts unar off the files after it; compressed, it puts
        // bsdtar off. Stored at the end, it troubles neither.
        emptyFiles_.push_back({std::string(name), fileTime});
        return common::Status::Ok();
    }
    // A non-solid file needs `rewind` to compress, because a given-up try must read the source
    // again to store it. Solid files compress until EndSolidStream.
    const bool mayCompress = method_ > 0 && size > 0 && (isSolid_ ? !isClosing_ : static_cast<bool>(rewind));
    const std::uint64_t headerAt = position_;
    // The compressed try comes first and the stored try second. The stored pass runs only when
    // compression was skipped or gave up.
    for (bool isCompressing : {true, false}) {
        if (isCompressing && !mayCompress)
            continue;
        format::FileHeader header;
        header.flags = format::kHasData;
        header.dataSize = storedSize;
        // The width is fixed now so that FillInHeader's rewrite keeps the same length. A non-solid
        // compressed file is given up before reaching `size`, so its padded data size fits in the
        // width of storedSize.
        header.dataSizeWidth = format::VintSize(isSolid_ ? SolidDataBound(size) : storedSize);
        header.unpackedSize = size;
        header.crc = 0;
        header.name = std::string(name);
        header.fileTime = fileTime;
        if (isCompressing) {
            // Every file of a solid stream shares one dictionary, sized for the whole stream; a
            // non-solid file is sized by itself.
            const std::uint64_t expected = isSolid_ ? streamSize_ : size;
            header.compression = format::CompressionInfo(method_, Rar5Encoder::Dictionary(method_, expected));
            // Files after the one that started the shared encoder are marked as continuing the
            // solid stream.
            if (solidEncoder_)
                header.compression |= format::kSolidFile;
        }
        // Prepare runs on each try, so the stored retry gets a new IV and a new cipher rather than
        // the state left by the abandoned compression.
        auto aes = Prepare(header);
        if (!aes.ok())
            return aes.status();
        // On the second try both the source and the output go back to the header's start,
        // overwriting the abandoned compressed data.
        if (position_ != headerAt) {
            common::Status status = rewind();
            if (status.ok())
                status = out_.Seek(headerAt);
            if (!status.ok())
                return status;
            position_ = headerAt;
        }
        common::Status status = WriteHeader(format::EncodeFileHeader(header));
        if (!status.ok())
            return status;
        auto written = isCompressing ? Compress(name, source, size, aes.value().get(), cancelled)
                                     : Store(name, source, size, aes.value().get(), cancelled);
        if (!written.ok())
            return written.status();
        // isSmaller is false only when compression gave up. A stored Written keeps the default
        // true, so that pass fills in its header.
        if (written.value().isSmaller)
            return FillInHeader(header, headerAt, written.value());
    }
    return common::Status::Ok();
}

// The sample count is size / 64 KiB, clamped to 1..5: a 200 KiB file gives 3 samples. With several
// samples, sample k starts at k/(samples-1) of (size - sample), so the first starts at 0 and the
// last ends at the file's end. The loop stops at the first sample that looks compressible. On an
// error the seek back to 0 is skipped.
common::Result<bool> ArchiveWriter::SamplesLookIncompressible(std::string_view name, InputFile& file,
                                                              std::uint64_t size) {
    // Up to five samples, one for each 64 KiB at most: the start, the end and between.
    constexpr std::uint64_t kMostSamples = 5;
    constexpr std::uint64_t kBytesPerSample = std::uint64_t{64} << 10;
    const std::uint64_t sample = std::min<std::uint64_t>(size, kIncompressibleSample);
    const std::uint64_t samples = std::clamp<std::uint64_t>(size / kBytesPerSample, 1, kMostSamples);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(sample));
    bool isIncompressible = true;
    for (std::uint64_t k = 0; k < samples && isIncompressible; ++k) {
        common::Status status = file.Seek(samples == 1 ? 0 : (size - sample) * k / (samples - 1));
        if (status.ok())
            status = Fill(file, bytes.data(), bytes.size(), name);
        if (!status.ok())
            return status;
        isIncompressible = LooksIncompressible(bytes.data(), bytes.size());
    }
    common::Status status = file.Seek(0);
    if (!status.ok())
        return status;
    return isIncompressible;
}

// The producer pads a partial chunk with zeros to a whole block and encrypts in place. Because
// kChunkSize is a block multiple, only the last chunk is partial: a 1000-byte file is stored as
// 1008 bytes. The CBC cipher keeps its state across chunks.
common::Result<ArchiveWriter::Written> ArchiveWriter::Store(std::string_view name, InputStream& source,
                                                            std::uint64_t size, crypto::AesCbc* aes,
                                                            const std::atomic<bool>& cancelled) {
    // Read, checksum and encrypt on the second thread; write here.
    Written written;
    std::uint64_t left = size;
    const ChunkPipe::Outcome copied = pipe_.Run(
        [&](std::uint8_t* buffer) -> common::Result<std::size_t> {
            auto read = NextChunk(source, name, left, buffer, cancelled, &written.crc);
            if (!read.ok() || read.value() == 0 || aes == nullptr)
                return read;
            const std::size_t chunk = read.value();
            const auto stored = static_cast<std::size_t>(RoundUpToBlock(chunk));
            std::memset(buffer + chunk, 0, stored - chunk);
            common::Status encrypted = aes->Process(buffer, stored);
            if (!encrypted.ok())
                return encrypted;
            return stored;
        },
        [&](const std::uint8_t* data, std::size_t stored) {
            written.dataSize += stored;
            return Write(data, stored);
        });
    if (!copied.status.ok())
        return copied.status;
    return written;
}

// Encoder output passes through the sink into `pending`. flush encrypts and writes only whole
// blocks, keeping the rest: with 262150 bytes pending, 262144 go out and 6 wait. The final flush
// pads the tail with zeros. Without a cipher, everything pending goes out.
common::Result<ArchiveWriter::Written> ArchiveWriter::Compress(std::string_view name, InputStream& source,
                                                               std::uint64_t size, crypto::AesCbc* aes,
                                                               const std::atomic<bool>& cancelled) {
    Written written;
    // Compressed bytes wait here until a whole number of AES blocks can go out.
    std::vector<std::uint8_t> pending;
    auto flush = [&](bool isLast) -> common::Status {
        std::size_t count = pending.size();
        if (aes != nullptr) {
            if (isLast)
                pending.resize(static_cast<std::size_t>(RoundUpToBlock(count)), 0);
            count = pending.size() / crypto::kAesBlockSize * crypto::kAesBlockSize;
            common::Status status = aes->Process(pending.data(), count);
            if (!status.ok())
                return status;
        }
        common::Status status = Write(pending.data(), count);
        written.dataSize += count;
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
        return status;
    };
    std::uint64_t consumed = 0;
    std::uint64_t packed = 0;
    bool isGivenUp = false;
    Rar5Encoder::Sink sink = [&](const std::uint8_t* data, std::size_t count) -> common::Status {
        packed += count;
        // Keeps one block free for the final padding, so the padded data never passes the bound
        // chosen for the header's width. This error is not a give-up, so AddFile fails.
        if (isSolid_ && packed > SolidDataBound(size) - crypto::kAesBlockSize)
            return common::Status::Error(common::ErrorCode::Failed,
                                         "'" + std::string(name) + "' grew too much");
        // A non-solid file gives up once its output reaches the file size, or once 4 MiB have been
        // read and the output is no smaller than the input. For example, 4.1 MiB out for 4 MiB in
        // gives up.
        if (!isSolid_ && (packed >= size || (consumed >= kTrialSize && packed >= consumed))) {
            isGivenUp = true;
            return common::Status::Error(common::ErrorCode::Failed, "the file does not shrink");
        }
        pending.insert(pending.end(), data, data + count);
        return pending.size() >= kChunkSize ? flush(false) : common::Status::Ok();
    };
    std::unique_ptr<Rar5Encoder> ownEncoder;
    // A non-solid file gets its own encoder. In a solid archive, the first compressed file creates
    // the shared encoder with an unknown size, and each later file hands it this call's sink.
    if (!isSolid_)
        ownEncoder = std::make_unique<Rar5Encoder>(method_, size, std::move(sink));
    else if (!solidEncoder_)
        solidEncoder_ =
            std::make_unique<Rar5Encoder>(method_, Rar5Encoder::kUnknownSize, std::move(sink), streamSize_);
    else
        solidEncoder_->NextFile(std::move(sink));
    Rar5Encoder& encoder = isSolid_ ? *solidEncoder_ : *ownEncoder;

    // Read and checksum on the second thread; compress and write here.
    std::uint64_t left = size;
    const ChunkPipe::Outcome copied = pipe_.Run(
        [&](std::uint8_t* buffer) { return NextChunk(source, name, left, buffer, cancelled, &written.crc); },
        [&](const std::uint8_t* data, std::size_t count) {
            consumed += count;
            return encoder.Write(data, count);
        });
    common::Status status = copied.status;
    if (status.ok())
        status = encoder.Finish();
    if (status.ok())
        status = flush(true);
    // Checked before `status`, so the sink's error becomes a stored retry instead of a failure.
    // The compressed bytes already written are later overwritten or cut off by Finish's Truncate.
    if (isGivenUp) {
        written.isSmaller = false;
        return written;
    }
    if (!status.ok())
        return status;
    return written;
}

// With a MAC the CRC field holds a MAC keyed from the archive salt, not the plain CRC. The fields
// keep their encoded lengths, so the rewrite is exactly as long as the blank header. position_ is
// set back before the write because Write advances it, then restored to the end of the data.
common::Status ArchiveWriter::FillInHeader(format::FileHeader& header, std::uint64_t headerAt,
                                           const Written& written) {
    header.dataSize = written.dataSize;
    header.crc = written.crc;
    if (header.encryption && header.encryption->usesMac) {
        auto mac = keys_.Mac(salt_, format::kKdfCount, written.crc);
        if (!mac.ok())
            return mac.status();
        header.crc = mac.value();
    }
    const std::string filled = format::EncodeFileHeader(header);
    const std::uint64_t end = position_;
    common::Status status = out_.Seek(headerAt);
    if (!status.ok())
        return status;
    position_ = headerAt;
    status = WriteHeader(filled);
    if (!status.ok())
        return status;
    position_ = end;
    return out_.Seek(end);
}

// The header goes through WriteHeader, so it is encrypted when our headers are hidden. The data is
// copied as stored, without a CRC, because it may be encrypted.
common::Status ArchiveWriter::CopyEntry(const Entry& entry, InputStream& storedData,
                                        const std::atomic<bool>& cancelled) {
    common::Status status = WriteHeader(entry.storedHeader);
    if (!status.ok())
        return status;
    std::uint64_t left = entry.header.dataSize;
    const ChunkPipe::Outcome copied = pipe_.Run(
        [&](std::uint8_t* buffer) {
            return NextChunk(storedData, entry.header.name, left, buffer, cancelled, nullptr);
        },
        [&](const std::uint8_t* data, std::size_t size) { return Write(data, size); });
    return copied.status;
}

namespace {

// The source given to AddFile for the deferred empty files; any read yields 0 bytes.
class NoBytes final : public InputStream {
  public:
    common::Result<std::size_t> Read(void*, std::size_t) override { return std::size_t{0}; }
};

} // namespace

// Only sets the flag. Later solid files are stored, and empty files are no longer deferred.
void ArchiveWriter::EndSolidStream() {
    isClosing_ = true;
}

// The stream is ended first, so the empty files added again here are stored rather than deferred a
// second time. Only solid archives ever fill emptyFiles_, and these additions cannot be cancelled.
common::Status ArchiveWriter::Finish() {
    EndSolidStream();
    for (const EmptyFile& file : emptyFiles_) {
        NoBytes none;
        const std::atomic<bool> notCancelled{false};
        common::Status status = AddFile(file.name, none, 0, file.fileTime, notCancelled);
        if (!status.ok())
            return status;
    }
    common::Status status = WriteHeader(format::EncodeEndHeader());
    if (!status.ok())
        return status;
    // A compressed try that was given up may have written past where the archive now ends.
    return out_.Truncate();
}

} // namespace rar
