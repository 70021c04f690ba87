// tools/uidriver/Deadline.h: polling until a condition holds or a time limit passes. The program under
// test is another process, so waiting for its windows means looking again and again.
#pragma once

#include <windows.h>

namespace uidriver {

class Deadline {
  public:
    explicit Deadline(double seconds) : end_(GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0)) {}
    bool HasPassed() const { return GetTickCount64() >= end_; }

  private:
    ULONGLONG end_;
};

constexpr DWORD kPollIntervalMs = 50;

/// Calls `found` until it returns true (then true) or the deadline passes (then false); always tries once.
template <class Condition> bool PollUntil(const Deadline& deadline, Condition found) {
    for (;;) {
        if (found()) {
            return true;
        }
        if (deadline.HasPassed()) {
            return false;
        }
        Sleep(kPollIntervalMs);
    }
}

} // namespace uidriver
