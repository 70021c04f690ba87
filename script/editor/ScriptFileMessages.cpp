// script/editor/ScriptFileMessages.cpp: message texts of the Open and Save commands.
#include "script/editor/ScriptFileMessages.h"

namespace script {

long ErrorNumber(const common::Status& status) {
    // Takes the operating system's error number from the status, not its ErrorCode.
    return status.osError();
}

std::string OpenFailureText(long errorNumber) {
    // The number comes first, so 5 gives "5 ошибка при открытии документа." followed by a blank
    // line and the hints. The lines are joined by CR LF for the message box.
    return std::to_string(errorNumber) + " ошибка при открытии документа.\r\n"
                                         "\r\n"
                                         "Возможно, вы пытаетесь открыть файл скрипта\r\n"
                                         "созданный в более старой версии Pakrona.\r\n"
                                         "\r\n"
                                         "Кроме того, этот файл может быть занят другим приложением.";
}

std::string SaveFailureText(const common::Status& status) {
    // Only NotFound and AccessDenied get the fixed hint.
    if (status.code() == common::ErrorCode::NotFound || status.code() == common::ErrorCode::AccessDenied) {
        return "Путь не найден или вы не имеете привелегий администратора, чтобы записать файл. Проверьте, "
               "все "
               "ли в порядке с папкой для записи файла. Если она имеет личный (private) доступ с паролем, то "
               "файл записан не будет.";
    }
    // For any other code, the status's message is shown with the number right after it and no
    // space, for example "text(n)".
    return status.message() + "(" + std::to_string(ErrorNumber(status)) + ")";
}

} // namespace script
