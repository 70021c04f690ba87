// workspace/FrmSearch.cpp: the find dialog.
#include "workspace/FrmSearch.h"

#include "script/editor/TextSearch.h"
#include "ui/Host.h"
#include "workspace/SearchDialogs.h"

namespace workspace {

FrmSearch::FrmSearch(ui::Host& host, platform::Environment& env)
    : ui::Form(host, "frmSearch", {0, 0, 4785, 960}, "Найти"), env_(env) {
    MakeSearchDialog(*this, txtToFind, cmdFind, cmdCancel);
    cmdFind.onClick = [this] { OnCmdFindClick(); };
}

// A search always starts at the beginning of the text; going on is the job of find next.
void FrmSearch::OnCmdFindClick() {
    script::FrmMain* document = activeDocument ? activeDocument() : nullptr;
    int found = 0;
    if (document != nullptr) {
        script::ScriptTextTab& state = document->scriptText;
        state.sPosition = 0;
        state.seWord = txtToFind.Text();
        found = script::search::FindAndSelect(document->txtScript, state.seWord, 1, chkMatchCase.Value() == 1,
                                              env_);
        state.sPosition = found;
    }
    if (found == 0) {
        GetHost().MessageBox("Текст не найден", ui::mb::kExclamation, "Поиск");
        return;
    }
    Hide();
}

} // namespace workspace
