// platform/win32/Win32Environment.cpp: GetEnvironmentVariableW, RtlGetVersion, GetWindowsDirectoryW and
// GetCommandLineW.
#include "platform/win32/Win32Environment.h"

#include "platform/CommandLine.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"

namespace platform::win32 {

std::string Win32Environment::Get(std::string_view name) {
    const std::wstring wideName = Wide(name);
    // Starts at 256 characters and grows to the size the call asks for.
    std::wstring value(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD length =
            ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        // Zero means the variable is missing or empty, and both give empty text.
        if (length == 0)
            return {};
        // A result below the buffer size is the length without terminator; a 300-character value
        // returns 301 into 256 slots, grows the buffer to 301, then returns 300.
        if (length < value.size()) {
            value.resize(length);
            return Narrow(value);
        }
        value.resize(length); // the size needed, terminator included
    }
}

// An empty value passes null, which removes the variable instead of setting it empty.
void Win32Environment::Set(std::string_view name, std::string_view value) {
    const std::wstring wideValue = Wide(value);
    ::SetEnvironmentVariableW(Wide(name).c_str(), value.empty() ? nullptr : wideValue.c_str());
}

std::string Win32Environment::WindowsVersion() {
    using RtlGetVersionFunction = LONG(WINAPI*)(PRTL_OSVERSIONINFOW);
    // RtlGetVersion is looked up at run time; a missing module or export gives empty text.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    const FARPROC address = ntdll == nullptr ? nullptr : ::GetProcAddress(ntdll, "RtlGetVersion");
    if (address == nullptr)
        return {};
    // Through void(*)() so that the compiler accepts the change of function type.
    const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void (*)()>(address));
    RTL_OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // Any NTSTATUS but zero gives empty text.
    if (rtlGetVersion(&info) != 0)
        return {};
    // The version reads "major.minor.build".
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

// Calls one of the "get folder into buffer" functions until the buffer is large enough.
template <class Getter> static std::string FolderFrom(Getter get) {
    // Starts at MAX_PATH and, when the call reports a larger size including the terminator, grows
    // to it and calls again.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = get(buffer.data(), static_cast<UINT>(buffer.size()));
        // Zero means the call failed, which gives empty text.
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return Narrow(buffer);
        }
        buffer.resize(length);
    }
}

std::string Win32Environment::WindowsFolder() {
    return FolderFrom([](wchar_t* buffer, UINT size) { return ::GetWindowsDirectoryW(buffer, size); });
}

std::string Win32Environment::SystemFolder() {
    return FolderFrom([](wchar_t* buffer, UINT size) { return ::GetSystemDirectoryW(buffer, size); });
}

std::string Win32Environment::CommandLine() {
    // Only the arguments are kept; the program name that GetCommandLineW starts with is cut off.
    return std::string(commandline::AfterProgramName(Narrow(::GetCommandLineW())));
}

std::string Win32Environment::ErrorDescription(long osError) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // through the pointer passed, so LocalFree must release it.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(osError), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // An unknown code leaves text null and gives empty text.
    std::wstring description(text == nullptr ? L"" : std::wstring(text, length));
    ::LocalFree(text);
    // Trailing line breaks, spaces and periods are trimmed, so "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!description.empty() && (description.back() == L'\r' || description.back() == L'\n' ||
                                    description.back() == L' ' || description.back() == L'.'))
        description.pop_back();
    return Narrow(description);
}

// LCMapStringEx maps each UTF-16 code unit to one, so positions in the result are positions in the text.
std::string Win32Environment::UpperCase(std::string_view text) {
    std::wstring wide = Wide(text);
    if (wide.empty())
        return std::string();
    // The output gets as many units as the input, which the mapping keeps.
    std::wstring upper(wide.size(), L'\0');
    const int length = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING,
                                       wide.data(), static_cast<int>(wide.size()), upper.data(),
                                       static_cast<int>(upper.size()), nullptr, nullptr, 0);
    // If the mapping fails or changes the length, the text is returned unchanged, keeping
    // positions aligned.
    if (length != static_cast<int>(wide.size()))
        return std::string(text);
    return Narrow(upper);
}

} // namespace platform::win32
