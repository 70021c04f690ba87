// tools/uidriver/TreeViews.h: reading and selecting the items of another process's tree view
// ("SysTreeView32").
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include <commctrl.h>

#include "tools/uidriver/RemoteBuffer.h"

namespace uidriver {

class TreeView {
  public:
    struct Item {
        HTREEITEM handle = nullptr;
        int depth = 0;
        std::wstring text;
        bool isSelected = false;
    };

    explicit TreeView(HWND hwnd);

    bool IsUsable() const { return buffer_.IsValid(); }

    /// Every item, collapsed or not, depth first (a parent before its children).
    bool ListItems(std::vector<Item>& items);

    /// Makes `item` the selection; the tree view notifies its parent.
    bool Select(HTREEITEM item);

  private:
    bool Text(HTREEITEM item, std::wstring& text);

    HWND hwnd_;
    RemoteBuffer buffer_;
};

} // namespace uidriver
