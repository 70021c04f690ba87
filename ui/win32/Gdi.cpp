// ui/win32/Gdi.cpp: DPI, colour and font helpers of the Win32 host.
#include "ui/win32/Gdi.h"

#include "ui/win32/Wide.h"

#include <cmath>
#include <cstdlib>

namespace ui::win32 {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Looked up once at start-up rather than in a function's static, whose thread-safe guard would bring the
// C++ library's exception and threads runtime into every engine.
const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));

} // namespace

// GetDpiForWindow exists only on newer systems and returns 0 for a handle it cannot use. In either
// case the screen's LOGPIXELSX is used instead, and 96 if even that is not positive.
int DpiOf(HWND hwnd) {
    if (hwnd != nullptr && getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(hwnd);
        if (dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// A twip is 1/1440 inch, so pixels = twips × dpi / 1440, rounded to nearest: 1440 twips at 96 dpi
// give 96 pixels, and 375 twips at 120 dpi give 31.25, which rounds to 31.
int TwipsToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

// The inverse of TwipsToPixels: 8 pixels at 96 dpi give 120 twips. A round trip may not return the
// starting twips, since each direction rounds.
int PixelsToTwips(int pixels, int dpi) {
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

COLORREF ResolveColor(std::uint32_t color) {
    // The high bit marks a system colour, and only the low byte is passed to GetSysColor as its
    // index; bits 8 to 30 are ignored.
    if ((color & 0x80000000u) != 0) {
        return GetSysColor(static_cast<int>(color & 0xFFu));
    }
    // The top byte is dropped, so any other value is read as a plain 0x00BBGGRR colour.
    return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

HBITMAP GradientBitmap(std::uint32_t top, std::uint32_t bottom) {
    // 256 rows give one row per possible channel step, so a full 0 to 255 run changes by exactly
    // one per row.
    constexpr int kHeight = 256;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = -kHeight; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        return nullptr;
    }
    auto channel = [](std::uint32_t color, int shift) { return static_cast<int>((color >> shift) & 0xFF); };
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int row = 0; row < kHeight; ++row) {
        std::uint32_t pixel = 0;
        for (int shift : {0, 8, 16}) {
            const int from = channel(top, shift);
            const int to = channel(bottom, shift);
            // Linear blend per channel with integer division: row 0 gives `from`, row 255 gives
            // `to`, and from 0 to 255 at row 128 gives 255 × 128 / 255 = 128.
            const int value = from + (to - from) * row / (kHeight - 1);
            // Pixels are 0x00RRGGBB in a DIB; colours are 0x00BBGGRR.
            pixel |= static_cast<std::uint32_t>(value) << (16 - shift);
        }
        // Width 1 at 32 bits per pixel makes each row exactly one uint32 with no padding, so the
        // row index is the pixel index.
        pixels[row] = pixel;
    }
    return bitmap;
}

HBITMAP ScaledBitmap(HBITMAP picture, PixelSize drawn, PixelSize box, COLORREF back) {
    BITMAP info{};
    if (GetObjectW(picture, sizeof(info), &info) == 0) {
        return nullptr;
    }
    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen DC, not with a new memory DC, whose default
    // bitmap would make it monochrome.
    HBITMAP result = CreateCompatibleBitmap(screen, box.width, box.height);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (result != nullptr && from != nullptr && to != nullptr) {
        HGDIOBJ oldFrom = SelectObject(from, picture);
        HGDIOBJ oldTo = SelectObject(to, result);
        const RECT all{0, 0, box.width, box.height};
        HBRUSH brush = CreateSolidBrush(back);
        // The whole box is filled with `back` first, so whatever `drawn` leaves uncovered shows
        // that colour.
        FillRect(to, &all, brush);
        DeleteObject(brush);
        SetStretchBltMode(to, HALFTONE);
        SetBrushOrgEx(to, 0, 0, nullptr); // as HALFTONE requires
        // The whole source bitmap is stretched into the `drawn` rectangle. The absolute value of
        // bmHeight covers top-down bitmaps, whose height is negative.
        StretchBlt(to, 0, 0, drawn.width, drawn.height, from, 0, 0, info.bmWidth, std::abs(info.bmHeight),
                   SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    DeleteDC(from);
    DeleteDC(to);
    return result;
}

// Every brush and font handed out is deleted here, so no window may keep using one after the cache
// is gone.
GdiCache::~GdiCache() {
    for (auto& [color, brush] : brushes_) {
        DeleteObject(brush);
    }
    for (auto& [key, font] : fonts_) {
        DeleteObject(font);
    }
}

// The cache is keyed by the resolved COLORREF, so a system colour and a literal of the same RGB
// share one brush.
HBRUSH GdiCache::Brush(std::uint32_t color) {
    const COLORREF rgb = ResolveColor(color);
    auto it = brushes_.find(rgb);
    if (it != brushes_.end()) {
        return it->second;
    }
    HBRUSH brush = CreateSolidBrush(rgb);
    brushes_.emplace(rgb, brush);
    return brush;
}

// Returning 0 stops the enumeration at the first face found, since only its existence matters.
static int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Results, including "not found", are cached per face and charset, so fonts are enumerated at most
// once for each pair.
bool GdiCache::FaceExists(const std::wstring& face, BYTE charset) {
    const auto key = std::make_pair(face, static_cast<int>(charset));
    auto it = faces_.find(key);
    if (it != faces_.end()) {
        return it->second;
    }
    LOGFONTW query{};
    query.lfCharSet = charset;
    lstrcpynW(query.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    faces_.emplace(key, found);
    return found;
}

HFONT GdiCache::Font(const ui::Font& font, int dpi) {
    // The size is keyed in hundredths of a point (8.25 becomes 825), so a floating-point size
    // yields a stable integer key. The DPI is part of the key, so windows at different DPIs get
    // separate fonts.
    const auto key = std::make_tuple(font.name, static_cast<int>(std::lround(font.size * 100)), font.bold,
                                     font.italic, font.underline, font.charset, dpi);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    LOGFONTW lf{};
    std::wstring face = Wide(font.name);
    // Our default face is an old bitmap font; where it cannot show Cyrillic the system's dialog face
    // looks as it was meant to.
    if (font.name == "MS Sans Serif" && !FaceExists(face, RUSSIAN_CHARSET)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
            face = metrics.lfMessageFont.lfFaceName;
        }
    }
    lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    // Points to pixels at 72 points per inch; the negative value asks for character height rather
    // than cell height. For example, 8.25 pt at 96 dpi gives -11.
    lf.lfHeight = -static_cast<LONG>(std::lround(font.size * dpi / 72.0));
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.italic ? TRUE : FALSE;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    // A model charset of 0 becomes DEFAULT_CHARSET rather than ANSI_CHARSET, leaving the font
    // mapper free to choose.
    lf.lfCharSet = font.charset == 0 ? DEFAULT_CHARSET : static_cast<BYTE>(font.charset);
    lf.lfQuality = DEFAULT_QUALITY;
    HFONT handle = CreateFontIndirectW(&lf);
    fonts_.emplace(key, handle);
    return handle;
}

} // namespace ui::win32
