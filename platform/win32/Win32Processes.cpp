// platform/win32/Win32Processes.cpp: CreateProcessW or ShellExecuteExW with a window mode, zero-time waits
// for polling.
#include "platform/win32/Win32Processes.h"

#include "platform/CommandLine.h"
#include "platform/win32/LongPath.h"
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <shellapi.h>
#include <utility>

namespace platform::win32 {

namespace {

/// A started program, owning its process handle.
class Win32RunningProcess final : public RunningProcess {
  public:
    // Takes ownership of the process handle. The program text is kept only to name the program in
    // a terminate error.
    Win32RunningProcess(ScopedHandle process, std::string program)
        : process_(std::move(process)), program_(std::move(program)) {}

    // A zero-time wait returns at once. It gives nullopt while the process still runs and the exit
    // code once it has ended.
    std::optional<int> Poll() override { return PollFor(0); }

    // Any wait result other than WAIT_OBJECT_0 means "not ended", so callers get nullopt rather
    // than an error. That covers a timeout and a failed wait alike.
    std::optional<int> PollFor(int milliseconds) override {
        if (::WaitForSingleObject(process_.Get(), static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0)
            return std::nullopt;
        return ExitCode();
    }

    // Blocks until the process ends, then reads the exit code. The wait's own result is not
    // checked.
    int Wait() override {
        ::WaitForSingleObject(process_.Get(), INFINITE);
        return ExitCode();
    }

    void WaitForInputIdle(int milliseconds) override {
        ::WaitForInputIdle(process_.Get(), static_cast<DWORD>(milliseconds));
    }

    // Ends the process with exit code 1, so a later Poll or Wait on it reports 1.
    common::Status Terminate() override {
        if (!::TerminateProcess(process_.Get(), 1))
            return LastErrorStatus("terminate", program_);
        return common::Status::Ok();
    }

  private:
    // -1 stands for an exit code that could not be read. The DWORD is cast to int, so codes with
    // the top bit set come out negative.
    int ExitCode() {
        DWORD code = 0;
        if (!::GetExitCodeProcess(process_.Get(), &code))
            return -1;
        return static_cast<int>(code);
    }

    ScopedHandle process_;
    std::string program_;
};

} // namespace

// One show command serves both STARTUPINFOW.wShowWindow and SHELLEXECUTEINFOW.nShow. Minimized
// uses the variant that leaves focus where it is. The return after the switch covers a value
// outside the three enumerators.
static WORD ShowCommandFor(WindowMode mode) {
    switch (mode) {
    case WindowMode::Normal:
        return SW_SHOWNORMAL;
    case WindowMode::Minimized:
        return SW_SHOWMINNOACTIVE;
    case WindowMode::Hidden:
        return SW_HIDE;
    }
    return SW_SHOWNORMAL;
}

common::Result<std::unique_ptr<RunningProcess>> Win32Processes::Start(std::string_view program,
                                                                      std::string_view arguments,
                                                                      std::string_view workingDirectory,
                                                                      WindowMode mode) {
    // A NUL inside any string would cut the wide string the API reads. Such input is therefore
    // refused whole with ERROR_INVALID_NAME, and nothing is started.
    if (HoldsNul(program) || HoldsNul(arguments) || HoldsNul(workingDirectory))
        return Win32Status(ERROR_INVALID_NAME, "start", program);
    // The full path is both the application name and, through commandline::ForProgram, the first
    // word of the command line.
    const std::wstring application = FullPath(program);
    // CreateProcessW may write into the command-line buffer, hence a mutable std::wstring passed
    // with data().
    std::wstring commandLine = Wide(commandline::ForProgram(Narrow(application), arguments));
    // An empty working directory becomes nullptr below, so the child starts in the caller's
    // current folder.
    const std::wstring folder = workingDirectory.empty() ? std::wstring() : FullPath(workingDirectory);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without STARTF_USESHOWWINDOW, wShowWindow would be ignored and the mode would have no
    // effect.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = ShowCommandFor(mode);
    PROCESS_INFORMATION info{};
    // A hidden console program (the extractor, the archiver) gets no console either: nobody reads what it
    // prints, and each line written to a console is a round trip to the console's host process.
    const DWORD flags = mode == WindowMode::Hidden ? DETACHED_PROCESS : 0;
    // No handles are inherited, and a null environment gives the child a copy of this process's
    // environment.
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return LastErrorStatus("start", program);
    // The primary thread handle is not needed. Wrapping it here closes it when Start returns.
    ScopedHandle thread(info.hThread);
    return std::unique_ptr<RunningProcess>(
        std::make_unique<Win32RunningProcess>(ScopedHandle(info.hProcess), std::string(program)));
}

common::Result<std::unique_ptr<RunningProcess>>
Win32Processes::StartThroughShell(std::string_view program, std::string_view arguments,
                                  std::string_view workingDirectory, WindowMode mode) {
    if (HoldsNul(program) || HoldsNul(arguments) || HoldsNul(workingDirectory))
        return Win32Status(ERROR_INVALID_NAME, "start", program);
    // The arguments go to the shell as one parameter string, passed unchanged. An empty string
    // becomes nullptr below.
    const std::wstring file = FullPath(program);
    const std::wstring parameters = Wide(arguments);
    const std::wstring folder = workingDirectory.empty() ? std::wstring() : FullPath(workingDirectory);
    // The shell may hand the start to extensions that need a COM apartment.
    const ComApartment apartment;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS keeps hProcess for the returned object. FLAG_NO_UI keeps the shell from
    // showing its own error boxes. NOASYNC makes the call finish before returning, while the
    // apartment above still exists.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = ShowCommandFor(mode);
    if (!::ShellExecuteExW(&info))
        return LastErrorStatus("start", program); // ERROR_CANCELLED: consent declined
    // The shell can succeed without starting a new process, for instance when an already running
    // program takes the file. With no handle to watch, that counts as a failure here.
    if (info.hProcess == nullptr)
        return Win32Status(ERROR_INVALID_HANDLE, "start", program);
    return std::unique_ptr<RunningProcess>(
        std::make_unique<Win32RunningProcess>(ScopedHandle(info.hProcess), std::string(program)));
}

// The int is cast to UINT, so -1 ends the process with 0xFFFFFFFF.
void Win32Processes::ExitNow(int exitCode) {
    ::ExitProcess(static_cast<UINT>(exitCode));
}

} // namespace platform::win32
