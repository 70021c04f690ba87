// setup/SetupTexts.cpp: the texts Setup shows, in the package's two languages.
#include "setup/SetupTexts.h"

namespace setup {

namespace {

constexpr std::string_view kCrLf = "\r\n";

const SetupTexts kRussian{
    .fatalTitle = "Установка программ",
    .windowCaption = "Установка",
    .welcomeCaption = "Добро пожаловать",
    .copyingHeader = "Копирование файлов",
    .viewFolderCheck = "Открыть &папку с программой",
    .typicalOption = "&Стандартный",
    .exitQuestion = "Вы действительно хотите прервать установку?",
    .exitTitle = "Выход из установки",
    .language = Language::Russian,
};

const SetupTexts kEnglish{
    .fatalTitle = "Setup Launcher",
    .windowCaption = "Setup",
    .welcomeCaption = "Welcome",
    .copyingHeader = "Copying files",
    .viewFolderCheck = "View program fol&der",
    .typicalOption = "&Typical",
    .exitQuestion = "Do you really want to exit the Setup program?",
    .exitTitle = "Exit Setup",
    .language = Language::English,
};

} // namespace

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

const SetupTexts& TextsFor(Language language) {
    return language == Language::Russian ? kRussian : kEnglish;
}

} // namespace setup
