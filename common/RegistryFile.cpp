// common/RegistryFile.cpp: registry scripts in UTF-16LE with a byte-order mark.
#include "common/RegistryFile.h"

#include "common/LineFile.h"
#include "common/Utf16.h"

namespace common::regfile {

namespace {

// FF FE is the UTF-16LE byte-order mark, and ReadLines also uses it to tell the two file forms
// apart.
constexpr std::string_view kByteOrderMark = "\xFF\xFE";

} // namespace

std::string Write(const std::vector<std::string>& lines) {
    // The empty string after the header becomes the blank line that separates it from the first
    // entry.
    std::vector<std::string> all = {std::string(kHeader), ""};
    all.insert(all.end(), lines.begin(), lines.end());
    return Encode(linefile::JoinLines(all));
}

std::string Encode(std::string_view utf8Text) {
    return std::string(kByteOrderMark) + utf16::ToLittleEndianBytes(utf16::FromUtf8(utf8Text));
}

std::vector<std::string> ReadLines(std::string_view bytes) {
    if (!bytes.starts_with(kByteOrderMark))
        return linefile::ReadLines(bytes);
    // The mark is cut off before decoding so that it does not reach the first line.
    return linefile::SplitLines(utf16::ToUtf8FromLittleEndianBytes(bytes.substr(kByteOrderMark.size())));
}

} // namespace common::regfile
