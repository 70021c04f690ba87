// common/package/SingleFile.h: the layout of a package in one file, shared by the builder that writes it
// and the launcher that runs it:
//   the launcher program | the package as a stored RAR 5 archive | trailer
// The trailer is the archive's SHA-256 (32 bytes), its size (8 bytes, little-endian) and kMagic. A
// signature added later (Authenticode) follows the trailer, after up to 7 zero bytes of alignment.
#pragma once

#include <cstddef>

namespace common::package::singlefile {

inline constexpr char kMagic[8] = {'P', 'K', 'O', 'N', 'E', 'F', '1', '!'};
inline constexpr std::size_t kDigestSize = 32;
inline constexpr std::size_t kTrailerSize = kDigestSize + 8 + sizeof kMagic;
/// The launcher program in the tool folder.
inline constexpr const char* kLauncherName = "Launcher.exe";

} // namespace common::package::singlefile
