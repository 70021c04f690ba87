// script/editor/ScriptFileMessages.h: the texts of the Open and Save commands: dialog titles and filters,
// and the message boxes of a failed open or save.
#pragma once

#include "common/Status.h"

#include <string>
#include <string_view>

namespace script {

inline constexpr std::string_view kOpenDialogTitle = "Открытие скрипта";
inline constexpr std::string_view kOpenDialogFilter = "Файлы скриптов установки (*.scp;*.isp)|*.scp;*.isp";
inline constexpr std::string_view kSaveDialogTitle = "Сохранение скрипта как";
inline constexpr std::string_view kSaveDialogFilter = "Скрипты установки (*.scp; *.isp)|*.scp;*.isp";
inline constexpr std::string_view kScriptExtension = "scp";
inline constexpr std::string_view kSaveFailureTitle = "Ошибка записи";

/// The number a message shows for a failure: the operating system's error number.
long ErrorNumber(const common::Status& status);

/// The warning shown when a script cannot be opened: the error number and the hints, in lines joined by
/// CR LF.
std::string OpenFailureText(long errorNumber);

/// The error shown when a script cannot be saved: a fixed hint when the folder does not exist or access
/// is denied, otherwise the error's description directly followed by "(number)".
std::string SaveFailureText(const common::Status& status);

} // namespace script
