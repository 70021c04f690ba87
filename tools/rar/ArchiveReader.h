// tools/rar/ArchiveReader.h: reads a RAR 5.0 archive entry by entry, headers decrypted when the archive
// hides them, and streams an entry's bytes decrypted and checked against its stored checksum.
#pragma once

#include "common/Status.h"
#include "tools/rar/Rar5Format.h"
#include "tools/rar/Rar5Keys.h"
#include "tools/rar/Streams.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rar {

struct Entry {
    format::FileHeader header;
    std::string storedHeader; // the plain header as stored (CRC, size, fields), to copy it unchanged
    std::uint64_t dataOffset = 0;
};

class Rar5Decoder;

/// Errors: InvalidData for a damaged archive or a checksum mismatch, AccessDenied for a wrong or missing
/// password, Unsupported for what we do not read (older format, volumes).
class ArchiveReader {
  public:
    /// Reads the signature and the headers up to the main header; with hidden headers this checks the
    /// password. The file and the keys are borrowed and must outlive the reader.
    static common::Result<std::unique_ptr<ArchiveReader>> Open(InputFile& file, KeyCache& keys);

    bool HasEncryptedHeaders() const { return headerKey_.has_value(); }

    /// The next file or folder entry; nothing after the end of archive header. Service headers are skipped.
    common::Result<std::optional<Entry>> Next();

    /// For an encrypted entry: a password is there and, when the entry stores a check value, it matches.
    common::Status CheckPassword(const Entry& entry);

    /// The entry's file bytes, decrypted. The read that reaches the end compares the checksum and fails
    /// with InvalidData on a mismatch, so a consumer that reads to the end has verified the data.
    /// Compressed entries share one decoder: opening one ends the stream of the one opened before. In a
    /// solid archive the files before the entry in its solid stream are decoded first when they have not
    /// been read yet (from the stream's start when the entry lies behind the decoder).
    common::Result<std::unique_ptr<InputStream>> OpenEntry(const Entry& entry);

    /// The entry's data area as stored (still encrypted, if it was).
    common::Result<std::unique_ptr<InputStream>> OpenStoredData(const Entry& entry);

    ~ArchiveReader();

  private:
    ArchiveReader(InputFile& file, KeyCache& keys, std::uint64_t fileSize);

    // The entry's data area, decrypted, and the keys of its MAC when the checksum is one.
    struct DataArea {
        std::unique_ptr<InputStream> stream;
        KeyCache* macKeys = nullptr;
        std::uint64_t padding = 0; // bytes after the compressed data that are only AES padding
    };
    common::Result<DataArea> OpenDataArea(const Entry& entry);
    /// Puts the shared decoder at the start of the solid stream's file `index`, decoding the files before.
    common::Status SeekSolid(std::size_t index);
    common::Status StartDecoder(const Entry& entry, DataArea area);

    common::Status ReadAt(std::uint64_t offset, std::size_t size, std::string& bytes);
    /// The next header at position_ as plain bytes; moves position_ past it.
    common::Result<std::string> ReadHeader();
    common::Result<std::string> ReadPlainHeader();
    common::Result<std::string> ReadEncryptedHeader();
    common::Status OpenHeaderEncryption(const format::EncryptionHeader& header);

    InputFile& file_;
    KeyCache& keys_;
    std::uint64_t fileSize_;
    std::uint64_t position_ = 0;
    std::optional<platform::crypto::Aes256Key> headerKey_;
    // Without a verified check value, a bad first encrypted header most likely means a wrong password.
    bool isPasswordVerified_ = false;
    bool hasReadEncryptedHeader_ = false;
    bool isAtEnd_ = false;

    // The compressed entries of the solid stream that Next has reached, its first (non-solid) file first.
    std::vector<Entry> solidFiles_;
    std::unique_ptr<Rar5Decoder> decoder_;
    std::size_t decoderFile_ = 0;   // the index in solidFiles_ of the decoder's file, if it is one of them
    std::uint64_t decoderTurn_ = 0; // counts the files the decoder has started, so old streams can tell
};

} // namespace rar
