// common/package/NameCheck.cpp: the name check shared by every list reader of the package.
#include "common/package/NameCheck.h"

#include "common/WinPath.h"

namespace common::package {

std::string_view ToString(NameCheck check) {
    switch (check) {
    case NameCheck::Empty:
        return "empty";
    case NameCheck::Valid:
        return "valid";
    case NameCheck::Invalid:
        return "invalid";
    }
    return "unknown";
}

NameCheck CheckFileName(std::string_view name) {
    if (name.empty())
        return NameCheck::Empty;
    return winpath::IsPlainFileName(name) ? NameCheck::Valid : NameCheck::Invalid;
}

} // namespace common::package
