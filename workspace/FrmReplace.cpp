// workspace/FrmReplace.cpp: the replace dialog.
#include "workspace/FrmReplace.h"

#include "script/editor/TextSearch.h"
#include "ui/Host.h"
#include "workspace/SearchDialogs.h"

namespace workspace {

FrmReplace::FrmReplace(ui::Host& host, platform::Environment& env)
    : ui::Form(host, "frmReplace", {0, 0, 4755, 1185}, "Найти и заменить"), env_(env) {
    MakeSearchDialog(*this, txtToFind, cmdFind, cmdCancel);
    cmdFind.onClick = [this] { OnCmdFindClick(); };
}

// The replacement is an edit of the script text like a typed one: the model takes it over only with
// "&Обновить скрипт".
void FrmReplace::OnCmdFindClick() {
    script::FrmMain* document = activeDocument ? activeDocument() : nullptr;
    int found = 0;
    if (document != nullptr) {
        script::ScriptTextTab& state = document->scriptText;
        state.rPosition = 0;
        state.rWord = txtToFind.Text();
        state.rWord2 = txtToReplace.Text();
        found = script::search::FindAndSelect(document->txtScript, state.rWord, 1, chkMatchCase.Value() == 1,
                                              env_);
        state.rPosition = found;
        if (found != 0)
            document->txtScript.ReplaceSelection(state.rWord2);
    }
    if (found == 0) {
        GetHost().MessageBox("Текст не найден", ui::mb::kExclamation, "Поиск и замена");
        return;
    }
    Hide();
}

} // namespace workspace
