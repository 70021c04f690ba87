// tools/rar/CommandLine.cpp: switches compared ignoring case (as RAR does), passwords kept exactly.
#include "tools/rar/CommandLine.h"

#include "common/Utf16.h"

#include <cctype>
#include <string_view>

namespace rar {

// Every command-line error carries InvalidData.
static common::Status BadCommandLine(std::string message) {
    return common::Status::Error(common::ErrorCode::InvalidData, std::move(message));
}

// Each byte is cast to unsigned char before tolower, because tolower must not be passed a negative
// char value.
static std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Each NextCodePoint call moves `at` past one code point and adds one to the count, so "é" (2
// bytes) counts as 1.
static std::size_t CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < utf8.size(); ++count)
        common::utf16::NextCodePoint(utf8, at);
    return count;
}

// An unknown switch is named by its start only: a mistyped password switch must not echo the password.
static std::string SwitchStart(std::string_view word) {
    // For example "-xyz1" is reported as "-xy...".
    return word.size() <= 3 ? std::string(word) : std::string(word.substr(0, 3)) + "...";
}

static common::Status TakePassword(std::string_view password, bool hidesHeaders, Options& options) {
    const std::string_view name = hidesHeaders ? "-hp" : "-p";
    if (password.empty())
        return BadCommandLine(std::string(name) + " needs the password right after it, as " +
                              std::string(name) + "PASSWORD");
    // The limit is in code points, not bytes, so 127 two-byte characters (254 bytes) pass.
    if (CodePointCount(password) > kMaxPasswordLength)
        return BadCommandLine("the password is longer than 127 characters");
    // Repeating the same password, for example "-pX -hpX", is accepted; passwords are compared
    // exactly, so a difference only in case counts as a different password.
    if (!options.password.empty() && options.password != password)
        return BadCommandLine("two different passwords given");
    options.password = std::string(password);
    // Header encryption stays on once any -hp has appeared, so "-hpX -pX" still encrypts headers.
    options.encryptHeaders = options.encryptHeaders || hidesHeaders;
    return common::Status::Ok();
}

static common::Status ParseSwitch(std::string_view word, Options& options) {
    // The lowered copy is used only to match the switch; the password is taken from the original
    // word so its case is kept.
    const std::string lower = Lower(word);
    if (lower.starts_with("-hp"))
        return TakePassword(word.substr(3), true, options);
    // Checked before the "-p" prefix, otherwise "-p-" would set "-" as the password.
    if (lower == "-p-")
        return common::Status::Ok(); // "do not ask for a password": we never ask
    if (lower.starts_with("-p"))
        return TakePassword(word.substr(2), false, options);
    if (lower == "-y" || lower == "-o+") {
        options.overwrite = Overwrite::Always;
        return common::Status::Ok();
    }
    if (lower == "-o-") {
        options.overwrite = Overwrite::Never;
        return common::Status::Ok();
    }
    if (lower == "-s") {
        options.isSolid = true;
        return common::Status::Ok();
    }
    // Exactly "-m" plus one digit 0 to 5; "-m", "-m6" and "-m10" fall through to the
    // unknown-switch error.
    if (lower.size() == 3 && lower.starts_with("-m") && lower[2] >= '0' && lower[2] <= '5') {
        options.method = static_cast<unsigned>(lower[2] - '0');
        return common::Status::Ok();
    }
    return BadCommandLine("unknown switch " + SwitchStart(word));
}

static common::Result<Command> ParseCommand(Program program, std::string_view word) {
    const std::string lower = Lower(word);
    // Commands match ignoring case, so "A" and "E" work too.
    if (lower == "a") {
        if (program == Program::Unrar)
            return BadCommandLine("unrar only extracts, lists and tests: use rar to add files");
        return Command::Add;
    }
    if (lower == "e")
        return Command::Extract;
    if (lower == "t")
        return Command::Test;
    if (lower == "l")
        return Command::List;
    return BadCommandLine("unknown command '" + std::string(word) + "'");
}

common::Result<Options> ParseCommandLine(Program program, const std::vector<std::string>& words) {
    Options options;
    std::vector<std::string> plain;
    bool hasSwitchesEnded = false;
    for (const std::string& word : words) {
        // Only the first "--" ends the switches; any later "--" is kept as a plain word.
        if (!hasSwitchesEnded && word == "--") {
            hasSwitchesEnded = true;
            continue;
        }
        // A lone "-" is a plain word, not a switch.
        if (!hasSwitchesEnded && word.size() > 1 && word[0] == '-') {
            common::Status status = ParseSwitch(word, options);
            if (!status.ok())
                return status;
            continue;
        }
        plain.push_back(word);
    }
    if (plain.empty())
        return BadCommandLine("no command given");
    // The first plain word is the command and the second is the archive, wherever the switches
    // stand among them.
    auto command = ParseCommand(program, plain[0]);
    if (!command.ok())
        return command.status();
    options.command = command.value();
    // An empty archive word counts as missing.
    if (plain.size() < 2 || plain[1].empty())
        return BadCommandLine("no archive given");
    options.archive = plain[1];
    // The words after the archive; how many are allowed depends on the command.
    const std::vector<std::string> rest(plain.begin() + 2, plain.end());
    switch (options.command) {
    case Command::Add:
        if (rest.empty())
            return BadCommandLine("no files to add given");
        options.files = rest;
        break;
    case Command::Extract:
        if (rest.size() > 1)
            return BadCommandLine("e takes one destination folder");
        // With no folder given, destination stays "", the current folder.
        if (!rest.empty())
            options.destination = rest[0];
        break;
    case Command::Test:
    case Command::List:
        // For example "l arc.rar x" fails, and the message quotes the command as typed.
        if (!rest.empty())
            return BadCommandLine("'" + plain[0] + "' takes the archive only");
        break;
    }
    return options;
}

std::string Usage(Program program) {
    const bool isRar = program == Program::Rar;
    std::string usage = isRar ? "usage: rar <command> [switches] <archive> [files...]\n"
                              : "usage: unrar <command> [switches] <archive> [folder]\n";
    usage += "commands:\n";
    // Only rar lists a, matching ParseCommand's refusal of a for unrar.
    if (isRar)
        usage += "  a   add files (masks such as setup*.00 allowed); entries of the same name are replaced\n";
    usage +=
        "  e   extract every file, without folders, into the folder (default: the current one)\n"
        "  l   list the entries\n"
        "  t   test the entries\n"
        "switches:\n"
        "  -hp<password>  encrypt file data and headers (names and sizes too)\n"
        "  -p<password>   encrypt file data only; to extract, either gives the password\n"
        "  -y, -o+        overwrite existing files; -o- keeps them\n"
        "  -m0 ... -m5    -m0 stores, -m1 compresses fastest ... -m5 smallest (default -m3)\n"
        "  -s             solid: compress the files as one stream (smaller with many similar files)\n"
        "exit codes: 0 success, 1 warning, 2 fatal error, 3 checksum error or damaged archive,\n"
        "  5 write error, 6 open error, 7 bad command line, 10 no files, 11 wrong password, 255 user break\n";
    return usage;
}

} // namespace rar
