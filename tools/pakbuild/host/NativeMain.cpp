// tools/pakbuild/host/NativeMain.cpp: pakbuild on Linux: drive Z: is the root, so plain Linux paths work
// in the arguments and in the script; --drive adds drives; Rar.exe runs as the native rar.
#include "platform/host/HostClock.h"
#include "platform/host/HostCodeSigner.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/HostFileSystem.h"
#include "platform/host/HostProcesses.h"
#include "platform/host/HostShell.h"
#include "platform/host/Registry_host.h"
#include "tools/pakbuild/PakBuild.h"
#include "tools/pakbuild/host/MaskArguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

void Write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

/// The archiver inherits standard output; its own progress lines must not mix with the messages, so
/// they go to a copy of standard output while descriptor 1 becomes the null device.
std::FILE* TakeStandardOutput() {
    std::fflush(stdout);
    const int messages = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (messages < 0 || null < 0)
        return stdout;
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
    std::FILE* stream = ::fdopen(messages, "w");
    return stream != nullptr ? stream : stdout;
}

/// "/a/b" as "Z:\a\b"; any other path (a Windows path) as it is.
std::string WindowsPathOf(const std::string& path) {
    if (path.empty() || path[0] != '/')
        return path;
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const common::Result<pakbuild::Options> parsed = pakbuild::ParseArguments(args);
    if (!parsed.ok()) {
        Write(stderr, "pakbuild: " + parsed.status().message() + "\n" + std::string(pakbuild::kUsage));
        return pakbuild::kExitUsage;
    }
    const pakbuild::Options& options = parsed.value();

    std::map<char, std::string> drives{{'Z', "/"}};
    for (const auto& [letter, folder] : options.drives) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
        if (error || !std::filesystem::is_directory(absolute)) {
            Write(stderr, "pakbuild: --drive " + std::string(1, letter) + ": no folder " + folder + "\n");
            return pakbuild::kExitUsage;
        }
        drives[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = absolute.string();
    }
    platform::host::HostFileSystem fs(drives, WindowsPathOf(std::filesystem::current_path().string()));
    platform::host::HostEnvironment env({{"PROGRAMFILES", "C:\\Program Files"}, {"WINDIR", "C:\\WINDOWS"}});
    platform::host::HostRegistry registry;
    platform::host::HostProcesses hostProcesses(fs, registry, {{"Rar.exe", PAKBUILD_NATIVE_RAR}});
    pakbuild::MaskArguments processes(hostProcesses, fs);
    platform::host::HostShell shell(fs, env);
    platform::host::HostClock clock;
    platform::Platform platform{fs, env, processes, registry, shell, clock};

    platform::host::HostCodeSigner signer(fs);

    const std::string toolFolder = WindowsPathOf(options.toolDir.value_or(PAKBUILD_TOOL_DIR));
    std::FILE* messages = TakeStandardOutput();
    pakbuild::Options windowsOptions = options;
    windowsOptions.script = WindowsPathOf(options.script);
    windowsOptions.output = WindowsPathOf(options.output);
    windowsOptions.signCertificate = WindowsPathOf(options.signCertificate);
    windowsOptions.signPasswordFile = WindowsPathOf(options.signPasswordFile);
    windowsOptions.singleFile = WindowsPathOf(options.singleFile);
    return pakbuild::Build(
        windowsOptions, toolFolder, platform, signer,
        [messages](const std::string& line) { Write(messages, line + "\n"); },
        [](const std::string& text) { Write(stderr, text); });
}
