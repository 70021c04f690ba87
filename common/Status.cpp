// common/Status.cpp: texts of the error codes and the composed message of a Status.
#include "common/Status.h"

namespace common {

// Every enumerator has a case, so "unknown" is reached only for a value outside the listed
// enumerators.
std::string_view ToString(ErrorCode code) {
    switch (code) {
    case ErrorCode::Ok:
        return "ok";
    case ErrorCode::NotFound:
        return "not found";
    case ErrorCode::AccessDenied:
        return "access denied";
    case ErrorCode::AlreadyExists:
        return "already exists";
    case ErrorCode::InvalidData:
        return "invalid data";
    case ErrorCode::Io:
        return "input/output error";
    case ErrorCode::Cancelled:
        return "cancelled";
    case ErrorCode::Unsupported:
        return "unsupported";
    case ErrorCode::Failed:
        return "failed";
    }
    return "unknown";
}

Status Status::WithContext(std::string_view context) const {
    // An Ok status is returned unchanged, so context added on a success path leaves it empty and
    // ToString still gives "ok".
    if (ok())
        return *this;
    Status s = *this;
    s.message_ = std::string(context) + ": " + message_;
    return s;
}

std::string Status::ToString() const {
    if (ok())
        return "ok";
    // An empty message falls back to the code's text, so Error(ErrorCode::Io, "", 5) reads
    // "input/output error (os error 5)".
    std::string text = message_.empty() ? std::string(common::ToString(code_)) : message_;
    if (osError_ != 0)
        text += " (os error " + std::to_string(osError_) + ")";
    return text;
}

} // namespace common
