// setup/Extraction.cpp: the extraction folder's rules and the extractor's command line.
#include "setup/Extraction.h"

#include "common/WinPath.h"
#include "platform/FileTransfer.h"

#include <chrono>
#include <thread>

namespace setup {

namespace {

// Name of the extraction folder, created below the chosen temporary base.
constexpr std::string_view kFolderName = "~PK400SET_tmp";
// Used when both TEMP and TMP are empty after trimming.
constexpr std::string_view kFallbackTemp = "C:\\Temp\\";
// Leftover payload parts, cleared before extraction and when the folder is removed.
constexpr std::string_view kPayloadPattern = "setup*.00";
// Temporary files the extractor may leave behind in the folder.
constexpr std::string_view kExtractorTempPattern = "~rar*.tmp";
// A file the extractor closed as it ended may still be held for a moment (the system, a scanner).
constexpr int kRemoveTries = 10;
// With 10 tries there are at most nine waits of 50 ms, about 450 ms in all.
constexpr std::chrono::milliseconds kRemoveRetryWait{50};

// Trims only spaces and tabs, so a value made of blanks counts as empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// An empty folder becomes a single "\".
std::string WithTrailingBackslash(std::string_view folder) {
    std::string result(folder);
    if (result.empty() || result.back() != '\\')
        result += '\\';
    return result;
}

/// Removes a link under the folder's name: the link itself, whatever it points at.
void RemoveLink(platform::FileSystem& fs, std::string_view folder) {
    if (!fs.IsLink(folder))
        return;
    // A link that is not removed as a directory is removed as a file. The result of that removal
    // is ignored.
    if (!fs.RemoveDirectory(folder).ok())
        (void)fs.RemoveFile(folder);
}

// A failed listing is ignored. Subfolders are left alone, and any file that cannot be removed
// stays.
void RemoveFiles(platform::FileSystem& fs, std::string_view folder, std::string_view pattern) {
    auto entries = fs.List(folder, pattern);
    if (!entries.ok())
        return;
    for (const platform::FileInfo& entry : entries.value()) {
        if (!entry.isDirectory)
            (void)fs.RemoveFile(common::winpath::Join(folder, entry.name));
    }
}

} // namespace

// For example, TEMP " C:\Temp " gives "C:\Temp\~PK400SET_tmp\". When TEMP and TMP are both blank,
// the fallback gives the same result.
std::string TempFolderFor(std::string_view temp, std::string_view tmp) {
    std::string_view base = Trim(temp);
    if (base.empty())
        base = Trim(tmp);
    if (base.empty())
        base = kFallbackTemp;
    return WithTrailingBackslash(base) + std::string(kFolderName) + "\\";
}

std::string ExtractorPath(std::string_view packageFolder) {
    return common::winpath::Join(packageFolder, "UnRAR.exe");
}

std::string ExtractorArguments(std::string_view password, std::string_view packageFolder,
                               std::string_view tempFolder) {
    // The archive and the destination are each quoted, and the destination loses its trailing
    // backslash. The password follows -hp with no separator.
    const std::string archive = common::winpath::Join(packageFolder, "setup.rar");
    return "-y -hp" + std::string(password) + " -y e \"" + archive + "\" \"" +
           common::winpath::WithoutTrailingBackslash(tempFolder) + "\"";
}

bool PrepareTempFolder(platform::FileSystem& fs, std::string_view tempFolder) {
    const std::string folder = common::winpath::WithoutTrailingBackslash(tempFolder);
    // A link under the folder's name is removed first, so MakePath creates a real folder rather
    // than following the link.
    RemoveLink(fs, folder);
    platform::MakePath(fs, folder);
    // A link that is still there after MakePath makes the folder unusable, and the call returns
    // false.
    if (fs.IsLink(folder))
        return false;
    // Old payload parts are cleared, so they cannot mix with the new extraction.
    RemoveFiles(fs, folder, kPayloadPattern);
    return true;
}

void RemoveTempFolder(platform::FileSystem& fs, std::string_view tempFolder) {
    const std::string folder = common::winpath::WithoutTrailingBackslash(tempFolder);
    // An empty path leaves nothing to remove.
    if (folder.empty())
        return;
    if (fs.IsLink(folder)) {
        // A link is removed itself. The files it points at are not touched.
        RemoveLink(fs, folder);
        return;
    }
    for (int tries = 1;; ++tries) {
        RemoveFiles(fs, folder, kPayloadPattern);
        RemoveFiles(fs, folder, kExtractorTempPattern);
        // Each pass clears both kinds of leftover files and then tries the folder. The loop stops
        // when the folder is removed or already gone, or on the tenth try.
        if (fs.RemoveDirectory(folder).ok() || !fs.DirectoryExists(folder) || tries == kRemoveTries)
            return;
        std::this_thread::sleep_for(kRemoveRetryWait);
    }
}

} // namespace setup
