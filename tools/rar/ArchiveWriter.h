// tools/rar/ArchiveWriter.h: writes a RAR 5.0 archive, streaming each file through in chunks, compressed
// when that makes it smaller (or, in a solid archive, always, as one stream), with file data encrypted (and
// with hidden headers, every header too) when there is a password.
#pragma once

#include "common/Status.h"
#include "platform/Crypto.h"
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/ChunkPipe.h"
#include "tools/rar/Rar5Format.h"
#include "tools/rar/Rar5Keys.h"
#include "tools/rar/Streams.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rar {

class Rar5Encoder;

enum class Protection {
    None,
    Data,           // file data encrypted, names and sizes readable; checksums stored as MACs
    DataAndHeaders, // every header encrypted as well
};

class ArchiveWriter {
  public:
    /// Puts the source back to its first byte.
    using Rewind = std::function<common::Status()>;

    /// Writes the signature and the opening headers. The output and the keys are borrowed and must
    /// outlive the writer; the keys hold the password unless `protection` is None. `method` is the
    /// compression method, 0 (store) to 5 (smallest). A solid archive compresses its files as one stream,
    /// so that each may copy from those before it; `streamSize`, about how many bytes it will hold, chooses
    /// its dictionary.
    static common::Result<std::unique_ptr<ArchiveWriter>> Create(OutputFile& out, KeyCache& keys,
                                                                 Protection protection, unsigned method = 0,
                                                                 bool isSolid = false,
                                                                 std::uint64_t streamSize = UINT64_MAX);
    ~ArchiveWriter();

    /// Adds `size` bytes of `source` as the entry `name` (UTF-8), with its modification time (FILETIME)
    /// when known. The header goes ahead of the data with a blank checksum and is filled in afterwards.
    /// The source is read on a second thread while this one compresses and writes. A file is compressed
    /// when the method asks for it and `rewind` is given: one whose start looks incompressible is stored
    /// unless a later part looks compressible, one that does not shrink is read again and stored. In a solid
    /// archive every other file is compressed (with or without `rewind`), and a stored one leaves the stream
    /// as it was; empty files wait for Finish, which stores them after the others. Fails when the source ends
    /// early, or with Cancelled once `cancelled` is set.
    common::Status AddFile(std::string_view name, InputStream& source, std::uint64_t size,
                           std::optional<std::uint64_t> fileTime, const std::atomic<bool>& cancelled,
                           const Rewind& rewind = {});

    /// Stores an entry of another archive as it is: its header unchanged (encrypted again if ours are
    /// hidden) and its data area copied from `storedData`.
    common::Status CopyEntry(const Entry& entry, InputStream& storedData, const std::atomic<bool>& cancelled);

    /// Whether the file's first bytes and samples spread over the rest all look incompressible; the file is
    /// sought back to its start after.
    static common::Result<bool> SamplesLookIncompressible(std::string_view name, InputFile& file,
                                                          std::uint64_t size);

    /// Ends the solid stream: the files added after it are stored. (Stored files amid a solid stream put
    /// unar off the files after them.)
    void EndSolidStream();

    /// Stores the empty files of a solid archive, then writes the end of archive header. The caller closes
    /// the output.
    common::Status Finish();

  private:
    // What AddFile learns on the way: the data size and the CRC32 of the file.
    struct Written {
        std::uint64_t dataSize = 0;
        std::uint32_t crc = 0;
        bool isSmaller = true;
    };

    ArchiveWriter(OutputFile& out, KeyCache& keys, Protection protection, unsigned method, bool isSolid,
                  std::uint64_t streamSize);

    /// A file header for the entry, with an encryption record and a fresh cipher when data is encrypted.
    common::Result<std::unique_ptr<platform::crypto::AesCbc>> Prepare(format::FileHeader& header);
    common::Result<Written> Store(std::string_view name, InputStream& source, std::uint64_t size,
                                  platform::crypto::AesCbc* aes, const std::atomic<bool>& cancelled);
    common::Result<Written> Compress(std::string_view name, InputStream& source, std::uint64_t size,
                                     platform::crypto::AesCbc* aes, const std::atomic<bool>& cancelled);
    /// Writes the header with the final size and checksum over the blank one at `headerAt`.
    common::Status FillInHeader(format::FileHeader& header, std::uint64_t headerAt, const Written& written);

    common::Status Write(const void* data, std::size_t size);
    /// Writes a header, with its own random IV and zero padding when headers are hidden.
    common::Status WriteHeader(std::string_view plain);
    /// Fills the buffer with `size` bytes from the source.
    static common::Status Fill(InputStream& source, std::uint8_t* buffer, std::size_t size,
                               std::string_view name);
    /// The next chunk of the source (0 once `left`, counting down, is 0), added to `crc` when given.
    static common::Result<std::size_t> NextChunk(InputStream& source, std::string_view name,
                                                 std::uint64_t& left, std::uint8_t* buffer,
                                                 const std::atomic<bool>& cancelled, std::uint32_t* crc);

    OutputFile& out_;
    KeyCache& keys_;
    Protection protection_;
    unsigned method_;
    bool isSolid_;
    std::uint64_t streamSize_;
    std::unique_ptr<Rar5Encoder> solidEncoder_; // once the solid stream has begun
    struct EmptyFile {
        std::string name;
        std::optional<std::uint64_t> fileTime;
    };
    std::vector<EmptyFile> emptyFiles_;
    bool isClosing_ = false;
    format::Salt salt_{}; // one salt for the archive: one key derivation however many files
    std::optional<platform::crypto::Aes256Key> key_;
    std::optional<format::CheckValue> checkValue_;
    std::uint64_t position_ = 0;
    ChunkPipe pipe_;
};

} // namespace rar
