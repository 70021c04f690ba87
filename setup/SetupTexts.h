// setup/SetupTexts.h: the texts Setup shows, in the package's two languages.
#pragma once

#include "MakerWebPage.h"
#include "common/package/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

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

    // Wizard pages.
    std::string_view destinationCaption;
    std::string_view setupTypeCaption;
    std::string_view readyCaption;
    std::string_view finishCaption;
    std::string_view welcomeNext; // Next on the welcome page
    std::string_view next;        // Next on the later pages
    std::string_view welcomeBack; // Back on the welcome page
    std::string_view back;        // Back on the later pages
    std::string_view cancel;
    std::string_view browse;
    std::string_view finish;
    std::string_view foldersTitle;
    std::string_view setupTypeTitle;
    std::string_view fullOption;
    std::string_view customOption;
    std::string_view restartOption;
    std::string_view noRestartOption;
    std::string_view welcomeText; // welcome page text before the program name
    std::string_view welcomeTextEnd;
    std::string_view destinationText;
    std::string_view setupTypeText;
    std::string_view readyText;
    std::string_view copyingText;
    std::string_view finishText;
    std::string_view restartText;

    // File installation.
    std::string_view destinationExists; // "Папка " + folder + this
    std::string_view destinationMissing;
    std::string_view folderWord;       // the word before the folder
    std::string_view earlierFilesText; // the installed version's folder and its files that stay follow
    std::string_view earlierFilesRetry;
    std::string_view initializeGroups;
    std::string_view copyingAction;
    std::string_view copyingFolder;
    std::string_view copyingFile;
    std::string_view percentageText;
    std::string_view percentageEnd;

    // Extraction window.
    std::string_view prepareText;
    std::string_view prepareCancel;

    // Component dialog.
    std::string_view componentsCaption;
    std::string_view componentsPrompt;
    std::string_view componentPathTitle;
    std::string_view descriptionTitle;
    std::string_view optionalTip;
    std::string_view requiredTip;
    std::string_view mainGroupName;
    std::string_view mainGroupDescription;
    std::string_view componentsBack;
    std::string_view componentsCancel;

    // Folder dialog.
    std::string_view selectFolderCaption;
    std::string_view selectFolderPrompt;
    std::string_view pathLabel;
    std::string_view foldersLabel;
    std::string_view drivesLabel;
    std::string_view selectFolderCancel;
    std::string_view reinstallBrowse;     // Browse in re-install mode
    std::string_view relativeDestination; // a destination that is not a full path
    std::string_view windowsDestination;  // + the Windows folder + windowsDestinationEnd
    std::string_view windowsDestinationEnd;
    std::string_view driveErrorTitle;

    // Installation error dialog.
    std::string_view errorCaption;
    std::string_view errorCopy;
    std::string_view errorClose;
    std::string_view errorHeader;
    std::string_view errorFileNotFound;
    std::string_view errorFileExists;
    std::string_view errorUnexpected; // followed by the number in hexadecimal

    // System files and fonts.
    std::string_view systemFilesCaption;
    std::string_view systemFilesHeader; // while each system file is installed
    std::string_view systemFileAction;  // followed by an empty line and systemFileName + the name
    std::string_view systemFileName;
    std::string_view fontAction;
    std::string_view fontName;
    std::string_view fontsNotice;
    std::string_view configNotice;

    // Maintenance dialog.
    std::string_view maintenanceCaption; // after the program name
    std::string_view maintenanceHeader;
    std::string_view maintenancePrompt;
    std::string_view repairOption;
    std::string_view repairDescription;
    std::string_view removeOption;
    std::string_view removeDescription;
    std::string_view maintenanceNext;
    std::string_view maintenanceExit;
    std::string_view corruptData;
    std::string_view corruptTitle;
    std::string_view repairDiskText; // followed by an empty line, repairDiskFolder and the folder
    std::string_view repairDiskFolder;
    std::string_view repairDiskTitle;

    /// The unrecoverable-error message for a missing package file.
    std::string FatalMissingFileMessage(std::string_view fileName) const;
    /// A command line with a switch Setup does not know, and the switches it knows.
    std::string BadSwitchMessage(std::string_view word) const;
    /// What the welcome label shows while Setup prepares.
    std::string PreparingText() const;
    /// The welcome page text for a program.
    std::string WelcomeText(std::string_view programName) const;
    /// The caption of the copying page.
    std::string CopyingCaption(std::string_view programName) const;
    /// The destination question for a folder that exists or not.
    std::string DestinationQuestion(std::string_view folder, bool exists) const;
    /// The installed version in another folder could not be removed wholly: its folder, the first of
    /// the files that stay, and the choice between Retry and Cancel.
    std::string EarlierFilesQuestion(std::string_view folder, const std::vector<std::string>& files) const;
    /// `lblFile` while a payload file is copied.
    std::string CopyingFileText(std::string_view folder, std::string_view name) const;
    /// `lblPercentage` for a whole percentage.
    std::string PercentageText(int percent) const;
    /// `lblFile` while a system file is copied and registered, or a font file copied.
    std::string SystemFileText(std::string_view name) const;
    std::string FontFileText(std::string_view name) const;
    /// The folder dialog's message for a drive that cannot be read: the OS error number and the system's
    /// description of it.
    std::string DriveErrorText(long osError, std::string_view systemDescription) const;
    /// The refusal of a destination in the Windows folder `windowsFolder` or inside it.
    std::string WindowsDestinationText(std::string_view windowsFolder) const;
    /// The question when the package folder of a repair cannot be reached.
    std::string RepairDiskQuestion(std::string_view folder) const;

    Language language;
};

const SetupTexts& TextsFor(Language language);

} // namespace setup
