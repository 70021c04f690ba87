// tools/pakscript/PakScript.cpp: command-line parsing and the two commands.
#include "tools/pakscript/PakScript.h"

#include "common/Cp1251.h"
#include "script/format/ScriptReader.h"
#include "script/format/ScriptWriter.h"
#include "tools/pakscript/ScriptJson.h"

namespace pakscript {

namespace {

// Both usage lines go to standard error unchanged, and a wrong command line sends nothing to
// standard output.
constexpr std::string_view kUsage =
    "usage: pakscript fmt FILE    print the script in the writer's form (Windows-1251)\n"
    "       pakscript show FILE   print the script's model as JSON (UTF-8)\n";

} // namespace

Outcome Run(const std::vector<std::string>& args, const FileReader& readFile) {
    Outcome outcome;
    // Exactly two arguments are accepted, a command and one path; an empty list, a missing path,
    // an unknown command or a third argument all give the usage and exit code 1.
    if (args.size() != 2 || (args[0] != "fmt" && args[0] != "show")) {
        outcome.err = kUsage;
        outcome.exitCode = kExitUsage;
        return outcome;
    }
    common::Result<std::string> bytes = readFile(args[1]);
    if (!bytes.ok()) {
        outcome.err = "pakscript: cannot read the script: " + bytes.status().ToString() + "\n";
        outcome.exitCode = kExitUnreadable;
        return outcome;
    }
    script::Script script;
    (void)script::format::ReadScript(bytes.value(), script);
    if (args[0] == "fmt")
        outcome.out = common::cp1251::FromUtf8(script::format::WriteScriptText(script));
    else
        outcome.out = ScriptToJson(script);
    return outcome;
}

} // namespace pakscript
