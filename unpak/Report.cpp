// unpak/Report.cpp: report texts built from the removal log and the clock.
#include "unpak/Report.h"

#include "common/WinPath.h"
#include "common/package/ProgramDescription.h"

namespace unpak {

namespace {

// Decimal with leading zeros up to `width` digits; kept free of the printf family, which would add a
// large formatter to the uninstaller.
std::string Digits(int value, std::size_t width) {
    std::string text = std::to_string(value < 0 ? 0 : value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::string TwoDigits(int value) {
    return Digits(value, 2);
}

std::string FourDigits(int value) {
    return Digits(value, 4);
}

} // namespace

std::string FullLogReport(std::string_view startTime, const std::vector<std::string>& logLines,
                          std::string_view endTime) {
    std::string text = "\r\n<Uninstall Start " + std::string(startTime) + ">\r\n\r\n";
    for (const std::string& line : logLines)
        text += line + "\r\n";
    text += "\r\n<Uninstall Complete " + std::string(endTime) + ">";
    return text;
}

std::string ReportFileName(std::string_view tempFolder, const platform::LocalTime& time,
                           std::string_view programName) {
    const std::string stamp = TwoDigits(time.day) + "-" + TwoDigits(time.month) + "-" +
                              FourDigits(time.year) + " " + TwoDigits(time.hour) + "." +
                              TwoDigits(time.minute) + "." + TwoDigits(time.second);
    return std::string(tempFolder) + "\\Uninstall Report_" + stamp + "_" +
           common::package::ProgramFolderName(programName) + ".txt";
}

} // namespace unpak
