// updater/DateStamp.cpp: the stamp is bytes in the system's code page; only its line ends and the blanks
// around it are looked at.
#include "updater/DateStamp.h"

#include "common/LineFile.h"

namespace updater::datestamp {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

std::string ForFile(std::string_view fetched) {
    return std::string(fetched) + "\r\n";
}

std::string FromFile(std::string_view fileBytes) {
    return common::linefile::JoinLines(common::linefile::SplitLines(fileBytes), /*finalLineEnd=*/false);
}

bool Equal(std::string_view a, std::string_view b) {
    return Trimmed(FromFile(a)) == Trimmed(FromFile(b));
}

bool IsEmpty(std::string_view stamp) {
    return Trimmed(stamp).empty();
}

} // namespace updater::datestamp
