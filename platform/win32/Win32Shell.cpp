// platform/win32/Win32Shell.cpp: the shell's COM objects and known folders.
#include "platform/win32/Win32Shell.h"

#include "common/WinPath.h"
#include "platform/Platform.h"
#include "platform/win32/LongPath.h"
#include "platform/win32/Scoped.h"
#include "platform/win32/Wide.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32Error.h"

#include <initializer_list>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace platform::win32 {

namespace {

// Pairs a name that callers pass with the known-folder id it maps to.
struct KnownFolder {
    std::string_view name;
    const KNOWNFOLDERID* id;
};

// Every name appears once, so the first match in SpecialFolder is the only one. The AllUsers names
// map to the public and common folders.
const KnownFolder kKnownFolders[] = {
    {"Desktop", &FOLDERID_Desktop},
    {"Programs", &FOLDERID_Programs},
    {"StartMenu", &FOLDERID_StartMenu},
    {"Startup", &FOLDERID_Startup},
    {"AllUsersDesktop", &FOLDERID_PublicDesktop},
    {"AllUsersPrograms", &FOLDERID_CommonPrograms},
    {"AllUsersStartMenu", &FOLDERID_CommonStartMenu},
    {"AllUsersStartup", &FOLDERID_CommonStartup},
    {"Favorites", &FOLDERID_Favorites},
    {"MyDocuments", &FOLDERID_Documents},
    {"SendTo", &FOLDERID_SendTo},
    {"Fonts", &FOLDERID_Fonts},
    {"Templates", &FOLDERID_Templates},
    {"AppData", &FOLDERID_RoamingAppData},
};

} // namespace

// A linear search that ignores case. An unknown name and a failed shell lookup both give an empty
// string.
std::string Win32Shell::SpecialFolder(std::string_view name) {
    for (const KnownFolder& folder : kKnownFolders) {
        if (!common::winpath::EqualsIgnoreCase(folder.name, name))
            continue;
        ScopedCoMemory<wchar_t> path;
        if (FAILED(::SHGetKnownFolderPath(*folder.id, KF_FLAG_DEFAULT, nullptr, path.Put())))
            return {};
        return Narrow(path.Get());
    }
    return {};
}

common::Status Win32Shell::CreateLink(std::string_view linkPath, const ShellLink& link) {
    static constexpr std::string_view kOperation = "create link";
    // Every string that reaches the link as a path or argument is checked for NUL before any COM
    // work starts.
    for (std::string_view text : {linkPath, std::string_view(link.target), std::string_view(link.arguments),
                                  std::string_view(link.workingDirectory), std::string_view(link.iconPath)}) {
        if (HoldsNul(text))
            return Win32Status(ERROR_INVALID_NAME, kOperation, linkPath);
    }
    // The shell link is a COM object, so the apartment must stay alive until the link has been
    // saved.
    const ComApartment apartment;
    ComPtr<IShellLinkW> shellLink;
    HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                        shellLink.PutVoid());
    if (FAILED(result))
        return HresultStatus(result, kOperation, linkPath);

    // Each setter runs only if all earlier ones succeeded. result therefore holds the first
    // failure, which is reported once after the chain.
    result = shellLink->SetPath(Wide(link.target).c_str());
    if (SUCCEEDED(result))
        result = shellLink->SetArguments(Wide(link.arguments).c_str());
    if (SUCCEEDED(result))
        result = shellLink->SetWorkingDirectory(Wide(link.workingDirectory).c_str());
    if (SUCCEEDED(result))
        result = shellLink->SetDescription(Wide(link.description).c_str());
    // An empty icon path skips SetIconLocation, so the link keeps its default icon and iconIndex
    // is not used.
    if (SUCCEEDED(result) && !link.iconPath.empty())
        result = shellLink->SetIconLocation(Wide(link.iconPath).c_str(), link.iconIndex);
    if (SUCCEEDED(result))
        result = shellLink->SetShowCmd(link.showCommand);
    if (SUCCEEDED(result))
        result = shellLink->SetHotkey(static_cast<WORD>(link.hotKey));
    if (FAILED(result))
        return HresultStatus(result, kOperation, linkPath);

    ComPtr<IPersistFile> file;
    // Saving goes through the same object's IPersistFile. The link path is made absolute first,
    // and TRUE makes that file the object's current one.
    result = shellLink->QueryInterface(IID_IPersistFile, file.PutVoid());
    if (SUCCEEDED(result))
        result = file->Save(FullPath(linkPath).c_str(), TRUE);
    if (FAILED(result))
        return HresultStatus(result, kOperation, linkPath);
    return common::Status::Ok();
}

common::Status Win32Shell::Open(std::string_view target) {
    if (HoldsNul(target))
        return Win32Status(ERROR_INVALID_NAME, "open", target);
    const ComApartment apartment;
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values up to 32 are errors; most of them are Win32 error numbers.
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    // A zero result means out of memory and is mapped to ERROR_OUTOFMEMORY. Any other code up to
    // 32 passes through as is, for example 2 for a missing file.
    if (code <= 32)
        return Win32Status(code == 0 ? ERROR_OUTOFMEMORY : static_cast<unsigned long>(code), "open", target);
    return common::Status::Ok();
}

common::Status Win32Shell::RestartComputer() {
    // The shutdown tool is started hidden and not waited for. Only a failure to start it comes
    // back as an error, with "restart the computer" added as context.
    const std::string shutdown = SystemToolPaths(env_).shutdown;
    auto started = processes_.Start(shutdown, "-r -t 0", "", WindowMode::Hidden);
    return started.status().WithContext("restart the computer");
}

} // namespace platform::win32
