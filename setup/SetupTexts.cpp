// setup/SetupTexts.cpp: the texts Setup shows, in the package's two languages.
#include "setup/SetupTexts.h"

namespace setup {

namespace {

// Every composed message breaks its lines with CR LF, as the fixed texts in both tables do.
constexpr std::string_view kCrLf = "\r\n";

// Designated initializers must follow the declaration order of SetupTexts' members. Some fields
// are halves of one sentence (welcomeText and welcomeTextEnd, windowsDestination and
// windowsDestinationEnd) that the methods below join around a runtime value. An ampersand marks a
// label's keyboard accelerator letter.
const SetupTexts kRussian{
    .fatalTitle = "Установка программ",
    .windowCaption = "Установка",
    .welcomeCaption = "Добро пожаловать",
    .copyingHeader = "Копирование файлов",
    .viewFolderCheck = "Открыть &папку с программой",
    .typicalOption = "&Стандартный",
    .exitQuestion = "Вы действительно хотите прервать установку?",
    .exitTitle = "Выход из установки",
    .destinationCaption = "Выбор директории установки",
    .setupTypeCaption = "Выбор вида установки",
    .readyCaption = "Готовность к установке",
    .finishCaption = "Установка завершена",
    .welcomeNext = "&Далее >",
    .next = "&Далее >",
    .welcomeBack = "< &Назад",
    .back = "< &Назад",
    .cancel = "Отм&ена",
    .browse = "О&бзор...",
    .finish = "&Готово >",
    .foldersTitle = "Папка установки",
    .setupTypeTitle = "Тип установки",
    .fullOption = "&Полный",
    .customOption = "&Выборочный",
    .restartOption = "Перезагрузить компьютер.",
    .noRestartOption = "Перезагрузить компьютер позже.",
    .welcomeText = "Вас приветствует программа установки ",
    .welcomeTextEnd =
        ".\r\n\r\nОна установит программу на Ваш компьютер. Перед началом установки рекомендуется "
        "закрыть все работающие программы.\r\n\r\nЧтобы продолжить, нажмите Далее.",
    .destinationText = "Программа установки установит ее в папку, указанную ниже.\r\n\r\n"
                       "Чтобы установить ее именно в эту папку, нажмите Далее.\r\n\r\n"
                       "Если вы хотите изменить папку, нажмите кнопку Обзор... и выберите подходящую.\r\n\r\n"
                       "Если Вы не хотите устанавливать программу вообще, нажмите кнопку Отмена.",
    .setupTypeText =
        "Программа установки предлагает выбрать вам тип установки.\r\n\r\n"
        "Чтобы установить программу с полным набором опций, выберите \"Полный\" тип установки.\r\n\r\n"
        "Если же вы хотите изменить набор компонентов программы, выберите \"Выборочный\" тип "
        "установки.\r\n\r\n"
        "Если Вы не хотите устанавливать программу вообще, нажмите кнопку Отмена.",
    .readyText =
        "Программа установки собрала все необходимые сведения для начала установки.\r\n\r\n"
        "Чтобы изменить параметры установки, вы можете воспользоваться кнопками Вперед и Назад.\r\n\r\n"
        "Если Вы не хотите устанавливать программу вообще, нажмите кнопку Отмена.",
    .copyingText = "Пожалуста подождите, пока программа установки производит запрошенные операции. Это может "
                   "занять некоторое время. Пожалуйста, будьте терпеливы.",
    .finishText = "Установка программы была успешно завершена.\r\n\r\n"
                  "Теперь программа установлена на Ваш компьютер. Вы можете открыть папку с установленной "
                  "программой, если установите этот флажок:\r\n\r\n\r\n"
                  "Нажмите Готово для завершения установки.",
    .restartText = "Перед запуском установленной программы настоятельно рекомендуется перезагрузить "
                   "компьютер.\r\n\r\nВыберите наиболее подходящий для вас вариант:",
    .destinationExists = " уже существует. В ней может храниться важная информация.\r\n\r\nПерезаписать всё?",
    .destinationMissing = " не существует.\r\n\r\nСоздать папку?",
    .folderWord = "Папка ",
    .earlierFilesText = "Не удалось удалить файлы прежней установки программы из папки ",
    .earlierFilesRetry = "Закройте программу, которая их использует, и нажмите \"Повтор\", или нажмите "
                         "\"Отмена\", чтобы прервать установку.",
    .initializeGroups = "Действие: инициализация программных групп",
    .copyingAction = "Действие: копирование файла\r\n\r\n",
    .copyingFolder = "Папка: ",
    .copyingFile = "Файл: ",
    .percentageText = "Копирование файлов, ждите. ",
    .percentageEnd = "% выполнено",
    .prepareText = "Запуск установки. Пожалуйста подождите.",
    .prepareCancel = "Отм&ена",
    .componentsCaption = "Выбор компонентов",
    .componentsPrompt = "Выберите программные компоненты (группы), которые надо установить.",
    .componentPathTitle = "Путь установки компонента",
    .descriptionTitle = "Описание:",
    .optionalTip = "Компонент необязателен для установки",
    .requiredTip = "Внимание: компонент обязателен для установки",
    .mainGroupName = "Главный компонент",
    .mainGroupDescription = "Главные компоненты программы.",
    .componentsBack = "&< Назад",
    .componentsCancel = "&Отмена",
    .selectFolderCaption = "Выбор папки",
    .selectFolderPrompt = "Выберите папку для установки.",
    .pathLabel = "&Путь:",
    .foldersLabel = "П&апки:",
    .drivesLabel = "&Диски:",
    .selectFolderCancel = "Отм&ена",
    .reinstallBrowse = "При переустановке приложения нельзя изменять конечную директорию",
    .relativeDestination =
        "Папку установки нужно указать полностью: с диском (например, D:\\Программы или D:) "
        "или сетевым путем (\\\\сервер\\папка).",
    .windowsDestination = "Программу нельзя установить в папку Windows ",
    .windowsDestinationEnd =
        " или в папку внутри нее: ее файлы заменили бы файлы системы. Выберите другую папку.",
    .driveErrorTitle = "Ошибка устройства",
    .errorCaption = "Сообщения об ошибках установки",
    .errorCopy = "&Копировать",
    .errorClose = "З&акрыть",
    .errorHeader = "Продолжение установки невозможно.",
    .errorFileNotFound = "Причина: файл из данных установки не найден",
    .errorFileExists = "Причина: файл уже существует и не может быть перезаписан",
    .errorUnexpected = "Причина: неожиданное исключение 0x0000",
    .systemFilesCaption = "Установка системных файлов",
    .systemFilesHeader = "Установка системных файлов",
    .systemFileAction = "Действие: копирование и регистрация файла",
    .systemFileName = "Системный файл: ",
    .fontAction = "Действие: копирование файла шрифта",
    .fontName = "Файл шрифта: ",
    .fontsNotice = "Установка системных шрифтов. Подождите...",
    .configNotice = "Обновление системной конфигурации. Пожалуйста подождите...",
    .maintenanceCaption = " - Настройка",
    .maintenanceHeader = "Выбор действия настройки",
    .maintenancePrompt = "Выберите необходимое действие:",
    .repairOption = "Восстановить",
    .repairDescription = "Установить программу заново.",
    .removeOption = "Удалить",
    .removeDescription = "Удалить программу с компьютера.",
    .maintenanceNext = "&Далее>",
    .maintenanceExit = "Отм&ена",
    .corruptData = "Данные установки повреждены",
    .corruptTitle = "Ошибка",
    .repairDiskText = "Данному ПО требуется оригинальный дистрибутив для переустановки.",
    .repairDiskFolder = "Он находится в папке ",
    .repairDiskTitle = "Установка - Переустановка",
    .language = Language::Russian,
};

// Same layout as the Russian table; its language field selects the English branch in every method
// that branches. Both tables live at namespace scope, so the references TextsFor returns stay
// valid for the whole run.
const SetupTexts kEnglish{
    .fatalTitle = "Setup Launcher",
    .windowCaption = "Setup",
    .welcomeCaption = "Welcome",
    .copyingHeader = "Copying files",
    .viewFolderCheck = "View program fol&der",
    .typicalOption = "&Typical",
    .exitQuestion = "Do you really want to exit the Setup program?",
    .exitTitle = "Exit Setup",
    .destinationCaption = "Select Destination Directory",
    .setupTypeCaption = "Select Setup Type",
    .readyCaption = "Ready to Install",
    .finishCaption = "Setup Complete",
    .welcomeNext = "&Next>",
    .next = "&Next >",
    .welcomeBack = "<&Back",
    .back = "&< Back",
    .cancel = "&Cancel",
    .browse = "&Browse...",
    .finish = "&Finish >",
    .foldersTitle = "Destination Directory",
    .setupTypeTitle = "Setup Type",
    .fullOption = "&Full",
    .customOption = "&Custom",
    .restartOption = "Restart computer.",
    .noRestartOption = "Restart computer later.",
    .welcomeText = "Welcome to the Setup program of ",
    .welcomeTextEnd =
        ".\r\n\r\nIt will install the program onto your computer. It is recommended to close all "
        "running programs before you go on.\r\n\r\nTo continue, press Next.",
    .destinationText =
        "Setup will install your program into the following directory.\r\n\r\n"
        "If you want to install it into this directory, press Next.\r\n\r\n"
        "If you want to install it into another directory, press the Browse... button and select "
        "the directory install this program to.\r\n\r\n"
        "If you don't want to install this program, press Cancel button.",
    .setupTypeText = "The Setup Program allows you to select a setup type.\r\n\r\n"
                     "To install the program with full set of options, select the 'Full' setup type.\r\n\r\n"
                     "If you want to customize the set of components, select the 'Custom' Setup type.\r\n\r\n"
                     "If you don't want to install this program, press Cancel button.",
    .readyText = "The Setup Program has gathered all required information to start installing the requested "
                 "application.\r\n\r\n"
                 "To revise Setup settings, use Back and Next buttons.\r\n\r\n"
                 "If you don't want to install this program, press Cancel button.",
    .copyingText = "Please wait while the Setup application performs the requested operations. It may take a "
                   "few time. Please, be patient.",
    .finishText =
        "Setup completed succesfully.\r\n\r\n"
        "Now this program is installed onto your computer. You may open its folder if you check this "
        "box:\r\n\r\n\r\n\r\n"
        "Press Finish to exit setup.",
    .restartText = "It is strongly recommended to restart your computer to finish the installation process. "
                   "Select the option you want the installation program to do:",
    .destinationExists = " already exists. It can contain useful information.\r\n\r\nOwerwrite all?",
    .destinationMissing = " doesn't exist.\r\n\r\nDo you want Setup create it for you?",
    .folderWord = "Directory ",
    .earlierFilesText = "Setup could not remove these files of the earlier installation from the directory ",
    .earlierFilesRetry = "Close the program that uses them and click Retry, or click Cancel to stop the "
                         "installation.",
    .initializeGroups = "Action: initialize program groups",
    .copyingAction = "Action: Copying File\r\n\r\n",
    .copyingFolder = "Folder: ",
    .copyingFile = "File: ",
    .percentageText = "Copying files, please stand by. ",
    .percentageEnd = "% complete",
    .prepareText = "Initializing Setup. Please wait.",
    .prepareCancel = "&Cancel",
    .componentsCaption = "Select components",
    .componentsPrompt = "Select the components you wish to install",
    .componentPathTitle = "Component Install Path",
    .descriptionTitle = "Description:",
    .optionalTip = "This component is optional",
    .requiredTip = "Warning: This component is not optional",
    .mainGroupName = "Main Group",
    .mainGroupDescription = "The main program's components.",
    .componentsBack = "&< Back",
    .componentsCancel = "&Cancel",
    .selectFolderCaption = "Select folder",
    .selectFolderPrompt = "Select the folder for installation.",
    .pathLabel = "&Path:",
    .foldersLabel = "&Folders:",
    .drivesLabel = "&Drives:",
    .selectFolderCancel = "&Cancel",
    .reinstallBrowse = "When re-installing an application, modifying the destination directory is prohibited",
    .relativeDestination = "The installation folder must be a full path: with a drive (for example "
                           "D:\\Programs or D:) or a network path (\\\\server\\share).",
    .windowsDestination = "The program cannot be installed into the Windows folder ",
    .windowsDestinationEnd =
        " or a folder inside it: its files would replace the system's own. Please choose another folder.",
    .driveErrorTitle = "Drive/Path Error",
    .errorCaption = "Setup Error Messages",
    .errorCopy = "&Copy",
    .errorClose = "&Close",
    .errorHeader = "The setup program is unavailable to continue.",
    .errorFileNotFound = "Reason: file from the installation package was not found",
    .errorFileExists = "Because of: file already exists and can not be overwritten",
    .errorUnexpected = "Reason: unexpected exception 0x0000",
    .systemFilesCaption = "System files installation",
    .systemFilesHeader = "Installing System Files",
    .systemFileAction = "Action: Copying & Registering File",
    .systemFileName = "System File: ",
    .fontAction = "Action: Copying Font File",
    .fontName = "Font File: ",
    .fontsNotice = "Installing system fonts. Please wait...",
    .configNotice = "Updating System Configuration. Please wait...",
    .maintenanceCaption = " - Maintenance",
    .maintenanceHeader = "Select Maintenance Action",
    .maintenancePrompt = "Select action you want to do:",
    .repairOption = "R&epair",
    .repairDescription = "Re-install program.",
    .removeOption = "&Remove",
    .removeDescription = "Uninstall program.",
    .maintenanceNext = "&Next >",
    .maintenanceExit = "&Cancel",
    .corruptData = "Installation data corrupt",
    .corruptTitle = "Error",
    .repairDiskText = "This software requires original setup disk to repair.",
    .repairDiskFolder = "It is situated in the folder ",
    .repairDiskTitle = "Setup - Repair",
    .language = Language::English,
};

} // namespace

// Builds the language's lead, the unknown word, a blank line and the usage line, which is the same
// in both languages. For word "/X" in English: "Unknown command-line switch: /X", CR LF, CR LF,
// "Setup.exe [/S] ...".
std::string SetupTexts::BadSwitchMessage(std::string_view word) const {
    constexpr std::string_view kUsage =
        "Setup.exe [/S] [/PROGRESS] [/NORESTART] [/LOG=FILE] [/TYPE=typical|full|custom] "
        "[/COMPONENTS=NAME,NAME] [/D=FOLDER]";
    const std::string_view lead = language == Language::Russian ? "Неизвестный ключ командной строки: "
                                                                : "Unknown command-line switch: ";
    return std::string(lead) + std::string(word) + std::string(kCrLf) + std::string(kCrLf) +
           std::string(kUsage);
}

// Composed here instead of from the tables: three paragraphs separated by blank lines, with the
// file name set inside the second one.
std::string SetupTexts::FatalMissingFileMessage(std::string_view fileName) const {
    std::string text;
    if (language == Language::Russian) {
        text = "Программа установки обнаружила неустранимую ошибку и не может продолжить работу.";
        text += std::string(kCrLf) + std::string(kCrLf) + "Причина: необходимый файл " +
                std::string(fileName) +
                " из установочного дистрибутива не найден, поврежден или имеет неизвестный формат.";
        text += std::string(kCrLf) + std::string(kCrLf) +
                "Произошло неожиданное исключение 0x00002fc (764) по адресу <не определено>";
        return text;
    }
    text = "The setup program has encountered an unrecoverable error and fails to continue.";
    text += std::string(kCrLf) + std::string(kCrLf) + "Reason: required file " + std::string(fileName) +
            " from the installation package is not found, is corrupt or in invalid format.";
    text += std::string(kCrLf) + std::string(kCrLf) +
            "Caught unexpected exception 0x00002fc (764) at address <not defined>";
    return text;
}

// The two languages lay out the wait text differently: the English one breaks with CR LF pairs
// instead of padding.
std::string SetupTexts::PreparingText() const {
    if (language == Language::Russian) {
        // The blanks push the second sentence down in the word-wrapped label.
        return "Программа установки Pakrona готовится к инициализации установки данной программы." +
               std::string(162, ' ') + "Подождите, пожалуйста.";
    }
    return "The installation program is preparing to take you through the program installation "
           "process.\r\n\r\n"
           "Please wait...";
}

// welcomeText ends with a space and welcomeTextEnd starts with the full stop, so name "Foo" in
// English gives "Welcome to the Setup program of Foo." followed by the rest.
std::string SetupTexts::WelcomeText(std::string_view programName) const {
    return std::string(welcomeText) + std::string(programName) + std::string(welcomeTextEnd);
}

// The word order differs by language: English puts the name first ("Foo Setup"), Russian puts it
// after the word for setup.
std::string SetupTexts::CopyingCaption(std::string_view programName) const {
    if (language == Language::Russian)
        return "Установка " + std::string(programName);
    return std::string(programName) + " Setup";
}

// For English and an existing "C:\App": "Directory C:\App already exists. ..." with the overwrite
// question after a blank line; a missing folder gets the create question instead.
std::string SetupTexts::DestinationQuestion(std::string_view folder, bool exists) const {
    return std::string(folderWord) + std::string(folder) +
           std::string(exists ? destinationExists : destinationMissing);
}

// Shows a header ending with a colon, then at most ten file names, each on its own line. Twelve
// files list the first ten and then a "..." line. An empty list gives the header directly followed
// by a blank line and the retry text.
std::string SetupTexts::EarlierFilesQuestion(std::string_view folder,
                                             const std::vector<std::string>& files) const {
    constexpr std::size_t kNamed = 10;
    std::string text = std::string(earlierFilesText) + std::string(folder) + ":" + std::string(kCrLf);
    for (std::size_t i = 0; i < files.size() && i < kNamed; ++i)
        text += std::string(kCrLf) + files[i];
    if (files.size() > kNamed)
        text += std::string(kCrLf) + "...";
    return text + std::string(kCrLf) + std::string(kCrLf) + std::string(earlierFilesRetry);
}

// The Windows folder sits between the two halves of the sentence.
std::string SetupTexts::WindowsDestinationText(std::string_view windowsFolder) const {
    return std::string(windowsDestination) + std::string(windowsFolder) + std::string(windowsDestinationEnd);
}

// copyingAction already ends with a blank line, so the folder line follows after it and the file
// line comes last: "Action: Copying File", blank, "Folder: C:\App", "File: a.exe".
std::string SetupTexts::CopyingFileText(std::string_view folder, std::string_view name) const {
    return std::string(copyingAction) + std::string(copyingFolder) + std::string(folder) +
           std::string(kCrLf) + std::string(copyingFile) + std::string(name);
}

// The number is not clamped: 42 gives "Copying files, please stand by. 42% complete".
std::string SetupTexts::PercentageText(int percent) const {
    return std::string(percentageText) + std::to_string(percent) + std::string(percentageEnd);
}

// The action line, a blank line, then the system file's label and name.
std::string SetupTexts::SystemFileText(std::string_view name) const {
    return std::string(systemFileAction) + std::string(kCrLf) + std::string(kCrLf) +
           std::string(systemFileName) + std::string(name);
}

// The same layout as SystemFileText, with the font texts.
std::string SetupTexts::FontFileText(std::string_view name) const {
    return std::string(fontAction) + std::string(kCrLf) + std::string(kCrLf) + std::string(fontName) +
           std::string(name);
}

// The folder comes after a blank line, at the end of the second sentence.
std::string SetupTexts::RepairDiskQuestion(std::string_view folder) const {
    return std::string(repairDiskText) + std::string(kCrLf) + std::string(kCrLf) +
           std::string(repairDiskFolder) + std::string(folder);
}

// English always shows the system's description with the number in parentheses: description "X"
// and error 5 give "X (5)". Russian replaces three groups of known numbers with its own wording
// and falls back to the description for all others.
std::string SetupTexts::DriveErrorText(long osError, std::string_view systemDescription) const {
    // Windows error numbers of the three kinds the Russian texts name.
    constexpr long kAccessDenied = 5, kPathNotFound = 3, kSharingViolation = 32;
    constexpr long kInvalidDrive = 15, kBadUnit = 20, kBadNetPath = 53, kDeviceMissing = 55, kBadNetName = 67;
    constexpr long kNotReady = 21, kNoMedia = 1112;
    // Built once and appended to every result, so the raw number is always shown.
    const std::string number = " (" + std::to_string(osError) + ")";
    if (language == Language::English)
        return std::string(systemDescription) + number;
    // Error 21 or 1112 gives the Russian not-ready text; the device-missing group and the access
    // group follow.
    switch (osError) {
    case kNotReady:
    case kNoMedia:
        return "Диск не готов" + number;
    case kInvalidDrive:
    case kBadUnit:
    case kBadNetPath:
    case kDeviceMissing:
    case kBadNetName:
        return "Устройство недоступно" + number;
    case kAccessDenied:
    case kPathNotFound:
    case kSharingViolation:
        return "Ошибка доступа. Возможно, вы не имеете привилегий администратора" + number;
    default:
        return std::string(systemDescription) + number;
    }
}

// Any value other than Russian gives the English table.
const SetupTexts& TextsFor(Language language) {
    return language == Language::Russian ? kRussian : kEnglish;
}

} // namespace setup
