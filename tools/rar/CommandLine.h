// tools/rar/CommandLine.h: the command lines of rar and unrar: the forms our builder and Setup pass and
// the usual ones a person types.
#pragma once

#include "common/Status.h"

#include <cstddef>
#include <string>
#include <vector>

namespace rar {

enum class Program { Rar, Unrar };

enum class Command { Add, Extract, Test, List };

enum class Overwrite {
    Ask, // we never ask: an existing file is kept and reported
    Always,
    Never,
};

/// RAR's own tools read no more of a password than this; a longer one would open differently elsewhere.
inline constexpr std::size_t kMaxPasswordLength = 127;

struct Options {
    Command command = Command::List;
    std::string archive;
    std::vector<std::string> files; // for Add: files and masks
    std::string destination;        // for Extract: the target folder ("" is the current folder)
    std::string password;           // never printed
    bool encryptHeaders = false;    // -hp
    unsigned method = 3;            // -m0 (store) to -m5 (smallest)
    bool isSolid = false;           // -s
    Overwrite overwrite = Overwrite::Ask;
};

/// Parses the words after the program-name slot: switches may stand anywhere before "--"; the first other
/// word is the command, the second the archive. A bad command line fails with a message that never
/// holds the password.
common::Result<Options> ParseCommandLine(Program program, const std::vector<std::string>& words);

/// The short help printed on a bad command line.
std::string Usage(Program program);

} // namespace rar
