// tools/rar/ListCommand.cpp: the command l: size, modification time (UTC) and name of every entry.
#include "tools/rar/ArchiveReader.h"
#include "tools/rar/Tool.h"

#include <cstdio>

namespace rar {

// "YYYY-MM-DD hh:mm" in UTC, from days since 1970 by the proleptic Gregorian calendar.
static std::string FormatFileTime(std::optional<std::uint64_t> fileTime) {
    // Missing times and those before 1970 print as 16 spaces, the width of a date, so the names
    // stay aligned.
    if (!fileTime || *fileTime < format::kUnixEpochAsFileTime)
        return "                ";
    // The time counts tenths of a microsecond, 10 000 000 to a second.
    const std::uint64_t seconds = (*fileTime - format::kUnixEpochAsFileTime) / 10000000u;
    const auto days = static_cast<std::int64_t>(seconds / 86400);
    const std::uint64_t daySeconds = seconds % 86400;
    // Counting from 1 March of year 0 puts each leap day at the end of a year; 146097 days make
    // one 400-year era.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = shifted / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Removes the era's leap days before dividing by 365, giving 0 to 399. At the epoch: era 4,
    // dayOfEra 135080, yearOfEra 369, dayOfYear 306, monthIndex 10, which gives 1970-01-01.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Month indices run from March (0) to February (11), so January and February belong to the
    // next year.
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[32];
    // Seconds are dropped.
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02llu:%02llu", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<unsigned long long>(daySeconds / 3600),
                  static_cast<unsigned long long>(daySeconds / 60 % 60));
    return text;
}

ExitCode ListEntries(const Options& options, Environment& environment) {
    Console& console = environment.console;
    auto file = environment.storage.OpenRead(options.archive);
    if (!file.ok()) {
        console.PrintError("cannot open the archive: " + file.status().message());
        return ExitCode::Open;
    }
    KeyCache keys(options.password);
    auto reader = ArchiveReader::Open(*file.value(), keys);
    if (!reader.ok()) {
        console.PrintError("'" + options.archive + "': " + reader.status().message());
        return ExitCodeForArchiveError(reader.status());
    }
    // The size column is 16 wide and right-aligned, as in the rows below.
    console.Print("            Size  Modified          Name");
    std::uint64_t fileCount = 0;
    std::uint64_t totalSize = 0;
    for (;;) {
        auto next = reader.value()->Next();
        // An error in the middle of the listing returns after the rows already printed, without
        // the summary.
        if (!next.ok()) {
            console.PrintError("'" + options.archive + "': " + next.status().message());
            return ExitCodeForArchiveError(next.status());
        }
        // An empty result marks the end of the entries.
        if (!next.value())
            break;
        const format::FileHeader& header = next.value()->header;
        char size[32];
        // Folders show no size and count toward neither total.
        if (header.IsDirectory()) {
            std::snprintf(size, sizeof size, "%16s", "<folder>");
        } else {
            std::snprintf(size, sizeof size, "%16llu", static_cast<unsigned long long>(header.unpackedSize));
            ++fileCount;
            totalSize += header.unpackedSize;
        }
        console.Print(std::string(size) + "  " + FormatFileTime(header.ModificationTime()) + "  " +
                      header.name);
    }
    console.Print(std::to_string(fileCount) + " files, " + std::to_string(totalSize) + " bytes");
    return ExitCode::Success;
}

} // namespace rar
