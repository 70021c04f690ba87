// tools/rar/ArchiveWriter.h: writes a RAR 5.0 archive of stored entries, streaming each file through in
// chunks, with file data encrypted (and with hidden headers, every header too) when there is a password.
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
#include <memory>
#include <optional>
#include <string_view>

namespace rar {

enum class Protection {
    None,
    Data,           // file data encrypted, names and sizes readable; checksums stored as MACs
    DataAndHeaders, // every header encrypted as well
};

class ArchiveWriter {
  public:
    /// Writes the signature and the opening headers. The output and the keys are borrowed and must
    /// outlive the writer; the keys hold the password unless `protection` is None.
    static common::Result<std::unique_ptr<ArchiveWriter>> Create(OutputFile& out, KeyCache& keys,
                                                                 Protection protection);

    /// Stores `size` bytes of `source` as the entry `name` (UTF-8), with its modification time (FILETIME)
    /// when known. The header goes ahead of the data with a blank checksum and is filled in afterwards,
    /// so a file is read once. The source is read on a second thread while this one writes. Fails when the
    /// source ends early, or with Cancelled once `cancelled` is set.
    common::Status AddFile(std::string_view name, InputStream& source, std::uint64_t size,
                           std::optional<std::uint64_t> fileTime, const std::atomic<bool>& cancelled);

    /// Stores an entry of another archive as it is: its header unchanged (encrypted again if ours are
    /// hidden) and its data area copied from `storedData`.
    common::Status CopyEntry(const Entry& entry, InputStream& storedData, const std::atomic<bool>& cancelled);

    /// Writes the end of archive header. The caller closes the output.
    common::Status Finish();

  private:
    ArchiveWriter(OutputFile& out, KeyCache& keys, Protection protection);

    common::Status Write(const void* data, std::size_t size);
    /// Writes a header, with its own random IV and zero padding when headers are hidden.
    common::Status WriteHeader(std::string_view plain);
    /// Fills the buffer with `size` bytes from the source.
    static common::Status Fill(InputStream& source, std::uint8_t* buffer, std::size_t size,
                               std::string_view name);

    OutputFile& out_;
    KeyCache& keys_;
    Protection protection_;
    format::Salt salt_{}; // one salt for the archive: one key derivation however many files
    std::optional<platform::crypto::Aes256Key> key_;
    std::optional<format::CheckValue> checkValue_;
    std::uint64_t position_ = 0;
    ChunkPipe pipe_;
};

} // namespace rar
