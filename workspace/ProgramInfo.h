// workspace/ProgramInfo.h: what the running program knows of itself, handed in by its main().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace workspace {

inline constexpr int kVersionMajor = 4;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 132;
inline constexpr std::string_view kVersionSuffix = "Release Candidate";
inline constexpr std::string_view kAppTitle = "Pakrona 4.0";

struct ProgramInfo {
    std::string path;               // the executable's full path
    std::uint64_t instance = 0;     // the module instance handle
    std::uint32_t mainThreadId = 0; // the user-interface thread
};

} // namespace workspace
