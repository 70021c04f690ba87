// platform/FileSystem.cpp: the whole-file helpers, written once over the streams of any file system.
#include "platform/FileSystem.h"

#include <vector>

namespace platform {

// Reads in 64 KiB pieces until Read returns 0. A read error drops the bytes gathered so far and
// returns that error; the stream closes when `opened` goes out of scope.
common::Result<std::string> FileSystem::ReadAll(std::string_view path) {
    auto opened = OpenRead(path);
    if (!opened.ok())
        return opened.status();
    FileStream& stream = *opened.value();
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        auto read = stream.Read(buffer.data(), buffer.size());
        if (!read.ok())
            return read.status();
        if (read.value() == 0)
            break;
        bytes.append(buffer.data(), read.value());
    }
    return bytes;
}

// Any failure, whether missing, unreadable or a read error part way, gives an empty string, so its
// reason is lost.
std::string FileSystem::ReadAllOrEmpty(std::string_view path) {
    auto bytes = ReadAll(path);
    return bytes.ok() ? std::move(bytes).value() : std::string();
}

common::Status FileSystem::WriteAll(std::string_view path, std::string_view bytes) {
    auto opened = OpenWrite(path);
    if (!opened.ok())
        return opened.status();
    FileStream& stream = *opened.value();
    if (common::Status written = stream.Write(bytes.data(), bytes.size()); !written.ok())
        return written;
    // Close is returned rather than left to the destructor, so a write error that shows only on
    // flushing still fails the call.
    return stream.Close();
}

} // namespace platform
