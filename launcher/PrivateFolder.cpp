// launcher/PrivateFolder.cpp: making, holding and removing the extraction folder.
#include "launcher/PrivateFolder.h"

#include "launcher/Payload.h"

#include <bcrypt.h>
#include <sddl.h>

namespace launcher {

namespace {

// Protected from inheritance: Administrators and SYSTEM have full control, everyone else may read and run.
constexpr const wchar_t* kFolderSecurity = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;WD)";
// CreateDirectoryW fails on a name that is already taken, so a collision only costs one of these
// attempts.
constexpr int kAttempts = 16;

// Writes "pk" and 16 lowercase hex digits from eight random bytes at `at`, then a terminator: 19
// characters, which fit in path_'s 32 spare characters after a temporary path of up to MAX_PATH.
// Returns false when the system generator fails.
bool AppendRandomName(wchar_t* at) {
    BYTE random[8];
    if (BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        return false;
    constexpr wchar_t kDigits[] = L"0123456789abcdef";
    lstrcpyW(at, L"pk");
    at += 2;
    for (BYTE b : random) {
        *at++ = kDigits[b >> 4];
        *at++ = kDigits[b & 15];
    }
    *at = 0;
    return true;
}

} // namespace

bool PrivateFolder::Create() {
    // GetTempPathW returns the needed size when the buffer is short, so any length above MAX_PATH
    // is refused. The path it gives ends in a backslash, so the name is appended directly at path_
    // + length.
    const DWORD length = GetTempPathW(MAX_PATH + 1, path_);
    if (length == 0 || length > MAX_PATH)
        return false;
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, FALSE};
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kFolderSecurity, SDDL_REVISION_1,
                                                              &security.lpSecurityDescriptor, nullptr))
        return false;
    bool isMade = false;
    for (int attempt = 0; attempt < kAttempts && !isMade; ++attempt) {
        if (!AppendRandomName(path_ + length))
            break;
        // A new folder only: one that exists already may belong to someone else.
        isMade = CreateDirectoryW(path_, &security) != FALSE;
    }
    // The descriptor is freed on every path once the conversion has succeeded.
    LocalFree(security.lpSecurityDescriptor);
    if (!isMade) {
        // An empty path_ makes Remove and the destructor do nothing.
        path_[0] = 0;
        return false;
    }
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS. Because FILE_SHARE_DELETE is not granted,
    // the folder cannot be renamed or deleted while pin_ is open.
    pin_ = CreateFileW(path_, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (pin_ != INVALID_HANDLE_VALUE)
        return true;
    // Remove closes nothing here but deletes the empty folder just made.
    Remove();
    return false;
}

// pin_ is closed first because its missing delete sharing would make RemoveDirectoryW fail. Only
// files directly inside are deleted; subfolders are skipped, and a folder holding one is not
// removed.
void PrivateFolder::Remove() {
    if (pin_ != INVALID_HANDLE_VALUE) {
        CloseHandle(pin_);
        pin_ = INVALID_HANDLE_VALUE;
    }
    if (path_[0] == 0)
        return;
    // The buffer holds 3 * MAX_PATH characters: room for path_, a backslash and a found file name.
    wchar_t* item = static_cast<wchar_t*>(Allocate(MAX_PATH * 3 * sizeof(wchar_t)));
    if (item == nullptr)
        return;
    lstrcpyW(item, path_);
    lstrcatW(item, L"\\*");
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(item, &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            lstrcpyW(item, path_);
            lstrcatW(item, L"\\");
            lstrcatW(item, found.cFileName);
            // Clears attributes such as read-only, which would make DeleteFileW fail.
            SetFileAttributesW(item, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(item);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path_);
    path_[0] = 0;
    HeapFree(GetProcessHeap(), 0, item);
}

} // namespace launcher
