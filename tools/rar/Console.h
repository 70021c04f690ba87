// tools/rar/Console.h: where the programs' messages go: standard output and standard error.
#pragma once

#include <string_view>

namespace rar {

class Console {
  public:
    virtual ~Console() = default;
    /// One line of UTF-8 text to standard output.
    virtual void Print(std::string_view line) = 0;
    /// One line of UTF-8 text to standard error.
    virtual void PrintError(std::string_view line) = 0;
};

} // namespace rar
