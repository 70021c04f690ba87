// script/editor/DeleteQuestion.h: the question before a list entry or registry value is deleted, asked
// only while its application setting (section "MSGBOXPARAMS") is 1.
#pragma once

#include <string_view>

namespace platform {
class Registry;
}
namespace ui {
class Host;
}

namespace script {

/// Asks `question` with the question icon and the buttons Yes and No when the setting
/// "MSGBOXPARAMS"/`settingKey` is 1, as it is by default. True when the deletion may go on: the answer
/// Yes, or no question asked.
bool ConfirmDeletion(ui::Host& host, platform::Registry& registry, std::string_view settingKey,
                     std::string_view question);

} // namespace script
