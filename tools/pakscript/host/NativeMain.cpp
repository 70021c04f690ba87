// tools/pakscript/host/NativeMain.cpp: pakscript on Linux: paths as the shell gives them, output as raw
// bytes.
#include "platform/host/HostError.h"
#include "tools/pakscript/PakScript.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

common::Result<std::string> ReadFile(std::string_view path) {
    const std::string name(path);
    // The deleter closes the file on every return path, including the error returns below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!file)
        return platform::host::ErrnoStatus(errno, "open", path);
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, read);
        // A short read means end of file or an error; ferror below tells the two apart.
        if (read < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        return platform::host::ErrnoStatus(errno, "read", path);
    return bytes;
}

void Write(std::FILE* stream, const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    // Each stream is flushed at once, so its bytes are out before the next stream is written and
    // main returns.
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv) {
    // argv[0] is skipped when present; argc of 0 gives an empty list, which Run answers with the
    // usage.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const pakscript::Outcome outcome = pakscript::Run(args, ReadFile);
    Write(stdout, outcome.out);
    Write(stderr, outcome.err);
    return outcome.exitCode;
}
