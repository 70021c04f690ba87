// setup/Extraction.h: the temporary extraction folder and the extractor's command line of an archived
// package, and the removal of what the extraction left.
#pragma once

#include "platform/FileSystem.h"

#include <string>
#include <string_view>

namespace setup {

/// TEMP, else TMP (both trimmed), else "C:\Temp\", with "~PK400SET_tmp\" appended: always ends in "\".
std::string TempFolderFor(std::string_view temp, std::string_view tmp);

/// The extractor by its full path in the package folder, so that no other UnRAR.exe runs in its place.
std::string ExtractorPath(std::string_view packageFolder);

/// "-y -hp<password> -y e "<package>\setup.rar" "<folder>"": the package folder of a drive root keeps
/// a single backslash, the folder loses its trailing one.
std::string ExtractorArguments(std::string_view password, std::string_view packageFolder,
                               std::string_view tempFolder);

/// Makes the folder ready for a new extraction: a link or junction planted under its name is removed
/// (never followed) and a real folder made in its place; leftover "setup*.00" files are deleted. False
/// when a link is still there afterwards: then nothing may be extracted into it.
bool PrepareTempFolder(platform::FileSystem& fs, std::string_view tempFolder);

/// Deletes every "setup*.00" file in the folder (read-only, hidden and system ones too) and the
/// extractor's leftover "~rar*.tmp" files, then the folder itself, trying again for a moment while a
/// file is still held; failures are ignored. A link under the folder's name is removed, not followed.
void RemoveTempFolder(platform::FileSystem& fs, std::string_view tempFolder);

} // namespace setup
