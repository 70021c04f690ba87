// script/model/FileListEdits.cpp: the rules of the file list tab's commands.
#include "script/model/FileListEdits.h"

#include "common/WinPath.h"
#include "common/package/FileList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace script {

namespace {

using common::package::Keyword;
using common::package::KeywordOf;

// True only for a bare drive root such as "C:\"; "C:" and "C:\Dir" both fail.
bool IsDriveRootOfThree(std::string_view folder) {
    return folder.size() == 3 && folder[1] == ':' && folder[2] == '\\';
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Case folding keeps every letter's length in UTF-8, so the folded prefix is a byte prefix.
    const std::string foldedText = common::winpath::ToUpper(text);
    const std::string foldedPrefix = common::winpath::ToUpper(prefix);
    // When the text is shorter than the prefix, the comparison is non-zero and the result is
    // false.
    return foldedText.compare(0, foldedPrefix.size(), foldedPrefix) == 0;
}

} // namespace

PairList ChosenFileEntries(std::string_view folder, const std::vector<std::string>& names) {
    // A drive root already ends in a backslash. "C:\" and "a.txt" give "C:\a.txt", while "C:\Dir"
    // gives "C:\Dir\a.txt".
    const std::string separator = IsDriveRootOfThree(folder) ? "" : "\\";
    PairList entries;
    for (const std::string& name : names) {
        entries.display.push_back(name);
        entries.partner.push_back(std::string(folder) + separator + name);
    }
    return entries;
}

// Any display text that begins with the name, ignoring case, counts as taken. An empty name is
// taken whenever the list has any entry.
bool GroupNameTaken(const std::vector<std::string>& display, std::string_view name) {
    return std::any_of(display.begin(), display.end(),
                       [name](const std::string& text) { return StartsWithIgnoringCase(text, name); });
}

// An entry can be renamed only when its index is in range, its text is non-empty and not a
// keyword, and it does not follow a keyword entry.
bool CanRename(const std::vector<std::string>& display, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= display.size())
        return false;
    const std::string& text = display[static_cast<std::size_t>(index)];
    if (text.empty() || KeywordOf(text) != Keyword::None)
        return false;
    return index == 0 || KeywordOf(display[static_cast<std::size_t>(index) - 1]) == Keyword::None;
}

PairList ImportEntries(const std::vector<std::string>& items,
                       const std::function<void(std::size_t remaining)>& progress) {
    PairList entries;
    entries.display.reserve(items.size());
    entries.partner.reserve(items.size());
    // The progress callback gets the count still to do at items 0, step, twice step and so on.
    const std::size_t step = ProgressStep(items.size());
    bool afterPath = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (progress && i % step == 0)
            progress(items.size() - i);
        const std::string& item = items[i];
        const std::size_t slash = item.rfind('\\');
        // An item with no backslash, or the item right after a Path keyword item, is kept whole
        // with an empty partner. Any other item is split at its last backslash: "C:\d\a.txt" gives
        // "a.txt" and the whole item.
        if (afterPath || slash == std::string::npos) {
            entries.display.push_back(item);
            entries.partner.emplace_back();
        } else {
            entries.display.push_back(item.substr(slash + 1));
            entries.partner.push_back(item);
        }
        afterPath = KeywordOf(item) == Keyword::Path;
    }
    return entries;
}

// The step is 10 for up to 100 items, 25 for up to 1000, and 50 beyond that.
std::size_t ProgressStep(std::size_t itemCount) {
    if (itemCount <= 100)
        return 10;
    return itemCount <= 1000 ? 25 : 50;
}

void InsertEntries(PairList& files, std::size_t at, PairList run) {
    // A run goes in among whole entries, so a shorter sequence (an odd pair section) is first filled up.
    const std::size_t size = files.Size();
    files.display.resize(size);
    files.partner.resize(size);
    // A position past the end appends the run.
    const auto offset = static_cast<std::ptrdiff_t>(std::min(at, size));
    files.display.insert(files.display.begin() + offset, std::make_move_iterator(run.display.begin()),
                         std::make_move_iterator(run.display.end()));
    files.partner.insert(files.partner.begin() + offset, std::make_move_iterator(run.partner.begin()),
                         std::make_move_iterator(run.partner.end()));
}

void RemoveEntries(PairList& files, const std::vector<int>& indices) {
    // One pass over the list, so that removing a large selection stays linear.
    std::vector<bool> doomed(files.Size(), false);
    for (const int index : indices) {
        if (index >= 0 && static_cast<std::size_t>(index) < doomed.size())
            doomed[static_cast<std::size_t>(index)] = true;
    }
    // Moves the kept texts forward in their order and shrinks the sequence once. The same mask is
    // used for both sequences, so both lose the same indices.
    const auto compact = [&doomed](std::vector<std::string>& sequence) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < sequence.size(); ++i) {
            if (doomed[i])
                continue;
            if (kept != i)
                sequence[kept] = std::move(sequence[i]);
            ++kept;
        }
        sequence.resize(kept);
    };
    compact(files.display);
    compact(files.partner);
}

} // namespace script
