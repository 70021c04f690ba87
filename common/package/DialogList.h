// common/package/DialogList.h: dialog.des, the names of the custom dialog files the build copies into the
// package folder. No part of Setup or the uninstaller reads it.
#pragma once

#include "common/package/NameCheck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common::package {

inline constexpr std::size_t kMaxDialogs = 5;

/// One line per dialog file name, the first kMaxDialogs names only.
std::string WriteDialogList(const std::vector<std::string>& names);

struct DialogListEntry {
    std::string name;
    /// Invalid: the name would leave the package folder; the file must be neither copied nor opened.
    NameCheck check = NameCheck::Empty;
};

/// The first kMaxDialogs lines.
std::vector<DialogListEntry> ReadDialogList(std::string_view bytes);

} // namespace common::package
