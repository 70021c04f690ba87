// builder/SingleFile.cpp: the archive is written into a temporary file beside the target first (the RAR
// writer fills in each header after its data), then copied behind the launcher while it is hashed.
#include "builder/SingleFile.h"

#include "common/WinPath.h"
#include "common/package/SingleFile.h"
#include "platform/Crypto.h"
#include "platform/FileTransfer.h"
#include "tools/rar/ArchiveWriter.h"
#include "tools/rar/Rar5Keys.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace builder {

namespace {

namespace sf = common::package::singlefile;

// Read buffer size for Append: 1 << 20 is 1,048,576 bytes. A 3,000,000-byte archive is copied in
// three reads (1,048,576 + 1,048,576 + 902,848), and a fourth read that returns 0 ends the loop.
constexpr std::size_t kChunkSize = 1 << 20;

// Hands a borrowed FileStream to the archive writer as its input. The stream must outlive this
// object, and each Read, with its error, passes straight through.
class StreamInput final : public rar::InputStream {
  public:
    explicit StreamInput(platform::FileStream& stream) : stream_(stream) {}
    common::Result<std::size_t> Read(void* buffer, std::size_t size) override {
        return stream_.Read(buffer, size);
    }

  private:
    platform::FileStream& stream_;
};

// The archive writer's output on a file stream that seeks; it never writes past the end it reached.
class StreamOutput final : public rar::OutputFile {
  public:
    explicit StreamOutput(platform::FileStream& stream) : stream_(stream) {}
    common::Status Write(const void* data, std::size_t size) override {
        common::Status status = stream_.Write(data, size);
        position_ += size;
        // end_ keeps the furthest byte reached, so seeking back to fill in a header and rewriting
        // it does not move it. For example, writing 100 bytes, seeking to 10 and writing 20 leaves
        // position_ at 30 and end_ at 100.
        end_ = std::max(end_, position_);
        return status;
    }
    common::Status Seek(std::uint64_t offset) override {
        // The offset is recorded before the stream seeks, so Truncate compares the position the
        // writer asked for with end_.
        position_ = offset;
        return stream_.Seek(offset);
    }
    common::Status Truncate() override {
        // Truncate succeeds, doing nothing, only when the writer stands at the furthest point it
        // reached. Any request that would cut the file shorter is refused with Unsupported.
        if (position_ == end_)
            return common::Status::Ok();
        return common::Status::Error(common::ErrorCode::Unsupported, "the archive cannot be shortened");
    }
    // The modification time is accepted and dropped, because this output is only the temporary
    // archive.
    common::Status SetModificationTime(std::uint64_t) override { return common::Status::Ok(); }
    common::Status Close() override { return stream_.Close(); }

