// script/model/Script.cpp: the pair list's accessors and the list-clearing operations.
#include "script/model/Script.h"

namespace script {

namespace {
// A static empty string, so DisplayAt and PartnerAt can return a reference that stays valid for an
// index past the end of a sequence.
const std::string kEmpty;
} // namespace

const std::string& PairList::DisplayAt(std::size_t i) const {
    return i < display.size() ? display[i] : kEmpty;
}

const std::string& PairList::PartnerAt(std::size_t i) const {
    return i < partner.size() ? partner[i] : kEmpty;
}

// Clearing both sequences also ends any length mismatch left by an odd pair section.
void PairList::Clear() {
    display.clear();
    partner.clear();
}

// Four lists are PairLists and two are plain line vectors, so each case calls the matching clear.
void ClearList(Script& script, ListId list) {
    switch (list) {
    case ListId::Files:
        script.files.Clear();
        break;
    case ListId::SystemFiles:
        script.systemFiles.Clear();
        break;
    case ListId::Fonts:
        script.fonts.Clear();
        break;
    case ListId::RegistryValues:
        script.registryValues.clear();
        break;
    case ListId::CustomDialogs:
        script.customDialogs.Clear();
        break;
    case ListId::Shortcuts:
        script.shortcuts.clear();
        break;
    }
}

void ClearAllLists(Script& script) {
    // Visits all six enumerators once, so a new ListId must be added both here and in ClearList's
    // switch.
    for (ListId list : {ListId::Files, ListId::SystemFiles, ListId::Fonts, ListId::RegistryValues,
                        ListId::CustomDialogs, ListId::Shortcuts})
        ClearList(script, list);
}

// Starts from a default Script, so the lists come out empty. Every scalar field is copied by hand:
// a field added to Script but not here gets its new-script value in the copy.
Script CopyWithoutLists(const Script& script) {
    Script copy;
    copy.programName = script.programName;
    copy.defaultFont = script.defaultFont;
    copy.useUninstaller = script.useUninstaller;
    copy.addToProgramList = script.addToProgramList;
    copy.archivePayload = script.archivePayload;
    copy.noMaintenanceWindow = script.noMaintenanceWindow;
    copy.defaultFolder = script.defaultFolder;
    copy.lockDefaultFolder = script.lockDefaultFolder;
    copy.background = script.background;
    return copy;
}

} // namespace script
