// tools/uidriver/ListViews.cpp: reading and changing the items of another process's list view.
#include "tools/uidriver/ListViews.h"

#include <commctrl.h>

#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

// Longer item texts come back cut to this many characters.
constexpr size_t kMaxTextChars = 8192;
constexpr size_t kTextOffset = sizeof(LVITEMW);
constexpr UINT kCheckedImage = 2;

} // namespace

ListView::ListView(HWND hwnd) : hwnd_(hwnd), buffer_(hwnd, kTextOffset + kMaxTextChars * sizeof(wchar_t)) {}

int ListView::Count() const {
    LRESULT count = 0;
    return SendTo(hwnd_, LVM_GETITEMCOUNT, 0, 0, &count) ? static_cast<int>(count) : 0;
}

int ListView::ColumnCount() const {
    LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    if ((style & LVS_TYPEMASK) != LVS_REPORT) {
        return 1;
    }
    LRESULT header = 0;
    LRESULT count = 0;
    if (!SendTo(hwnd_, LVM_GETHEADER, 0, 0, &header) || header == 0 ||
        !SendTo(reinterpret_cast<HWND>(header), HDM_GETITEMCOUNT, 0, 0, &count) || count < 1) {
        return 1;
    }
    return static_cast<int>(count);
}

bool ListView::HasCheckBoxes() const {
    LRESULT styles = 0;
    return SendTo(hwnd_, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0, &styles) && (styles & LVS_EX_CHECKBOXES) != 0;
}

bool ListView::IsSelected(int item) const {
    LRESULT state = 0;
    return SendTo(hwnd_, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_SELECTED, &state) &&
           (state & LVIS_SELECTED) != 0;
}

bool ListView::IsChecked(int item) const {
    LRESULT state = 0;
    return SendTo(hwnd_, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK, &state) &&
           ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == kCheckedImage;
}

int ListView::Picture(int item) {
    LRESULT images = 0;
    if (!SendTo(hwnd_, LVM_GETIMAGELIST, LVSIL_SMALL, 0, &images) || images == 0) {
        return -1;
    }
    LVITEMW request{};
    request.mask = LVIF_IMAGE;
    request.iItem = item;
    LVITEMW answer{};
    LRESULT done = 0;
    if (!buffer_.Write(0, &request, sizeof(request)) ||
        !SendTo(hwnd_, LVM_GETITEMW, 0, buffer_.At(0), &done) || done == 0 ||
        !buffer_.Read(0, &answer, sizeof(answer))) {
        return -1;
    }
    return answer.iImage;
}

bool ListView::Text(int item, int column, std::wstring& text) {
    LVITEMW request{};
    request.iSubItem = column;
    request.cchTextMax = static_cast<int>(kMaxTextChars);
    request.pszText = reinterpret_cast<LPWSTR>(buffer_.At(kTextOffset));
    LRESULT length = 0;
    if (!buffer_.Write(0, &request, sizeof(request)) ||
        !SendTo(hwnd_, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), buffer_.At(0), &length) || length < 0) {
        return false;
    }
    text.assign(static_cast<size_t>(length), L'\0');
    return buffer_.Read(kTextOffset, text.data(), text.size() * sizeof(wchar_t));
}

bool ListView::SetState(int item, UINT state, UINT mask) {
    LVITEMW request{};
    request.state = state;
    request.stateMask = mask;
    LRESULT done = 0;
    return buffer_.Write(0, &request, sizeof(request)) &&
           SendTo(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(item), buffer_.At(0), &done) && done != 0;
}

} // namespace uidriver
