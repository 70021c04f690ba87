// platform/win32/Win32Error.cpp: Win32 error numbers sorted into our error codes.
#include "platform/win32/Win32Error.h"

#include "platform/win32/Win32Api.h"

#include <string>

namespace platform::win32 {

// Groups Win32 error numbers by what they mean to a caller. Any number not listed becomes Io, so
// an unknown error still reads as a failed input or output rather than as success.
static common::ErrorCode CodeForError(unsigned long error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_MOD_NOT_FOUND:
    case ERROR_DIRECTORY:
        return common::ErrorCode::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return common::ErrorCode::AccessDenied;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return common::ErrorCode::AlreadyExists;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_EXE_FORMAT:
        return common::ErrorCode::InvalidData;
    case ERROR_OPERATION_ABORTED:
    case ERROR_REQUEST_ABORTED:
    case ERROR_CANCELLED:
        return common::ErrorCode::Cancelled;
    case ERROR_NOT_SUPPORTED:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return common::ErrorCode::Unsupported;
    case ERROR_DIR_NOT_EMPTY:
        return common::ErrorCode::Failed;
    default:
        return common::ErrorCode::Io;
    }
}

// The message reads "<operation> '<object>': " followed by the text for the sorted code. The raw
// Win32 number is kept as the OS error so that ErrorDescription can still name the exact cause.
common::Status Win32Status(unsigned long error, std::string_view operation, std::string_view object) {
    const common::ErrorCode code = CodeForError(error);
    std::string what(common::ToString(code));
    // ERROR_DIR_NOT_EMPTY is sorted as the general Failed, so its text is replaced here to keep
    // the exact reason in the message.
    if (error == ERROR_DIR_NOT_EMPTY)
        what = "folder not empty";
    return common::Status::Error(code, std::string(operation) + " '" + std::string(object) + "': " + what,
                                 static_cast<long>(error));
}

common::Status LastErrorStatus(std::string_view operation, std::string_view object) {
    return Win32Status(::GetLastError(), operation, object);
}

common::Status HresultStatus(long hresult, std::string_view operation, std::string_view object) {
    // An HRESULT built from a Win32 error (facility FACILITY_WIN32) carries that error in its code
    // field. HRESULT_CODE takes it back out, so such a failure is sorted exactly like the plain
    // Win32 call.
    if (HRESULT_FACILITY(hresult) == FACILITY_WIN32)
        return Win32Status(HRESULT_CODE(hresult), operation, object);
    return common::Status::Error(common::ErrorCode::Failed,
                                 std::string(operation) + " '" + std::string(object) + "': failed", hresult);
}

} // namespace platform::win32
