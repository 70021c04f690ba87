// platform/FileTransfer.cpp: MakePath and our own chunked copy. The system's progress-reporting copy
// is not used because Wine never calls its progress routine nor honours its cancel flag.
#include "platform/FileTransfer.h"

#include "common/WinPath.h"

#include <memory>
#include <string>
#include <vector>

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

static std::string TemporaryNameBeside(std::string_view target) {
    const std::string name = "~" + common::winpath::FileName(target) + ".pkcopy";
    return common::winpath::Join(common::winpath::ParentFolder(target), name);
}

// Copies the open source into the temporary file, reporting each chunk.
static common::Status CopyChunks(FileStream& source, FileStream& target, std::uint64_t total,
                                 const std::function<void(const CopyProgress&)>& progress,
                                 const bool& cancelFlag) {
    std::vector<char> buffer(kChunkSize);
    CopyProgress state{total, 0};
    for (;;) {
        auto read = source.Read(buffer.data(), buffer.size());
        if (!read.ok())
            return read.status();
        const std::size_t count = read.value();
        if (count == 0 && state.copied > 0)
            break;
        if (count > 0) {
            if (common::Status written = target.Write(buffer.data(), count); !written.ok())
                return written;
        }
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

    const std::string temporary = TemporaryNameBeside(to);
    common::Status copied;
    {
        auto target = fs.OpenWrite(temporary);
        if (!target.ok())
            return target.status().WithContext(context);
        copied = CopyChunks(*source.value(), *target.value(), size.value(), progress, cancelFlag);
    }
    if (copied.ok())
        copied = fs.MoveFile(temporary, to);
    if (!copied.ok()) {
        (void)fs.RemoveFile(temporary);
        return copied.WithContext(context);
    }
    return common::Status::Ok();
}

} // namespace platform
