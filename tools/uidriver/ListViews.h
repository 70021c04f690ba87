// tools/uidriver/ListViews.h: reading and changing the items of another process's list view
// ("SysListView32", our ListView and checked ListBox).
#pragma once

#include <string>

#include <windows.h>

#include "tools/uidriver/RemoteBuffer.h"

namespace uidriver {

class ListView {
  public:
    explicit ListView(HWND hwnd);

    /// False when no memory could be reserved in the owning process.
    bool IsUsable() const { return buffer_.IsValid(); }

    int Count() const;
    /// Columns of the report view; 1 for the other views.
    int ColumnCount() const;
    bool HasCheckBoxes() const;
    bool IsSelected(int item) const;
    bool IsChecked(int item) const;

    /// The index of an item's picture in the small image list; -1 for none, or without that list.
    int Picture(int item);

    /// The text of one column of an item; false when the list view did not answer.
    bool Text(int item, int column, std::wstring& text);

    /// Changes the state bits in `mask` of one item (-1: every item); the list view notifies its parent.
    bool SetState(int item, UINT state, UINT mask);

  private:
    HWND hwnd_;
    RemoteBuffer buffer_;
};

} // namespace uidriver
