// script/tests/DocumentWindowFixture.cpp: the sandboxed platform and the window under test.
#include "script/tests/DocumentWindowFixture.h"

#include "ui/headless/GTestFailures.h"

#include <cstddef>

namespace script {

// Members are built in the header's declaration order, not this list's order. So the sandbox file
// system, environment and registry exist before processes_ and shell_ use them, and window_ is
// built last on the finished host_ and platform_.
DocumentWindowFixture::DocumentWindowFixture()
    : env_({{"TEMP", "C:\\Temp\\"}, {"PROGRAMFILES", "C:\\Program Files"}}),
      processes_(sandbox_.fs(), registry_),
      shell_(sandbox_.fs(), env_), platform_{sandbox_.fs(), env_, processes_, registry_, shell_, clock_},
      window_(host_, platform_) {
    ui::headless::ReportFailuresToGTest(host_);
    host_.SetTitle("Pakrona 4.0");
    host_.SetScreenFonts({"Arial", "Tahoma"});
    // A fixed clock time and tick count make every run see the same values wherever the window
    // reads the time.
    clock_.SetFixedTime({2026, 12, 14, 9, 5, 7});
    clock_.SetFixedTicks(1234);
}

// Advancing the headless host by one unit after Show is what lets queued work run before the test
// looks at the window.
void DocumentWindowFixture::Open(FrmMain& window) {
    window.Show();
    host_.AdvanceTime(1);
}

void DocumentWindowFixture::SetSetting(std::string_view section, std::string_view key,
                                       std::string_view value) {
    // Writes through the same registry_ the window's platform reads, so the window sees the
    // setting.
    platform::AppSettings(registry_, "Pakronix").SetText(section, key, value);
}

// The header needs the exact "Set Option key=" text followed by CRLF, and only the first such
// header counts.
std::vector<std::string> DocumentWindowFixture::SectionLines(std::string_view optionKey) const {
    const std::string text = window_.txtScript.Text();
    const std::string header = "Set Option " + std::string(optionKey) + "=\r\n";
    std::size_t at = text.find(header);
    if (at == std::string::npos)
        return {"<no section " + std::string(optionKey) + ">"};
    at += header.size();
    std::vector<std::string> lines;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.starts_with("Set Option ") || line == "EndScript")
            break;
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        // Skips the two characters of the CRLF to reach the next line.
        at = end + 2;
    }
    return lines;
}

std::vector<std::string> DocumentWindowFixture::ItemTexts(const ui::ListControl& list) {
    std::vector<std::string> texts;
    for (const ui::ListItem& item : list.Items())
        texts.push_back(item.text);
    return texts;
}

} // namespace script
