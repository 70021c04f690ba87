// ui/win32/Gdi.h: units, colours and fonts of the Win32 host: twips to pixels by the window's DPI,
// classic colour values (system colours included) and the fonts and brushes made from them.
#pragma once

#include "ui/Controls.h"
#include "ui/PictureFit.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace ui::win32 {

/// Dots per inch of the window (the system's when it has none yet).
int DpiOf(HWND hwnd);
int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);

/// 0x800000nn gives the system colour nn; anything else is 0x00BBGGRR.
COLORREF ResolveColor(std::uint32_t color);

/// A bitmap one pixel wide that runs from `top` to `bottom` (0x00BBGGRR); stretched, it draws a vertical
/// gradient. The caller owns it.
HBITMAP GradientBitmap(std::uint32_t top, std::uint32_t bottom);

/// A bitmap of `box` pixels filled with `back`, with `picture` drawn smoothly (halftone) at `drawn` pixels
/// from its top left corner. The caller owns it.
HBITMAP ScaledBitmap(HBITMAP picture, PixelSize drawn, PixelSize box, COLORREF back);

/// Brushes and fonts live as long as the cache; they are shared by all windows.
class GdiCache {
  public:
    GdiCache() = default;
    ~GdiCache();
    GdiCache(const GdiCache&) = delete;
    GdiCache& operator=(const GdiCache&) = delete;

    HBRUSH Brush(std::uint32_t color);
    /// The font for `font` at `dpi`. "MS Sans Serif" (our default) becomes the system's message font
    /// when it has no face that covers Cyrillic text here.
    HFONT Font(const ui::Font& font, int dpi);
    bool FaceExists(const std::wstring& face, BYTE charset);

  private:
    std::map<COLORREF, HBRUSH> brushes_;
    std::map<std::tuple<std::string, int, bool, bool, bool, int, int>, HFONT> fonts_;
    std::map<std::pair<std::wstring, int>, bool> faces_;
};

} // namespace ui::win32
