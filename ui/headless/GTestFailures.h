// ui/headless/GTestFailures.h: for test code only: turns a headless host's failures (unexpected
// message boxes, dialogs and modal forms, unknown controls) into GoogleTest failures.
#pragma once

#include "ui/headless/HeadlessHost.h"

#include <gtest/gtest.h>

namespace ui::headless {

/// Call once in a fixture's constructor or SetUp; call host.VerifyDone() in TearDown to also fail on
/// scripted answers that were never used.
inline void ReportFailuresToGTest(HeadlessHost& host) {
    host.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << "headless host: " << message; });
}

} // namespace ui::headless
