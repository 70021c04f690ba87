// tools/uidriver/TreeViews.cpp: reading and selecting the items of another process's tree view.
#include "tools/uidriver/TreeViews.h"

#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

// Longer item texts come back cut to this many characters.
constexpr size_t kMaxTextChars = 8192;
constexpr size_t kTextOffset = sizeof(TVITEMW);
// Guards the walk against a tree that changes under it.
constexpr size_t kMaxItems = 100000;

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item) {
    LRESULT next = 0;
    if (!SendTo(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item), &next)) {
        return nullptr;
    }
    return reinterpret_cast<HTREEITEM>(next);
}

} // namespace

TreeView::TreeView(HWND hwnd) : hwnd_(hwnd), buffer_(hwnd, kTextOffset + kMaxTextChars * sizeof(wchar_t)) {}

bool TreeView::ListItems(std::vector<Item>& items) {
    HTREEITEM selection = Next(hwnd_, TVGN_CARET, nullptr);
    struct Pending {
        HTREEITEM handle;
        int depth;
    };
    std::vector<Pending> pending;
    if (HTREEITEM root = Next(hwnd_, TVGN_ROOT, nullptr)) {
        pending.push_back({root, 0});
    }
    while (!pending.empty() && items.size() < kMaxItems) {
        Pending current = pending.back();
        pending.pop_back();
        Item item{current.handle, current.depth, {}, current.handle == selection};
        if (!Text(current.handle, item.text)) {
            return false;
        }
        items.push_back(std::move(item));
        // The sibling waits below the children, so that the walk goes depth first.
        if (HTREEITEM sibling = Next(hwnd_, TVGN_NEXT, current.handle)) {
            pending.push_back({sibling, current.depth});
        }
        if (HTREEITEM child = Next(hwnd_, TVGN_CHILD, current.handle)) {
            pending.push_back({child, current.depth + 1});
        }
    }
    return true;
}

bool TreeView::Select(HTREEITEM item) {
    LRESULT done = 0;
    return SendTo(hwnd_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item), &done) && done != 0;
}

bool TreeView::Text(HTREEITEM item, std::wstring& text) {
    TVITEMW request{};
    request.mask = TVIF_HANDLE | TVIF_TEXT;
    request.hItem = item;
    request.cchTextMax = static_cast<int>(kMaxTextChars);
    request.pszText = reinterpret_cast<LPWSTR>(buffer_.At(kTextOffset));
    LRESULT done = 0;
    if (!buffer_.Write(0, &request, sizeof(request)) ||
        !SendTo(hwnd_, TVM_GETITEMW, 0, buffer_.At(0), &done) || done == 0 ||
        !buffer_.Read(0, &request, sizeof(request))) {
        return false;
    }
    std::wstring chars(kMaxTextChars, L'\0');
    // The tree view may answer with a pointer of its own instead of filling our buffer.
    auto textAddress = reinterpret_cast<LPARAM>(request.pszText);
    if (textAddress != buffer_.At(kTextOffset)) {
        return false;
    }
    if (!buffer_.Read(kTextOffset, chars.data(), chars.size() * sizeof(wchar_t))) {
        return false;
    }
    chars.resize(chars.find(L'\0') == std::wstring::npos ? chars.size() : chars.find(L'\0'));
    text = std::move(chars);
    return true;
}

} // namespace uidriver
