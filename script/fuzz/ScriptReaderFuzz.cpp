// script/fuzz/ScriptReaderFuzz.cpp: the script reader on any bytes. Beyond not crashing: the collected text
// is the lines read, the default font is never empty, the background style stays in range, and what the
// reader made is a fixed point: written and read again it comes back the same (pair lists evened out).
#include "script/format/ScriptReader.h"
#include "script/format/ScriptWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "script reader fuzz: %s\n", what);
        std::abort();
    }
}

// The writer gives every display text its partner, "" where the file had none.
void EvenOut(script::PairList& list) {
    list.display.resize(list.Size());
    list.partner.resize(list.Size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    script::Script script;
    const std::string text = script::format::ReadScript(bytes, script);

    Check(text.empty() || text.ends_with("\r\n"), "every collected line ends with CR LF");
    Check(!script.defaultFont.empty(), "an empty font line reads as Tahoma");
    Check(script.background.style >= -1 && script.background.style <= 2, "background style in range");
    for (const script::PairList* list :
         {&script.files, &script.systemFiles, &script.fonts, &script.customDialogs})
        Check(list->display.size() >= list->partner.size(), "a pair section never gives more partners");
    for (const std::string& shortcut : script.shortcuts)
        Check(!shortcut.empty(), "empty shortcut lines are skipped");

    script::Script again;
    again.programName = "other";
    again.useUninstaller = !script.useUninstaller;
    const std::string written = script::format::WriteScriptText(script);
    const std::string collected = script::format::ReadScript(script::format::ScriptFileBytes(written), again);
    Check(collected == written + "\r\n", "the written text is read whole");
    for (script::PairList* list : {&script.files, &script.systemFiles, &script.fonts, &script.customDialogs})
        EvenOut(*list);
    Check(again == script, "write then read gives the model back");
    return 0;
}
