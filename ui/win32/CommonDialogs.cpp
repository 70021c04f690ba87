// ui/win32/CommonDialogs.cpp: GetOpenFileNameW, GetSaveFileNameW, SHBrowseForFolderW, ChooseFontW and
// ChooseColorW behind our option and result types.
#include "ui/win32/CommonDialogs.h"

#include "ui/win32/Gdi.h"
#include "ui/win32/Wide.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cmath>
#include <vector>

namespace ui::win32 {

namespace {

// A first size; a multiple selection grows it as it needs.
constexpr size_t kFileBufferChars = 64 * 1024;

// ofn holds raw pointers into these members, so the object must stay in place until the dialog
// returns. A copy would still point into the original.
struct FileDialogCall {
    OPENFILENAMEW ofn{};
    std::wstring filter, title, initialDirectory, defaultExtension;
    std::vector<wchar_t> buffer;

    // The initial name is copied with at least the last character left NUL, so the buffer stays
    // terminated even for a name longer than 64K.
    FileDialogCall(HWND owner, const FileDialogOptions& options) : buffer(kFileBufferChars, L'\0') {
        filter = FileDialogFilter(options.filter);
        title = Wide(options.title);
        initialDirectory = Wide(options.initialDirectory);
        defaultExtension = Wide(options.defaultExtension);
        // A leading dot is removed, so ".txt" becomes "txt", the form lpstrDefExt takes.
        if (!defaultExtension.empty() && defaultExtension.front() == L'.') {
            defaultExtension.erase(0, 1);
        }
        const std::wstring name = Wide(options.fileName);
        std::copy(name.begin(), name.begin() + std::min(name.size(), buffer.size() - 1), buffer.begin());
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
        // The filter index is 1-based, so zero or a negative value selects the first filter.
        ofn.nFilterIndex = static_cast<DWORD>(options.filterIndex > 0 ? options.filterIndex : 1);
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = static_cast<DWORD>(buffer.size());
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        ofn.lpstrInitialDir = initialDirectory.empty() ? nullptr : initialDirectory.c_str();
        ofn.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
        // OFN_NOCHANGEDIR keeps the process's current directory unchanged after the dialog.
        ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    }
};

// A multiple selection has no size limit: the names' buffer grows with the selection, when it changes and
// when OK is pressed (names typed into the box change no selection), before the dialog fills it.
void GrowForSelection(HWND dialog, OPENFILENAMEW& ofn) {
    // lCustData was set to the FileDialogCall by ShowOpenFilesDialog.
    auto& call = *reinterpret_cast<FileDialogCall*>(ofn.lCustData);
    // With a null buffer, these messages return the length they need, or a negative value on
    // error, in which case the buffer is left as it is.
    const LRESULT folder = SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
    const LRESULT names = SendMessageW(dialog, CDM_GETSPEC, 0, 0);
    if (folder < 0 || names < 0) {
        return;
    }
    // For example, a folder of 10 characters and names of 70000 give 70012, which is more than
    // 65536. The buffer then grows to 140024 characters.
    const size_t needed = static_cast<size_t>(folder) + static_cast<size_t>(names) + 2;
    if (needed <= call.buffer.size()) {
        return;
    }
    // The new size is double what is needed, leaving room for more selection changes. ofn must
    // point at the new storage because the old storage is freed.
    call.buffer.assign(needed * 2, L'\0');
    ofn.lpstrFile = call.buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(call.buffer.size());
}

// It subclasses the dialog's own window so that IDOK is seen before the dialog writes the names.
// The subclass removes itself when the window is destroyed.
LRESULT CALLBACK OkPressedFirst(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR ofn) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        GrowForSelection(dialog, *reinterpret_cast<OPENFILENAMEW*>(ofn));
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, OkPressedFirst, 0);
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

UINT_PTR CALLBACK GrowingSelectionHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The hook gets a child dialog whose parent is the real dialog. On WM_INITDIALOG, lParam
        // is the OPENFILENAMEW, which is kept as the subclass data.
        SetWindowSubclass(GetParent(hook), OkPressedFirst, 0, static_cast<DWORD_PTR>(lParam));
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* notify = reinterpret_cast<OFNOTIFYW*>(lParam);
        // Growing on every selection change keeps the buffer ahead of what the dialog will write.
        if (notify->hdr.code == CDN_SELCHANGE) {
            GrowForSelection(GetParent(hook), *notify->lpOFN);
        }
    }
    return 0;
}

} // namespace

// For example, "Text|*.txt" becomes L"Text\0*.txt\0\0". An empty filter gives an empty string,
// which makes lpstrFilter null.
std::wstring FileDialogFilter(std::string_view filter) {
    if (filter.empty()) {
        return {};
    }
    std::wstring result = Wide(filter);
    for (wchar_t& c : result) {
        if (c == L'|') {
            c = L'\0';
        }
    }
    result.push_back(L'\0');
    result.push_back(L'\0');
    return result;
}

std::optional<std::string> ShowOpenFileDialog(HWND owner, const FileDialogOptions& options) {
    FileDialogCall call(owner, options);
    call.ofn.Flags |= options.mustExist ? OFN_FILEMUSTEXIST : 0;
    if (!GetOpenFileNameW(&call.ofn)) {
        return std::nullopt;
    }
    // With a single selection the buffer holds one full path.
    return Utf8(call.buffer.data());
}

