// ui/win32/PictureFile.cpp: bitmaps load directly; JPEG and GIF go through the system's picture
// object (OleLoadPicture), which needs no library of ours.
#include "ui/win32/PictureFile.h"

#include <ole2.h>
#include <olectl.h>

namespace ui::win32 {

namespace {

// OleLoadPicture reads from a stream: the whole file in movable global memory.
IStream* FileStream(const std::wstring& path, LONG& size) {
    // Reads the file whole into memory that the returned stream owns; null when the file cannot be
    // opened, is empty, is 1 GiB or larger, or is not read in full.
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    LARGE_INTEGER length{};
    HGLOBAL memory = nullptr;
    DWORD read = 0;
    // The upper bound keeps the length within the DWORD that ReadFile takes and the LONG handed
    // back in size; with no size, an empty file or a larger one, memory stays null and the
    // function returns null.
    if (GetFileSizeEx(file, &length) && length.QuadPart > 0 && length.QuadPart < 0x40000000)
        memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length.QuadPart));
    if (memory != nullptr) {
        void* bytes = GlobalLock(memory);
        const BOOL ok = ReadFile(file, bytes, static_cast<DWORD>(length.QuadPart), &read, nullptr);
        GlobalUnlock(memory);
        if (!ok || read != length.QuadPart) {
            GlobalFree(memory);
            memory = nullptr;
        }
    }
    CloseHandle(file);
    IStream* stream = nullptr;
    // With TRUE the stream frees the memory on its last Release, so the memory is freed here only
    // when no stream was made.
    if (memory != nullptr && FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        GlobalFree(memory);
        return nullptr;
    }
    size = static_cast<LONG>(read);
    return stream;
}

// Only pictures the object holds as a bitmap come back; a picture of any other type yields null.
HBITMAP LoadThroughPictureObject(const std::wstring& path) {
    LONG size = 0;
    IStream* stream = FileStream(path, size);
    if (stream == nullptr)
        return nullptr;
    IPicture* picture = nullptr;
    HBITMAP copy = nullptr;
    if (SUCCEEDED(OleLoadPicture(stream, size, FALSE, IID_IPicture, reinterpret_cast<void**>(&picture)))) {
        short type = PICTYPE_NONE;
        OLE_HANDLE handle = 0;
        if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
            SUCCEEDED(picture->get_Handle(&handle)))
            // The picture object owns its bitmap and frees it on release.
            copy = static_cast<HBITMAP>(
                CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
        picture->Release();
    }
    // Releasing the stream also frees the memory holding the file.
    stream->Release();
    return copy;
}

} // namespace

// LoadImageW with LR_LOADFROMFILE reads bitmap files; the picture object is tried only when it
// fails.
HBITMAP LoadPictureFile(const std::wstring& path) {
    if (auto* bitmap =
            static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
        return bitmap;
    return LoadThroughPictureObject(path);
}

HBITMAP LoadBuiltInPicture(const std::wstring& name) {
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

int AddBuiltInPicture(HIMAGELIST images, const std::wstring& name) {
    constexpr COLORREF kBackground = RGB(192, 192, 192);
    auto* picture = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (picture == nullptr) {
        return -1;
    }
    const int index = ImageList_AddMasked(images, picture, kBackground);
    // The image list keeps its own copy, so the loaded bitmap is deleted either way; the index is
    // -1 also when adding fails.
    DeleteObject(picture);
    return index;
}

} // namespace ui::win32
