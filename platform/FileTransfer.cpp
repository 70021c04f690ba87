// platform/FileTransfer.cpp: MakePath and our own chunked copy. The system's progress-reporting copy
// is not used because Wine never calls its progress routine nor honours its cancel flag.
#include "platform/FileTransfer.h"

#include "common/WinPath.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

static constexpr std::size_t kChunkSize = 1024 * 1024;

void MakePath(FileSystem& fs, std::string_view path) {
    for (const std::string& folder : common::winpath::MakePathFolders(path))
        (void)fs.CreateDirectory(folder);
}

int CopyProgress::Percent() const {
    if (total == 0)
        return 0;
    if (copied >= total)
        return 100;
    // 128 bits so that copied * 100 cannot overflow, whatever the file size.
    return static_cast<int>(static_cast<unsigned __int128>(copied) * 100 / total);
}

// A short name, whatever the length of the target's: "~" + name + ".pkcopy" passed the 255-character
// limit for names of 248 characters and more, and such a file could never be replaced.
static std::string TemporaryNameBeside(std::string_view target) {
    std::uint32_t hash = 2166136261u; // FNV-1a of the name, so that neighbours get different copies
    for (const char c : common::winpath::FileName(target))
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "~pk";
    for (int shift = 28; shift >= 0; shift -= 4)
        name.push_back(kHex[(hash >> shift) & 0xF]);
    name += ".pkcopy";
    return common::winpath::Join(common::winpath::ParentFolder(target), name);
}

namespace {

// One chunk at a time from the source to the target: by the system's own transfer while it takes the
// pair, else through a buffer.
class ChunkMover {
  public:
    ChunkMover(FileStream& source, FileStream& target, std::uint64_t total)
        : source_(source), target_(target),
          bufferSize_(static_cast<std::size_t>(std::clamp<std::uint64_t>(total, 4096, kChunkSize))) {}

    common::Result<std::size_t> Next() {
        if (!isBuffered_) {
            auto moved = target_.TransferFrom(source_, kChunkSize);
            if (moved.ok() || moved.status().code() != common::ErrorCode::Unsupported)
                return moved;
            isBuffered_ = true;
        }
        // Sized to the file and left uninitialised: zeroing a whole chunk for every small file of a
        // package doubled the cost of copying it.
        if (!buffer_)
            buffer_ = std::make_unique_for_overwrite<char[]>(bufferSize_);
        auto read = source_.Read(buffer_.get(), bufferSize_);
        if (!read.ok() || read.value() == 0)
            return read;
        if (common::Status written = target_.Write(buffer_.get(), read.value()); !written.ok())
            return written;
        return read;
    }

  private:
    FileStream& source_;
    FileStream& target_;
    const std::size_t bufferSize_;
    bool isBuffered_ = false;
    std::unique_ptr<char[]> buffer_;
};

} // namespace

// Copies the open source into the temporary file, reporting each chunk.
static common::Status CopyChunks(FileStream& source, FileStream& target, std::uint64_t total,
                                 const std::function<void(const CopyProgress&)>& progress,
                                 const bool& cancelFlag) {
    ChunkMover mover(source, target, total);
    CopyProgress state{total, 0};
    for (;;) {
        auto moved = mover.Next();
        if (!moved.ok())
            return moved.status();
        const std::size_t count = moved.value();
        if (count == 0 && state.copied > 0)
            break;
        state.copied += count;
        if (state.copied > state.total)
            state.total = state.copied; // the source grew while we copied it
        if (progress)
            progress(state);
        if (cancelFlag)
            return common::Status::Error(common::ErrorCode::Cancelled, "cancelled");
        if (count == 0)
            break;
    }
    return target.Close();
}

common::Status CopyWithProgress(FileSystem& fs, std::string_view from, std::string_view to,
                                const std::function<void(const CopyProgress&)>& progress,
                                const bool& cancelFlag) {
    const std::string context = "copy '" + std::string(from) + "' to '" + std::string(to) + "'";
    if (cancelFlag)
        return common::Status::Error(common::ErrorCode::Cancelled, context + ": cancelled");
    auto source = fs.OpenRead(from);
    if (!source.ok())
        return source.status().WithContext(context);
    auto size = fs.FileSize(from);
    if (!size.ok())
        return size.status().WithContext(context);

    // Only an existing target needs protecting; a new one is written in place, which spares a package of
    // many small files a rename and its lookups for each.
    const bool replacesTarget = fs.FileSize(to).ok();
    const std::string written = replacesTarget ? TemporaryNameBeside(to) : std::string(to);
    common::Status copied;
    {
        auto target = fs.OpenWrite(written);
        if (!target.ok())
            return target.status().WithContext(context);
        copied = CopyChunks(*source.value(), *target.value(), size.value(), progress, cancelFlag);
    }
    if (copied.ok() && replacesTarget)
        copied = fs.MoveFile(written, to);
    if (!copied.ok()) {
        (void)fs.RemoveFile(written);
        return copied.WithContext(context);
    }
    return common::Status::Ok();
}

common::Status MoveOrCopy(FileSystem& fs, std::string_view from, std::string_view to,
                          const std::function<void(const CopyProgress&)>& progress, const bool& cancelFlag) {
    const std::string context = "move '" + std::string(from) + "' to '" + std::string(to) + "'";
    if (cancelFlag)
        return common::Status::Error(common::ErrorCode::Cancelled, context + ": cancelled");
    auto size = fs.FileSize(from);
    if (!size.ok())
        return size.status().WithContext(context);
    common::Status moved = fs.MoveWithinVolume(from, to);
    if (moved.code() == common::ErrorCode::AlreadyExists) {
        // As the copy does: an existing target is replaced only by a whole file that lies beside it.
        const std::string beside = TemporaryNameBeside(to);
        moved = fs.MoveWithinVolume(from, beside);
        if (moved.ok()) {
            const common::Status replaced = fs.MoveFile(beside, to);
            if (!replaced.ok()) {
                // The source goes back for a later try; a copy would fail the same way.
                if (!fs.MoveWithinVolume(beside, from).ok())
                    (void)fs.RemoveFile(beside);
                return replaced.WithContext(context);
            }
        }
    }
    if (!moved.ok())
        return CopyWithProgress(fs, from, to, progress, cancelFlag);
    if (progress)
        progress(CopyProgress{size.value(), size.value()});
    return common::Status::Ok();
}

} // namespace platform
