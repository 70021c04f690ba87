// common/package/fuzz/WarningsFuzz.cpp: warnings.ini from any bytes; a warning read with its end marker
// writes back and reads to the same text when its style is one the window can give.
#include "common/package/Warnings.h"
#include "common/package/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

using namespace common::package;
using common::package::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<WarningFile> read = ReadWarnings(bytes);
    Check(read.has_value() != bytes.empty(), "only an empty file has no warning");
    if (!read || !read->hasEndMarker)
        return 0;
    CustomWarning warning;
    warning.title = read->title;
    warning.text = read->text;
    warning.version = read->version;
    warning.showBefore = read->showBefore;
    const std::optional<WarningFile> again = ReadWarnings(WriteWarnings(warning));
    Check(again && again->hasEndMarker, "a written warning has its end marker");
    Check(again->title == read->title, "title");
    Check(again->showBefore == read->showBefore, "before flag");
    // A text line equal to the end marker cannot be part of a read text.
    Check(again->text == read->text, "text");
    return 0;
}
