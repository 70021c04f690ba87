// platform/RunLog.cpp: writing the run log line by line.
#include "platform/RunLog.h"

#include <utility>

namespace platform {

namespace {

// Digits with leading zeros; the C library's formatting would bring its whole printf into the engines.
void AppendNumber(std::string& text, int number, int width) {
    std::string digits = std::to_string(number < 0 ? 0 : number);
    if (static_cast<int>(digits.size()) < width)
        text.append(width - digits.size(), '0');
    text += digits;
}

} // namespace

bool RunLog::Open(FileSystem& fs, Clock& clock, std::string_view path, LogStart start) {
    clock_ = &clock;
    const std::string earlier = start == LogStart::Append ? fs.ReadAllOrEmpty(path) : std::string();
    auto stream = fs.OpenWrite(path);
    stream_ = stream.ok() ? std::move(stream).value() : nullptr;
    if (stream_ && !earlier.empty() && !stream_->Write(earlier.data(), earlier.size()).ok())
        stream_.reset();
    return IsOpen();
}

void RunLog::Close() {
    if (stream_)
        (void)stream_->Close();
    stream_.reset();
}

void RunLog::Line(std::string_view text) {
    if (!stream_)
        return;
    const LocalTime now = clock_->Now();
    std::string line;
    line.reserve(text.size() + 22);
    AppendNumber(line, now.year, 4);
    for (const auto& [separator, number] :
         {std::pair{'-', now.month}, {'-', now.day}, {' ', now.hour}, {':', now.minute}, {':', now.second}}) {
        line += separator;
        AppendNumber(line, number, 2);
    }
    line += ' ';
    line += text;
    line += "\r\n";
    // A log that can no longer be written is given up; the run itself goes on.
    if (!stream_->Write(line.data(), line.size()).ok())
        stream_.reset();
}

} // namespace platform
