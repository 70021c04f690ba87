// launcher/LauncherMain.cpp: the launcher of a package in one file: it checks the package that follows it
// in its own file, extracts it into a private folder, runs the package's Setup.exe there with its own
// command line, waits, removes the folder and ends with Setup's exit code. Its own failures end it with
// exit code 1: a message box, or in a silent run (/S) a line in the /LOG= file.
#include "launcher/Payload.h"
#include "launcher/PrivateFolder.h"
#include "launcher/StoredArchive.h"

#include <windows.h>

namespace {

constexpr int kRefusedExit = 1;
constexpr DWORD kMaxCommandLine = 32768;

struct Switches {
    bool isSilent = false;
    wchar_t logFile[MAX_PATH * 2] = {}; // a full path
    // Where the /LOG= word stands in the arguments, to hand Setup its full path.
    const wchar_t* logWordStart = nullptr;
    const wchar_t* logWordEnd = nullptr;
};

// The command line after the program's own name.
const wchar_t* Arguments(const wchar_t* line) {
    const bool isQuoted = *line == L'"';
    if (isQuoted)
        ++line;
    while (*line != 0 && (isQuoted ? *line != L'"' : (*line != L' ' && *line != L'\t')))
        ++line;
    if (isQuoted && *line == L'"')
        ++line;
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix, int length) {
    return CompareStringOrdinal(text, length, prefix, length, TRUE) == CSTR_EQUAL;
}

// /S and /LOG= as Setup reads them (words, quotes grouping blanks); /D= ends the switches.
Switches ReadSwitches(const wchar_t* arguments) {
    Switches switches;
    wchar_t* word = static_cast<wchar_t*>(launcher::Allocate(kMaxCommandLine * sizeof(wchar_t)));
    if (word == nullptr)
        return switches;
    const wchar_t* at = arguments;
    while (*at != 0) {
        while (*at == L' ' || *at == L'\t')
            ++at;
        const wchar_t* start = at;
        int length = 0;
        bool isQuoted = false;
        for (; *at != 0 && (isQuoted || (*at != L' ' && *at != L'\t')); ++at) {
            if (*at == L'"')
                isQuoted = !isQuoted;
            else if (length + 1 < static_cast<int>(kMaxCommandLine))
                word[length++] = *at;
        }
        word[length] = 0;
        if (length >= 3 && StartsWithNoCase(word, L"/D=", 3))
            break;
        if (length == 2 && StartsWithNoCase(word, L"/S", 2))
            switches.isSilent = true;
        else if (length > 5 && StartsWithNoCase(word, L"/LOG=", 5)) {
            // Setup runs in the extraction folder: a relative log would go with it.
            const DWORD full = GetFullPathNameW(word + 5, MAX_PATH * 2, switches.logFile, nullptr);
            if (full == 0 || full >= MAX_PATH * 2)
                switches.logFile[0] = 0;
            switches.logWordStart = start;
            switches.logWordEnd = at;
        }
    }
    HeapFree(GetProcessHeap(), 0, word);
    return switches;
}

// The arguments with the /LOG= word as a full path; the same arguments when there is none.
const wchar_t* WithFullLogPath(const wchar_t* arguments, const Switches& switches) {
    if (switches.logWordStart == nullptr || switches.logFile[0] == 0)
        return arguments;
    const int length = lstrlenW(arguments) + lstrlenW(switches.logFile) + 16;
    wchar_t* changed = static_cast<wchar_t*>(launcher::Allocate(length * sizeof(wchar_t)));
    if (changed == nullptr)
        return arguments;
    const int before = static_cast<int>(switches.logWordStart - arguments);
    lstrcpynW(changed, arguments, before + 1);
    lstrcatW(changed, L"\"/LOG=");
    lstrcatW(changed, switches.logFile);
    lstrcatW(changed, L"\"");
    lstrcatW(changed, switches.logWordEnd);
    return changed;
}

void AppendUtf8(HANDLE file, const wchar_t* text) {
    char bytes[4096];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
    DWORD written = 0;
    if (length > 1)
        WriteFile(file, bytes, static_cast<DWORD>(length - 1), &written, nullptr);
}

void WriteLogLine(const wchar_t* path, const wchar_t* line) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    wchar_t stamp[32];
    wsprintfW(stamp, L"%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond);
    AppendUtf8(file, stamp);
    AppendUtf8(file, line);
    AppendUtf8(file, L"\r\n");
    CloseHandle(file);
}

// The launcher's own failure, told as the run asked for, and its exit code.
int Refuse(const Switches& switches, const wchar_t* russian, const wchar_t* english) {
    wchar_t text[1024];
    wsprintfW(text, L"%s\r\n\r\n%s", russian, english);
    if (!switches.isSilent) {
        MessageBoxW(nullptr, text, L"Pakrona", MB_OK | MB_ICONERROR);
        return kRefusedExit;
    }
    if (switches.logFile[0] != 0) {
        wsprintfW(text, L"launcher: %s; exit code %d", english, kRefusedExit);
        WriteLogLine(switches.logFile, text);
    }
    return kRefusedExit;
}

bool RunSetup(const wchar_t* folder, const wchar_t* arguments, DWORD& exitCode) {
    wchar_t program[MAX_PATH * 2];
    wchar_t* commandLine = static_cast<wchar_t*>(launcher::Allocate(kMaxCommandLine * sizeof(wchar_t)));
    if (commandLine == nullptr)
        return false;
    wsprintfW(program, L"%s\\Setup.exe", folder);
    if (lstrlenW(program) + lstrlenW(arguments) + 4 >= static_cast<int>(kMaxCommandLine))
        return false;
    wsprintfW(commandLine, L"\"%s\"", program);
    if (*arguments != 0) {
        lstrcatW(commandLine, L" ");
        lstrcatW(commandLine, arguments);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, folder, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    const bool isKnown = GetExitCodeProcess(process.hProcess, &exitCode) != FALSE;
    CloseHandle(process.hProcess);
    return isKnown;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Our own folder comes first for nothing: system DLLs from the system folder only.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const wchar_t* arguments = Arguments(GetCommandLineW());
    const Switches switches = ReadSwitches(arguments);

    wchar_t* self = static_cast<wchar_t*>(launcher::Allocate(kMaxCommandLine * sizeof(wchar_t)));
    const DWORD selfLength = self == nullptr ? 0 : GetModuleFileNameW(nullptr, self, kMaxCommandLine);
    HANDLE file = selfLength == 0 || selfLength >= kMaxCommandLine
                      ? INVALID_HANDLE_VALUE
                      : CreateFileW(self, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Refuse(switches, L"Не удается прочитать файл установки.", L"The setup file cannot be read.");
    launcher::Payload payload;
    switch (launcher::FindPayload(file, payload)) {
    case launcher::PayloadCheck::Whole:
        break;
    case launcher::PayloadCheck::Unreadable:
        CloseHandle(file);
        return Refuse(switches, L"Не удается прочитать файл установки.", L"The setup file cannot be read.");
    case launcher::PayloadCheck::Damaged:
        CloseHandle(file);
        return Refuse(switches, L"Файл установки поврежден или загружен не полностью. Загрузите его еще раз.",
                      L"The setup file is damaged or incomplete. Download it again.");
    }
    launcher::PrivateFolder folder;
    if (!folder.Create()) {
        CloseHandle(file);
        return Refuse(switches, L"Не удается создать временную папку для установки.",
                      L"The temporary folder for the installation cannot be made.");
    }
    const bool isExtracted = launcher::ExtractStored(file, payload, folder.Path());
    CloseHandle(file);
    if (!isExtracted)
        return Refuse(switches, L"Не удается извлечь файлы установки. Возможно, диск заполнен.",
                      L"The setup files cannot be extracted. The disk may be full.");
    DWORD exitCode = 0;
    if (!RunSetup(folder.Path(), WithFullLogPath(arguments, switches), exitCode))
        return Refuse(switches, L"Не удается запустить программу установки.", L"Setup cannot be started.");
    return static_cast<int>(exitCode);
}
