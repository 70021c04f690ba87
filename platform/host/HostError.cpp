// platform/host/HostError.cpp: errno values sorted into our error codes.
#include "platform/host/HostError.h"

#include <cerrno>
#include <string>

namespace platform::host {

// Any errno not listed falls to Io. EISDIR, EROFS and EBUSY also count as access denied.
static common::ErrorCode CodeForErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return common::ErrorCode::NotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EBUSY:
        return common::ErrorCode::AccessDenied;
    case EEXIST:
        return common::ErrorCode::AlreadyExists;
    case ENAMETOOLONG:
    case EINVAL:
        return common::ErrorCode::InvalidData;
    case ENOTEMPTY:
        return common::ErrorCode::Failed;
    default:
        return common::ErrorCode::Io;
    }
}

// The text after the path is the code's own wording, except for ENOTEMPTY, whose Failed code would
// say too little. The errno is kept as the OS error. For example, ENOENT with "open" and
// "C:\a.txt" gives "open 'C:\a.txt': " followed by ToString(NotFound).
common::Status ErrnoStatus(int error, std::string_view operation, std::string_view path) {
    const common::ErrorCode code = CodeForErrno(error);
    std::string what(common::ToString(code));
    if (error == ENOTEMPTY)
        what = "folder not empty";
    return common::Status::Error(code, std::string(operation) + " '" + std::string(path) + "': " + what,
                                 error);
}

} // namespace platform::host
