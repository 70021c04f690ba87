// script/editor/SystemListTabs.cpp: both tabs work alike; a table holds what differs between them.
#include "script/editor/SystemListTabs.h"

#include "common/WinPath.h"
#include "common/package/PackageFolder.h"
#include "common/package/SystemLists.h"
#include "platform/FileTransfer.h"
#include "platform/Platform.h"
#include "script/editor/DeleteQuestion.h"
#include "script/editor/FrmMain.h"
#include "script/editor/ScriptFileMessages.h"
#include "script/model/FileListEdits.h"
#include "ui/Host.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

namespace {

// This warning is appended to each tab's question; the CR LF pairs leave a blank line before it.
constexpr std::string_view kDeleteWarning =
    "\r\n\r\nВНИМАНИЕ: Несмотря на то, что файл на диске не удаляется, результат этого действия нельзя "
    "отменить!";

// Holds the controls and texts of one tab. The members refer to the window's controls, so a copy
// of this struct drives the same controls, for as long as the window lives.
struct SystemListTab {
    ListId list;
    ui::ListBox& names;
    ui::ListBox& paths;
    ui::Button& add;
    ui::Button& remove;
    ui::Button& clear;
    ui::Button& save;
    std::string_view dialogTitle;
    std::string_view filter;
    std::string_view questionSetting;
    std::string_view question;
    std::string_view listFile;
};

// Built anew at each call from references and string views into the window.
SystemListTab SystemFilesTab(FrmMain& window) {
    return {
        ListId::SystemFiles,
        window.lstSystemFiles,
        window.lstSysPaths,
        window.cmdAddSysFile,
        window.cmdDelSystemFile,
        window.cmdSysReset,
        window.cmdSaveSys,
        "Выбор файла для добавки в список системных",
        "Управляющие элементы(*.ocx)|*.ocx|Компоненты приложений (*.dll)|*.dll|Дополнения к элементам "
        "(*.dep;*.srg;*.oca)|*.dep;*.srg;*.oca|Файлы настроек (*.ini;*.inf;*.dat;*.lst)|*.ini;*.inf;*.dat;"
        "*.lst|Файлы автоматизации (*.tlb;*.olb)|*.tlb;*.olb",
        "DELETESYSTEMFILEENTRYQUESTION",
        "Вы действительно хотите удалить этот системный файл из списка?",
        common::package::kSystemListFile};
}

SystemListTab FontsTab(FrmMain& window) {
    return {ListId::Fonts,
            window.lst13,
            window.lstFontPaths,
            window.cmdAdd13,
            window.cmdDel13,
            window.cmdClear13,
            window.cmdSave13,
            "Выбор файла для добавки в список шрифтов",
            "Растровые шрифты (*.fon;*.fnt)|*.fon;*.fnt|Шрифты TrueType и OpenType (*.ttf)|*.ttf",
            "DELETEFONTFILEENTRYQUESTION",
            "Вы действительно хотите удалить этот файл шрифта из списка?",
            common::package::kFontListFile};
}

// Any id other than Fonts gives the system file list.
PairList& ListOf(FrmMain& window, ListId list) {
    return list == ListId::Fonts ? window.Model().fonts : window.Model().systemFiles;
}

// Display names go to the visible list and partners to the hidden one, so entry i of each list
// belongs to the same pair.
void ShowList(FrmMain& window, const SystemListTab& tab) {
    const PairList& list = ListOf(window, tab.list);
    tab.names.SetItemTexts(list.display);
    tab.paths.SetItemTexts(list.partner);
}

// A list read from a script with an odd number of lines has one partner too few: the new entry gets
// its own partner, not the one the short sequence would give it.
void AppendEntry(PairList& list, std::string_view display, std::string_view partner) {
    // Both sequences are first set to Size(), so the new display text and its partner get the same
    // index.
    const std::size_t size = list.Size();
    list.display.resize(size);
    list.partner.resize(size);
    list.display.emplace_back(display);
    list.partner.emplace_back(partner);
}

void AddFiles(FrmMain& window, const SystemListTab& tab) {
    ui::FileDialogOptions options;
    options.title = tab.dialogTitle;
    options.filter = tab.filter;
    // A cancelled dialog gives no selection, and nothing changes.
    const std::optional<ui::FileSelection> chosen = window.GetHost().OpenFilesDialog(options);
    if (!chosen)
        return;
    PairList& list = ListOf(window, tab.list);
    // Each chosen name is appended with its full path, made from the dialog's folder and the name.
    // Names already in the list are not checked for, so a file can appear twice.
    for (const std::string& name : chosen->names)
        AppendEntry(list, name, common::winpath::Join(chosen->folder, name));
    // The lists are refilled from the model before the model change is passed on.
    ShowList(window, tab);
    window.Regenerate();
}

// Selecting an entry selects its partner.
void SelectPartners(const SystemListTab& tab) {
    // The hidden list's current index follows the names list. It becomes -1 when the partner list
    // is too short to hold that index.
    tab.paths.SetListIndex(tab.names.ListIndex() < tab.paths.Count() ? tab.names.ListIndex() : -1);
    // The selection flag of each partner index is copied from the names list.
    for (int i = 0; i < tab.paths.Count(); ++i)
        tab.paths.SetSelected(i, tab.names.Selected(i));
}

void DeleteSelected(FrmMain& window, platform::Platform& platform, const SystemListTab& tab) {
    // Nothing is done when the list is empty or no entry is current.
    if (tab.names.Count() == 0 || tab.names.ListIndex() < 0)
        return;
    const std::string question = std::string(tab.question) + std::string(kDeleteWarning);
    if (!ConfirmDeletion(window.GetHost(), platform.registry, tab.questionSetting, question))
        return;
    // The entries removed are the ones SelectedOrCurrent returns from the names list.
    RemoveEntries(ListOf(window, tab.list), tab.names.SelectedOrCurrent());
    ShowList(window, tab);
    window.Regenerate();
}

void ClearEntries(FrmMain& window, const SystemListTab& tab) {
    // Unlike delete, clear asks no question.
    ListOf(window, tab.list).Clear();
    ShowList(window, tab);
    window.Regenerate();
}

// The file goes where the build would write it; a file that cannot be written is reported as the
// script's own Save reports it.
void SaveList(FrmMain& window, platform::Platform& platform, const SystemListTab& tab) {
    // The folder is built from the output field's text and the model's program name, and MakePath
    // creates it. MakePath's result is not checked, so a folder that cannot be made shows up as a
    // failure of WriteAll.
    const std::string folder =
        common::package::PackageFolder(window.txtNSOutput.Text(), window.Model().programName);
    platform::MakePath(platform.fs, folder);
    const common::Status saved =
        platform.fs.WriteAll(common::package::PackageFilePath(folder, tab.listFile),
                             common::package::WriteSystemList(ListOf(window, tab.list).display));
    if (!saved.ok())
        window.GetHost().MessageBox(SaveFailureText(saved), ui::mb::kCritical, kSaveFailureTitle);
}

// Each handler holds its own copy of tab. Those copies still refer to the window's controls, and
// the handlers hold the window and platform by reference, so both must outlive the buttons.
void ConnectTab(FrmMain& window, platform::Platform& platform, const SystemListTab& tab, ui::Picture& page) {
    for (ui::Control* control : std::initializer_list<ui::Control*>{&tab.names, &tab.paths, &tab.add,
                                                                    &tab.remove, &tab.clear, &tab.save})
        control->SetContainer(&page);
    tab.names.multiSelect = true;
    tab.paths.multiSelect = true;
    // The paths list stays hidden; it only mirrors the selection of the names list.
    tab.paths.SetVisible(false);
    tab.names.onClick = [tab] { SelectPartners(tab); };
    tab.add.onClick = [&window, tab] { AddFiles(window, tab); };
    tab.remove.onClick = [&window, &platform, tab] { DeleteSelected(window, platform, tab); };
    tab.clear.onClick = [&window, tab] { ClearEntries(window, tab); };
    tab.save.onClick = [&window, &platform, tab] { SaveList(window, platform, tab); };
}

} // namespace

void ConnectSystemListTabs(FrmMain& window, platform::Platform& platform) {
    // Both tabs run the same code and differ only in their table.
    ConnectTab(window, platform, SystemFilesTab(window), window.picPage4);
    ConnectTab(window, platform, FontsTab(window), window.picPage5);
}

void ShowSystemLists(FrmMain& window) {
    // Called after the model's lists were replaced; without it the tabs would keep showing the old
    // entries.
    ShowList(window, SystemFilesTab(window));
    ShowList(window, FontsTab(window));
}

} // namespace script
