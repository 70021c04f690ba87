// script/editor/DeleteQuestion.cpp: the setting read at every use, so that a change in the options
// dialog counts at once.
#include "script/editor/DeleteQuestion.h"

#include "platform/AppSettings.h"
#include "ui/Host.h"

namespace script {

bool ConfirmDeletion(ui::Host& host, platform::Registry& registry, std::string_view settingKey,
                     std::string_view question) {
    platform::AppSettings settings(registry, "Pakronix");
    if (settings.GetNumber("MSGBOXPARAMS", settingKey, 1) != 1)
        return true;
    return host.MessageBox(question, ui::mb::kQuestion | ui::mb::kYesNo, {}) == ui::Answer::Yes;
}

} // namespace script
