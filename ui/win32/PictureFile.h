// ui/win32/PictureFile.h: pictures from files (bitmap, JPEG, GIF) and from the program's resources.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace ui::win32 {

/// The picture of a bitmap, JPEG or GIF file as a bitmap the caller owns; null when it cannot be read.
HBITMAP LoadPictureFile(const std::wstring& path);

/// A bitmap resource of the program. Its light grey (192, 192, 192) becomes the dialog's face colour.
HBITMAP LoadBuiltInPicture(const std::wstring& name);

/// Adds a 16 x 16 bitmap resource of the program to `images` with its light grey (192, 192, 192) as the
/// transparent colour; its index in the list, or -1 when there is no such picture.
int AddBuiltInPicture(HIMAGELIST images, const std::wstring& name);

} // namespace ui::win32
