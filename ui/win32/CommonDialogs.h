// ui/win32/CommonDialogs.h: the system's file, folder, font and colour dialogs, in our types.
#pragma once

#include "ui/Host.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ui::win32 {

/// "Desc|*.x|All|*.*" -> the NUL-separated, double-NUL-terminated form the file dialogs take.
std::wstring FileDialogFilter(std::string_view filter);

std::optional<std::string> ShowOpenFileDialog(HWND owner, const FileDialogOptions& options);
std::optional<FileSelection> ShowOpenFilesDialog(HWND owner, const FileDialogOptions& options);
std::optional<std::string> ShowSaveFileDialog(HWND owner, const FileDialogOptions& options);
std::optional<std::string> ShowFolderDialog(HWND owner, std::string_view title);
std::optional<FontChoice> ShowFontDialog(HWND owner, const FontChoice& initial);
/// `customColors` keeps the user's custom colours between calls.
std::optional<std::uint32_t> ShowColorDialog(HWND owner, std::uint32_t initial,
                                             std::array<std::uint32_t, 16>& customColors);

} // namespace ui::win32