  private:
    platform::FileStream& stream_;
    std::uint64_t position_ = 0;
    std::uint64_t end_ = 0;
};

// Lists the package folder and keeps only its files: subfolders are dropped, not entered. It sorts
// them by name so that each build stores them in the same order, whatever order List returns. Each
// file is then added through an ArchiveWriter with Protection::None. It returns at the first
// failure and leaves the part-written archive for WriteSingleFile to remove.
common::Status WriteArchive(platform::FileSystem& fs, std::string_view packageFolder,
                            std::string_view archive) {
    auto listed = fs.List(packageFolder, "*");
    if (!listed.ok())
        return listed.status();
    std::vector<platform::FileInfo> files = std::move(listed).value();
    std::erase_if(files, [](const platform::FileInfo& file) { return file.isDirectory; });
    // Names are compared as std::string, byte by byte, so "B.txt" sorts before "a.txt".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    auto opened = fs.OpenWrite(archive);
    if (!opened.ok())
        return opened.status();
    std::unique_ptr<platform::FileStream> stream = std::move(opened).value();
    StreamOutput output(*stream);
    rar::KeyCache noKeys("");
    auto created = rar::ArchiveWriter::Create(output, noKeys, rar::Protection::None, /*method=*/0);
    if (!created.ok())
        return created.status();
    // Passed to every AddFile as its cancellation flag; being const and false, it stays the same
    // for the whole run.
    const std::atomic<bool> notCancelled{false};
    for (const platform::FileInfo& file : files) {
        auto source = fs.OpenRead(common::winpath::Join(packageFolder, file.name));
        if (!source.ok())
            return source.status();
        // The source stream is owned by `source` and lives until the end of this iteration, after
        // AddFile has read it.
        StreamInput input(*source.value());
        if (common::Status added =
                created.value()->AddFile(file.name, input, file.size, std::nullopt, notCancelled);
            !added.ok())
            return added;
    }
    // Finish must follow the last AddFile. The stream is closed explicitly only on success; on an
    // earlier return the unique_ptr destroys it.
    if (common::Status finished = created.value()->Finish(); !finished.ok())
        return finished;
    return output.Close();
}

// Copies the whole of `from` to `to`, feeding the hash when one is given; returns the bytes copied.
common::Result<std::uint64_t> Append(platform::FileSystem& fs, std::string_view from,
                                     platform::FileStream& to, platform::crypto::Sha256Stream* hash) {
    auto opened = fs.OpenRead(from);
    if (!opened.ok())
        return opened.status();
    std::vector<std::uint8_t> buffer(kChunkSize);
    std::uint64_t total = 0;
    // The loop ends only on a read of zero bytes. Each piece is hashed before it is written, so
    // the digest covers the bytes sent to `to` in the same order.
    for (;;) {
        auto got = opened.value()->Read(buffer.data(), buffer.size());
        if (!got.ok())
            return got.status();
        if (got.value() == 0)
            return total;
        const std::span<const std::uint8_t> piece(buffer.data(), got.value());
        if (hash != nullptr) {
            if (common::Status hashed = hash->Update(piece); !hashed.ok())
                return hashed;
        }
        if (common::Status written = to.Write(piece.data(), piece.size()); !written.ok())
            return written;
        // The count of bytes copied becomes the archive size that Assemble writes into the
        // trailer.
        total += got.value();
    }
}

// Lays out the trailer as the digest bytes, then the archive size as 8 bytes low byte first, then
// sf::kMagic. It writes all of sf::kTrailerSize bytes in one call.
common::Status WriteTrailer(platform::FileStream& to, const platform::crypto::Sha256Digest& digest,
                            std::uint64_t archiveSize) {
    std::uint8_t trailer[sf::kTrailerSize];
    std::copy(digest.begin(), digest.end(), trailer);
    // Low byte first: archiveSize 258 (0x102) gives 0x02, 0x01 and then six zero bytes.
    for (int i = 0; i < 8; ++i)
        trailer[sf::kDigestSize + i] = static_cast<std::uint8_t>(archiveSize >> (8 * i));
    std::copy(std::begin(sf::kMagic), std::end(sf::kMagic), trailer + sf::kDigestSize + 8);
    return to.Write(trailer, sizeof trailer);
}

// The target gets the launcher bytes, then the archive bytes, then the trailer. Only the archive
// is fed to the hash, since the launcher's copy passes nullptr. The digest and size in the trailer
// therefore describe only the archive section, which starts archiveSize bytes before the trailer.
common::Status Assemble(platform::FileSystem& fs, std::string_view launcher, std::string_view archive,
                        std::string_view target) {
    auto hash = platform::crypto::CreateSha256Stream();
    if (!hash.ok())
        return hash.status();
    auto opened = fs.OpenWrite(target);
    if (!opened.ok())
        return opened.status();
    platform::FileStream& out = *opened.value();
    if (auto copied = Append(fs, launcher, out, nullptr); !copied.ok())
        return copied.status();
    auto archiveSize = Append(fs, archive, out, hash.value().get());
    if (!archiveSize.ok())
        return archiveSize.status();
    auto digest = hash.value()->Finish();
    if (!digest.ok())
        return digest.status();
    if (common::Status written = WriteTrailer(out, digest.value(), archiveSize.value()); !written.ok())
        return written;
    return out.Close();
}

} // namespace

// Builds the archive first as target + ".rar.tmp", for example "D:\Out\App Setup.exe.rar.tmp". The
// target's folder is made beforehand so that both files can be opened there; MakePath's result is
// not checked. Assemble runs only when the archive was written.
common::Result<std::string> WriteSingleFile(platform::FileSystem& fs, std::string_view launcher,
                                            std::string_view packageFolder, std::string_view target) {
    const std::string archive = std::string(target) + ".rar.tmp";
    const std::string folder = common::winpath::ParentFolder(target);
    if (!folder.empty())
        platform::MakePath(fs, folder);
    common::Status status = WriteArchive(fs, packageFolder, archive);
    if (status.ok())
        status = Assemble(fs, launcher, archive, target);
    (void)fs.RemoveFile(archive);
    if (!status.ok()) {
        (void)fs.RemoveFile(target);
        return status;
    }
    return std::string(target);
}

// The trailing backslash is dropped first so that ParentFolder yields the folder that holds the
// package folder. For example, "C:\Work\Pkg\" with program "App" gives "C:\Work\App Setup.exe".
std::string SingleFileBeside(std::string_view packageFolder, std::string_view programName) {
    const std::string folder = common::winpath::WithoutTrailingBackslash(packageFolder);
    return common::winpath::Join(common::winpath::ParentFolder(folder),
                                 std::string(programName) + " Setup.exe");
}

} // namespace builder
