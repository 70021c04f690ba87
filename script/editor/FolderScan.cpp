// script/editor/FolderScan.cpp: the folder import's walk.
#include "script/editor/FolderScan.h"

#include "common/WinPath.h"
#include "common/package/FileList.h"

namespace script {

namespace {

using common::package::Keyword;
using common::package::KeywordText;

// A depth-first collector. Items pile up in one vector, and once stopped_ is set it stays set.
class Walk {
  public:
    Walk(platform::FileSystem& fs, ImportMode mode, const std::function<bool(const std::string&)>& onFolder)
        : fs_(fs), mode_(mode), onFolder_(onFolder) {}

    /// `folder` has no trailing backslash ("C:" for a drive root); `relative` is "" or "\Sub\Deep".
    void Folder(const std::string& folder, const std::string& relative) {
        // A drive root "C:" is reported to the callback as "C:\". Once stopped_ is set, every
        // later call returns at once, so the whole recursion unwinds.
        if (stopped_ || (onFolder_ && !onFolder_(folder.size() == 2 ? folder + "\\" : folder))) {
            stopped_ = true;
            return;
        }
        // A folder that cannot be listed is skipped silently.
        common::Result<std::vector<platform::FileInfo>> entries = fs_.List(folder + "\\", "*");
        if (!entries.ok())
            return;
        // The first pass takes files only, so a folder's own files always come before its
        // subfolders' content.
        for (const platform::FileInfo& entry : entries.value()) {
            if (!entry.isDirectory)
                items_.push_back(folder + "\\" + entry.name);
        }
        if (mode_ == ImportMode::JustAddFiles)
            return;
        for (const platform::FileInfo& entry : entries.value()) {
            const std::string path = folder + "\\" + entry.name;
            // Linked folders are not entered.
            if (!entry.isDirectory || fs_.IsLink(path))
                continue;
            // Example: relative "\Sub" and entry "Deep" give "\Sub\Deep".
            const std::string subRelative = relative + "\\" + entry.name;
            if (mode_ == ImportMode::Groups)
                OpenGroup(entry.name, subRelative);
            Folder(path, subRelative);
        }
    }

    // Moves the items out, so it is meant to be called once.
    std::vector<std::string> Take() { return std::move(items_); }

  private:
    // Seven items: group keyword, Name, the name, Path, the relative path, Desc, and the name
    // again as the description.
    void OpenGroup(const std::string& name, const std::string& path) {
        items_.emplace_back(KeywordText(Keyword::Group));
        items_.emplace_back(KeywordText(Keyword::Name));
        items_.push_back(name);
        items_.emplace_back(KeywordText(Keyword::Path));
        items_.push_back(path);
        items_.emplace_back(KeywordText(Keyword::Desc));
        items_.push_back(name);
    }

    platform::FileSystem& fs_;
    ImportMode mode_;
    // Held by reference: the function must outlive the Walk, as it does inside CollectFolderItems.
    const std::function<bool(const std::string&)>& onFolder_;
    std::vector<std::string> items_;
    bool stopped_ = false;
};

} // namespace

std::vector<std::string> CollectFolderItems(platform::FileSystem& fs, std::string_view folder,
                                            ImportMode mode,
                                            const std::function<bool(const std::string&)>& onFolder) {
    Walk walk(fs, mode, onFolder);
    // The walk starts with no trailing backslash and an empty relative path.
    walk.Folder(common::winpath::WithoutTrailingBackslash(folder), "");
    return walk.Take();
}

} // namespace script
