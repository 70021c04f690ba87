// common/Status.h: the error value every fallible routine returns, and Result<T> for routines with a value.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace common {

enum class ErrorCode {
    Ok,
    NotFound,
    AccessDenied,
    AlreadyExists,
    InvalidData,
    Io,
    Cancelled,
    Unsupported,
    Failed,
};

std::string_view ToString(ErrorCode code);

/// An error code, the OS error number when there is one, and a context message
/// such as "open 'C:\App\a.dll': access denied (os error 5)".
class [[nodiscard]] Status {
  public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(ErrorCode code, std::string message, long osError = 0) {
        Status s;
        s.code_ = code;
        s.message_ = std::move(message);
        s.osError_ = osError;
        return s;
    }

    bool ok() const { return code_ == ErrorCode::Ok; }
    ErrorCode code() const { return code_; }
    long osError() const { return osError_; }
    const std::string& message() const { return message_; }

    /// The same error with one line of caller context in front: "failed to x: <message>".
    Status WithContext(std::string_view context) const;
    std::string ToString() const;

  private:
    ErrorCode code_ = ErrorCode::Ok;
    long osError_ = 0;
    std::string message_;
};

template <class T> class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : value_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(value_); }
    const T& value() const& { return std::get<T>(value_); }
    T& value() & { return std::get<T>(value_); }
    T&& value() && { return std::get<T>(std::move(value_)); }
    Status status() const { return ok() ? Status::Ok() : std::get<Status>(value_); }

  private:
    std::variant<T, Status> value_;
};

} // namespace common
