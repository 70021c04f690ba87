// common/tests/StatusTest.cpp: the composed messages of Status and the two states of Result.
#include "common/Status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::ErrorCode;
using common::Result;
using common::Status;

// An ok status reads as "ok", and WithContext on it stays ok instead of turning the context text
// into an error.
TEST(StatusTest, OkStatus) {
    const Status ok = Status::Ok();
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.code(), ErrorCode::Ok);
    EXPECT_EQ(ok.ToString(), "ok");
    EXPECT_TRUE(ok.WithContext("failed to copy").ok());
}

TEST(StatusTest, ErrorMessages) {
    // The third argument is an OS error number, which ToString appends in parentheses after the
    // message.
    const Status denied = Status::Error(ErrorCode::AccessDenied, "open 'C:\\App\\a.dll': access denied", 5);
    EXPECT_FALSE(denied.ok());
    EXPECT_EQ(denied.osError(), 5);
    EXPECT_EQ(denied.ToString(), "open 'C:\\App\\a.dll': access denied (os error 5)");
    // WithContext keeps the code and puts the new text before the old message, joined by a colon
    // and a blank.
    const Status wrapped = denied.WithContext("failed to extract payload 'a.dll'");
    EXPECT_EQ(wrapped.code(), ErrorCode::AccessDenied);
    EXPECT_EQ(wrapped.ToString(),
              "failed to extract payload 'a.dll': open 'C:\\App\\a.dll': access denied (os error 5)");
    // Without a message the code names the error.
    EXPECT_EQ(Status::Error(ErrorCode::NotFound, "").ToString(), "not found");
}

TEST(StatusTest, Result) {
    const Result<int> value(7);
    EXPECT_TRUE(value.ok());
    EXPECT_EQ(value.value(), 7);
    EXPECT_TRUE(value.status().ok());

    // A Result built from a Status holds no value, and its status returns that code and message
    // unchanged.
    const Result<std::string> error(Status::Error(ErrorCode::InvalidData, "bad line 3"));
    EXPECT_FALSE(error.ok());
    EXPECT_EQ(error.status().code(), ErrorCode::InvalidData);
    EXPECT_EQ(error.status().message(), "bad line 3");
}

} // namespace
