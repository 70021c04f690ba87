// setup/SetupTexts.h: the texts Setup shows, in the package's two languages.
#pragma once

#include "common/package/CodePage.h"

#include <string>
#include <string_view>

namespace setup {

using common::package::Language;

struct SetupTexts {
    std::string_view fatalTitle;
    std::string_view windowCaption;
    std::string_view welcomeCaption;
    std::string_view copyingHeader;
    std::string_view viewFolderCheck;
    std::string_view typicalOption;
    std::string_view exitQuestion;
    std::string_view exitTitle;

    /// The unrecoverable-error message for a missing package file.
    std::string FatalMissingFileMessage(std::string_view fileName) const;
    /// What the welcome label shows while Setup prepares.
    std::string PreparingText() const;

    Language language;
};

const SetupTexts& TextsFor(Language language);

} // namespace setup