std::optional<FileSelection> ShowOpenFilesDialog(HWND owner, const FileDialogOptions& options) {
    FileDialogCall call(owner, options);
    call.ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_ENABLESIZING |
                      (options.mustExist ? OFN_FILEMUSTEXIST : 0);
    call.ofn.lpfnHook = GrowingSelectionHook;
    call.ofn.lCustData = reinterpret_cast<LPARAM>(&call);
    if (!GetOpenFileNameW(&call.ofn)) {
        return std::nullopt;
    }
    // One file: its full path, the name starting at nFileOffset. Several: the folder, then each name,
    // separated by NULs.
    FileSelection selection;
    const wchar_t* p = call.buffer.data();
    const std::wstring first = p;
    // When the offset lies inside the first string, that string is one full path. Otherwise the
    // buffer holds the folder followed by the names.
    if (call.ofn.nFileOffset > 0 && call.ofn.nFileOffset <= first.size()) {
        const size_t offset = call.ofn.nFileOffset;
        if (offset < first.size()) {
            size_t folderEnd = offset;
            // Trailing slashes are stripped: "C:\dir\a.txt" gives "C:\dir". "C:\a.txt" gives "C:",
            // so a backslash is added back to keep the drive's root.
            while (folderEnd > 0 && (first[folderEnd - 1] == L'\\' || first[folderEnd - 1] == L'/')) {
                --folderEnd;
            }
            std::wstring folder = first.substr(0, folderEnd);
            if (folder.size() == 2 && folder[1] == L':') {
                folder += L'\\';
            }
            selection.folder = Utf8(folder);
            selection.names.push_back(Utf8(first.substr(offset)));
            return selection;
        }
    }
    selection.folder = Utf8(first);
    p += first.size() + 1;
    // The names end at the empty string that follows the last one.
    while (*p != L'\0') {
        const std::wstring name = p;
        selection.names.push_back(Utf8(name));
        p += name.size() + 1;
    }
    return selection;
}

std::optional<std::string> ShowSaveFileDialog(HWND owner, const FileDialogOptions& options) {
    FileDialogCall call(owner, options);
    call.ofn.Flags |= options.overwritePrompt ? OFN_OVERWRITEPROMPT : 0;
    if (!GetSaveFileNameW(&call.ofn)) {
        return std::nullopt;
    }
    return Utf8(call.buffer.data());
}

std::optional<std::string> ShowFolderDialog(HWND owner, std::string_view title) {
    const std::wstring text = Wide(title);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.lpszTitle = text.c_str();
    // BIF_RETURNONLYFSDIRS limits the choice to folders of the file system.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<wchar_t> path(32768, L'\0');
    const bool ok =
        SHGetPathFromIDListEx(list, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT) != FALSE;
    // The list is freed whether or not a path was found.
    CoTaskMemFree(list);
    if (!ok) {
        return std::nullopt;
    }
    return Utf8(path.data());
}

std::optional<FontChoice> ShowFontDialog(HWND owner, const FontChoice& initial) {
    LOGFONTW lf{};
    const std::wstring face = Wide(initial.name);
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    const int dpi = DpiOf(owner);
    // Points are turned into pixels: 12 pt at 96 dpi is 16, giving lfHeight -16. A negative height
    // selects by character height.
    lf.lfHeight = -static_cast<LONG>(std::lround(initial.size * dpi / 72.0));
    lf.lfWeight = initial.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = initial.italic ? TRUE : FALSE;
    lf.lfUnderline = initial.underline ? TRUE : FALSE;
    lf.lfStrikeOut = initial.strikeout ? TRUE : FALSE;
    // A charset of 0 asks for DEFAULT_CHARSET.
    lf.lfCharSet = initial.charset == 0 ? DEFAULT_CHARSET : static_cast<BYTE>(initial.charset);
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = &lf;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontW(&choose)) {
        return std::nullopt;
    }
    FontChoice result;
    result.name = Utf8(lf.lfFaceName);
    // iPointSize is in tenths of a point, so 120 gives 12.0.
    result.size = choose.iPointSize / 10.0;
    // A weight below FW_BOLD, such as 600, reads as not bold.
    result.bold = lf.lfWeight >= FW_BOLD;
    result.italic = lf.lfItalic != 0;
    result.underline = lf.lfUnderline != 0;
    result.strikeout = lf.lfStrikeOut != 0;
    result.charset = lf.lfCharSet;
    return result;
}

std::optional<std::uint32_t> ShowColorDialog(HWND owner, std::uint32_t initial,
                                             std::array<std::uint32_t, 16>& customColors) {
    // The custom colours are copied into COLORREF form for the dialog. They are copied back even
    // on cancel, so colours edited in a cancelled dialog are kept.
    std::array<COLORREF, 16> custom{};
    for (size_t i = 0; i < custom.size(); ++i) {
        custom[i] = customColors[i];
    }
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = ResolveColor(initial);
    choose.lpCustColors = custom.data();
    // CC_RGBINIT preselects rgbResult, and CC_FULLOPEN opens the custom-colour part of the dialog
    // at once.
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    const bool ok = ChooseColorW(&choose) != FALSE;
    for (size_t i = 0; i < custom.size(); ++i) {
        customColors[i] = custom[i];
    }
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(choose.rgbResult);
}

} // namespace ui::win32
