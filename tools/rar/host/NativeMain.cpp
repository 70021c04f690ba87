// tools/rar/host/NativeMain.cpp: a signal sets the cancel flag that the copy loops test between chunks, so
// a break still removes the temporary file.
#include "tools/rar/host/NativeMain.h"

#include "tools/rar/Tool.h"
#include "tools/rar/host/PosixStorage.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace rar::host {

// Runs the native tool: RunNativeTool points SIGINT and SIGTERM at a handler that only sets
// gCancelled, the flag handed to RunTool through Environment. It ignores SIGPIPE, so a closed pipe
// gives write errors instead of ending the process, and it passes the arguments after argv[0]
// together with POSIX storage and console.
static std::atomic<bool> gCancelled{false};

static void OnSignal(int) {
    gCancelled.store(true);
}

static void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        // Zero or negative ends the loop and leaves the rest of the text unwritten, so a failing
        // descriptor cannot make it spin.
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

namespace {

class PosixConsole final : public Console {
  public:
    void Print(std::string_view line) override { WriteAll(STDOUT_FILENO, std::string(line) + "\n"); }
    void PrintError(std::string_view line) override { WriteAll(STDERR_FILENO, std::string(line) + "\n"); }
};

} // namespace

int RunNativeTool(Program program, int argc, char** argv) {
    // Zeroed, so sa_flags lacks SA_RESTART and an interrupted read or write fails with EINTR,
    // which the file loops retry.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i)
        words.emplace_back(argv[i]);
    PosixStorage storage;
    PosixConsole console;
    Environment environment{storage, console, gCancelled};
    return static_cast<int>(RunTool(program, words, environment));
}

} // namespace rar::host
