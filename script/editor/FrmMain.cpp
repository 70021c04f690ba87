// script/editor/FrmMain.cpp: the document window's model, its script text and the commands that read and
// write script files.
#include "script/editor/FrmMain.h"

#include "MakerWebPage.h"
#include "common/LineFile.h"
#include "platform/AppSettings.h"
#include "script/editor/FileListTab.h"
#include "script/editor/RegistryTab.h"
#include "script/editor/ScriptFileMessages.h"
#include "script/editor/SystemListTabs.h"
#include "script/editor/TempScript.h"
#include "script/format/ScriptReader.h"
#include "script/format/ScriptWriter.h"
#include "script/model/FileListGroups.h"
#include "ui/Host.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace script {

namespace {

// New entries go before the entry that has the focus; the focus moves down with that entry, so the
// entries of one command stay in order before it. The list control and its model sequence hold the same
// entries; the smaller size guards against a model changed behind the window's back.
std::size_t InsertionPoint(const ui::ListControl& list, const std::vector<std::string>& sequence) {
    // Example: with the focus on entry 2 the new entry goes at 2; with no focus and 5 entries it
    // goes at 5. If the model held only 3 entries, `min` would give 3.
    const int at = list.ListIndex() >= 0 ? list.ListIndex() : list.Count();
    return std::min(static_cast<std::size_t>(at), sequence.size());
}

// Turns a model flag into a check box value, 1 checked and 0 clear; the handlers read it back by
// comparing with 1.
int CheckValue(bool flag) {
    return flag ? 1 : 0;
}

// Caption `i` belongs to the page `i` that PlaceOnPages fills and Page returns, so all three must
// stay in the same order.
constexpr std::string_view kTabCaptions[FrmMain::kTabCount] = {
    " Список файлов",     " Окно установки", " Реестр системы", " Компиляция скрипта", " Системные файлы",
    " Установка шрифтов", " Доп. настройки", " Скрипт",         " Предупреждения"};
// The name ResetNameAndFont puts into the program name field.
constexpr std::string_view kResetProgramName = "имя программы";
// Given to both fonts of the installer window sample.
constexpr int kCyrillicCharset = 204;

} // namespace

// `scriptText` is built from the `platform` parameter, not from `platform_`: members start in
// declaration order, and `scriptText` is declared before `platform_`.
FrmMain::FrmMain(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmMain", {0, 0, 9720, 5900}, "Скрипт"), scriptText(*this, platform),
      platform_(platform) {
    mdiChild = true;
    border = ui::BorderStyle::Fixed;
    // These check boxes move with `fraOptions`, which PlaceOnPages then puts on page 6.
    for (ui::Control* inFrame :
         std::initializer_list<ui::Control*>{&chkDontUseUninstall, &chkAutoReg, &chkArchiveEm, &chkNoMt})
        inFrame->SetContainer(&fraOptions);
    for (ui::Control* inFrame : std::initializer_list<ui::Control*>{&lblFolder, &txtFolder, &chkNoFChange})
        inFrame->SetContainer(&fraOther);
    // The partner list stays hidden; only its entries matter, and they follow `lstFiles` entry for
    // entry.
    List1.SetVisible(false);
    txtScript.hideSelection = false;
    // The pages are filled before the fields get their values.
    PlaceOnPages();

    // The controls show the new script before any handler is attached.
    txtProgName.SetText(script_.programName);
    cboFonts.SetText(script_.defaultFont);
    // The inverted check box: it is checked when the script does not use the uninstaller.
    chkDontUseUninstall.SetValue(CheckValue(!script_.useUninstaller));
    chkAutoReg.SetValue(CheckValue(script_.addToProgramList));
    chkArchiveEm.SetValue(CheckValue(script_.archivePayload));
    chkNoMt.SetValue(CheckValue(script_.noMaintenanceWindow));
    txtFolder.SetText(script_.defaultFolder);
    chkNoFChange.SetValue(CheckValue(script_.lockDefaultFolder));
    // The regeneration timer starts off; OnLoad arms it.
    Timer1.SetEnabled(false);
    // MakeSample ends in ShowSample, which reads the program name and font controls, so it must
    // run after they have their text.
    MakeSample();

    txtProgName.onChange = [this] { OnTxtProgNameChange(); };
    cboFonts.onChange = [this] { OnCboFontsChange(); };
    // Click as well as Change, so that picking a face from the drop-down list also updates the
    // model.
    cboFonts.onClick = [this] { OnCboFontsChange(); };
    // One shared handler, because OnOptionClick rereads all four boxes on every click.
    for (ui::CheckBox* option : {&chkDontUseUninstall, &chkAutoReg, &chkArchiveEm, &chkNoMt})
        option->onClick = [this] { OnOptionClick(); };
    txtFolder.onChange = [this] { OnTxtFolderChange(); };
    chkNoFChange.onClick = [this] { OnChkNoFChangeClick(); };
    lstFiles.onClick = [this] { OnLstFilesClick(); };
    Timer1.onTimer = [this] { OnTimer1Timer(); };
    cmdLoadScript.onClick = [this] { LoadScript(); };
    mnuFileOpen.onClick = [this] { LoadScript(); };
    cmdSaveScript.onClick = [this] { SaveScript(); };
    mnuFileSave.onClick = [this] { SaveScript(); };

    proPro.toolTip = "Прогресс";
    cmdCancel.SetEnabled(false);
    cmdBrowseForOutputFolder.onClick = [this] { OnCmdBrowseForOutputFolderClick(); };
    // Until the builder sets `onBuild`, the button does nothing.
    cmdBuild.onClick = [this] {
        if (onBuild)
            onBuild();
    };
    // The menu goes through the button's handler, so both reach the same `onBuild`.
    mnuFileBuild.onClick = [this] { cmdBuild.onClick(); };
    mnuFileBuildSingle.onClick = [this] {
        if (onBuildSingleFile)
            onBuildSingleFile();
    };
    cmdCancel.onClick = [this] {
        if (onCancelBuild)
            onCancelBuild();
    };
    cmdView.onClick = [this] {
        if (onViewResults)
            onViewResults();
    };
    cmdExit.onClick = [this] { CloseWithQuestion(); };
    ConnectOwnCommands();
    // The file list tab is owned by the window and is destroyed with it.
    fileListTab_ = std::make_unique<FileListTab>(*this, platform_);
    // The script tab's commands are connected only now, after the window's own handlers and the
    // file list tab.
    scriptText.Connect();
    ConnectRegistryTab(*this, platform_);
    ConnectSystemListTabs(*this, platform_);
}

// Defined here, not in the header, because the `unique_ptr<FileListTab>` member needs the complete
// FileListTab type to delete it.
FrmMain::~FrmMain() = default;

void FrmMain::PlaceOnPages() {
    // Entry `i` lists the controls of page `i`. Pages 2, 4 and 5 get no controls from this table.
    const std::vector<std::vector<ui::Control*>> pages = {
        {&lstFiles, &List1, &cmdAdd, &cmdAddFolder, &cmdAddGroup, &cmdRenameFiles, &cmdDelete, &cmdReset,
         &cmdSave},
        {&lblProgName, &txtProgName, &lblFonts, &cboFonts, &cmdLoadDescription, &cmdResetNameAndFont,
         &picSample, &cmdDialogs, &cmdBackground},
        {},
        {&lblNSOutput, &txtNSOutput, &cmdBrowseForOutputFolder, &lblCompileState, &proPro, &lblFileCopyPCNT,
         &cmdCancel, &cmdView},
        {},
        {},
        {&fraOptions, &fraOther, &cmdShortcuts},
        {&txtScript, &cmdSearch, &cmdFindNext, &cmdReplace, &cmdEditText, &cmdLoadScript, &cmdSaveScript,
         &cmdUpdate},
        {&cmdCustomWarning}};
    // The table must not hold more than `kTabCount` entries: `kTabCaptions` and Page hold exactly
    // that many.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (ui::Control* control : pages[i])
            control->SetContainer(Page(static_cast<int>(i)));
        SSTab1.AddItem(kTabCaptions[i]);
    }
    SSTab1.onClick = [this] { ShowTab(SSTab1.ListIndex()); };
    // The window opens on the first tab, " Список файлов".
    ShowTab(0);
}

void FrmMain::MakeSample() {
    picSample.hasBorder = true;
    picSample.SetBackColor(ui::SystemColor(15));
    // The labels lie inside the sample picture, so they show and move with it.
    for (ui::Label* label : {&lblSampleCaption, &lblSampleDialog, &lblSampleText})
        label->SetContainer(&picSample);
    lblSampleCaption.SetBackColor(0x00800000); // dark blue, as a caption bar
    lblSampleCaption.SetForeColor(0x00FFFFFF);
    ShowSample();
}

void FrmMain::ConnectOwnCommands() {
    // Unlike `cmdExit` and the quick menu's exit, this closes without asking.
    mnuFileClose.onClick = [this] { Unload(); };
    mnuWindow.windowList = true;
    // The quick menu is hidden from the menu bar; it still opens as a popup when the logo is
    // right-clicked.
    mnuQuick.SetVisible(false);
    mnuQuickBuild.isDefault = true;
    mnuQuickBuild.onClick = [this] { cmdBuild.onClick(); };
    mnuQuickExit.onClick = [this] { CloseWithQuestion(); };
    imgLogo.toolTip = "Быстрое меню: щёлкните правой кнопкой мыши";
    imgLogo.onRightClick = [this] { GetHost().PopupMenu(mnuQuick); };
    lblSite.SetText(common::kMakerWebPage);
    ui::Font link = lblSite.GetFont();
    link.underline = true;
    lblSite.SetFont(link);
    lblSite.SetForeColor(0x00FF0000);
    // Whether the browser opened is ignored.
    const auto openSite = [this] { (void)platform_.shell.Open(common::kMakerWebPage); };
    lblSite.onMouseUp = openSite;
    mnuHelpSite.onClick = openSite;
    mnuQuickSite.onClick = openSite;
    cmdLoadDescription.onClick = [this] { LoadDescription(); };
    cmdResetNameAndFont.onClick = [this] { ResetNameAndFont(); };
}

// Any index outside 0..8 gives null, which ShowTab uses to ignore the request.
ui::Picture* FrmMain::Page(int index) {
    ui::Picture* pages[kTabCount] = {&picPage0, &picPage1, &picPage2, &picPage3, &picPage4,
                                     &picPage5, &picPage6, &picPage7, &picPage8};
    return index >= 0 && index < kTabCount ? pages[index] : nullptr;
}

// An index with no page, such as -1 when no tab is selected, changes nothing.
void FrmMain::ShowTab(int index) {
    if (Page(index) == nullptr)
        return;
    // Exactly one page is visible afterwards.
    for (int i = 0; i < kTabCount; ++i)
        Page(i)->SetVisible(i == index);
    SSTab1.SetListIndex(index);
}

void FrmMain::SetTabsEnabled(bool enabled) {
    for (int i = 0; i < kTabCount; ++i)
        Page(i)->SetEnabled(enabled);
    SSTab1.SetEnabled(enabled);
}

// Example: the program name "Foo" gives the caption "Установка Foo". The dialog label gets the
// chosen face at 10 points bold, and the text label the same face at 8 points regular.
void FrmMain::ShowSample() {
    lblSampleCaption.SetText("Установка " + txtProgName.Text());
    ui::Font font;
    font.name = cboFonts.Text();
    font.charset = kCyrillicCharset;
    font.size = 10;
    font.bold = true;
    lblSampleDialog.SetFont(font);
    // The same Font value is reused, so the name and charset carry over and only size and weight
    // change.
    font.size = 8;
    font.bold = false;
    lblSampleText.SetFont(font);
}

void FrmMain::LoadDescription() {
    ui::FileDialogOptions options;
    options.title = "Выберите файл описаний";
    options.filter = "Файлы описаний программ (*.des)|*.des";
    const std::optional<std::string> path = GetHost().OpenFileDialog(options);
    if (!path)
        return;
    const common::Result<std::string> bytes = platform_.fs.ReadAll(*path);
    if (!bytes.ok())
        return;
    const std::vector<std::string> lines = common::linefile::ReadLines(bytes.value());
    txtProgName.SetText(lines.empty() ? std::string() : lines[0]);
    cboFonts.SetText(lines.size() > 1 ? lines[1] : std::string());
}

void FrmMain::ResetNameAndFont() {
    txtProgName.SetText(kResetProgramName);
    cboFonts.SetText(kDefaultFontName);
    ArmRegeneration();
}

// Only Yes closes; No leaves the window open.
void FrmMain::CloseWithQuestion() {
    const ui::Answer answer =
        GetHost().MessageBox("Эта команда закроет окно настройки скрипта Pakrona.\r\n\r\nА вы сохранились?",
                             ui::mb::kQuestion | ui::mb::kYesNo, {});
    if (answer == ui::Answer::Yes)
        Unload();
}

// Pushes onto a stack: nested work ends in reverse order, innermost first.
void FrmMain::BeginWork(std::function<void()> stop) {
    workStops_.push_back(std::move(stop));
}

// With no work recorded, the pop does nothing, but the close check and `onWorkEnded` still run.
// `onWorkEnded` runs after a pending Unload, so the window may already be closed when it runs.
void FrmMain::EndWork() {
    if (!workStops_.empty())
        workStops_.pop_back();
    // The pending close waits until the outermost work has ended as well.
    if (closeAfterWork_ && !IsWorking()) {
        closeAfterWork_ = false;
        Unload();
    }
    if (onWorkEnded)
        onWorkEnded();
}

// Calls every stop, from the outermost to the innermost. Nothing is removed here; each work leaves
// the stack only through its own EndWork.
void FrmMain::StopWork() {
    for (const std::function<void()>& stop : workStops_)
        stop();
}

// The work's objects live as long as the window: it must not go while they are still on the stack.
bool FrmMain::OnQueryUnload() {
    if (!IsWorking())
        return true;
    closeAfterWork_ = true;
    StopWork();
    return false;
}

void FrmMain::OnUnload() {
    if (onClosed)
        onClosed();
}

void FrmMain::OnActivate() {
    if (onActivated)
        onActivated();
}

void FrmMain::OnCmdBrowseForOutputFolderClick() {
    const std::optional<std::string> folder =
        GetHost().BrowseForFolder("Укажите папку для вывода дистрибутива.");
    if (!folder)
        return;
    // Trims spaces at both ends. Example: "  D:\Out " becomes "D:\Out". A folder made only of
    // spaces leaves the field unchanged.
    const std::size_t first = folder->find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    const std::size_t last = folder->find_last_not_of(' ');
    txtNSOutput.SetText(folder->substr(first, last - first + 1));
}

// Clearing the combo box could lose its text, so the model's font is saved first and set back
// after the list of screen fonts is filled.
void FrmMain::OnLoad() {
    // A script read before the window loads (one named on the command line) keeps its font.
    const std::string font = script_.defaultFont;
    cboFonts.Clear();
    for (const std::string& face : GetHost().ScreenFonts())
        cboFonts.AddItem(face);
    cboFonts.SetText(font);
    platform::AppSettings settings(platform_.registry, "Pakronix");
    // Reads a flag from the application's settings, with true when it is absent.
    mnuViewToolbar.SetChecked(settings.GetFlag("000002", "000001", true));
    proPro.SetValue(0);
    // A new window shows the writer's form of the new script as soon as the timer ticks.
    ArmRegeneration();
}

// The model and the list control insert at the same index. Example: with the focus on 2, the text
// becomes entry 2, and the focused entry moves to 3.
void FrmMain::AddToListItem(std::string_view itemText) {
    std::vector<std::string>& display = script_.files.display;
    const std::size_t at = InsertionPoint(lstFiles, display);
    display.emplace(display.begin() + static_cast<std::ptrdiff_t>(at), itemText);
    lstFiles.AddItem(itemText, static_cast<int>(at));
}

// List1's focus mirrors lstFiles' focus through OnLstFilesClick, so the partner text lands at the
// same index.
void FrmMain::AddToListItem2(std::string_view itemText) {
    std::vector<std::string>& partner = script_.files.partner;
    const std::size_t at = InsertionPoint(List1, partner);
    partner.emplace(partner.begin() + static_cast<std::ptrdiff_t>(at), itemText);
    List1.AddItem(itemText, static_cast<int>(at));
}

void FrmMain::AppendGroupBlock(std::string_view name, std::string_view path, std::string_view description,
                               std::optional<bool> alwaysInstall) {
    // The model grows only at its end, so ShowFileList can append just the new entries.
    script::AppendGroupBlock(script_.files, name, path, description, alwaysInstall);
    ShowFileList(/*replaced=*/false);
}

// Emptying the file list refills both file list controls; any other list refills the system lists.
void FrmMain::ClearList(ListId list) {
    script::ClearList(script_, list);
    if (list == ListId::Files)
        ShowFileList(/*replaced=*/true);
    else
        ShowSystemLists(*this);
}

// The entry with the focus shows it, selected, so that a Delete right after acts on it.
void FrmMain::RefillFileList(int focus) {
    ShowFileList(/*replaced=*/true);
    lstFiles.SetListIndex(focus);
    if (focus >= 0 && focus < lstFiles.Count())
        lstFiles.SetSelected(focus, true);
}

// Replaces everything in the script text box, hand edits included.
void FrmMain::Regenerate() {
    txtScript.SetText(format::WriteScriptText(script_));
}

void FrmMain::RegenerateUnlessDeferred() {
    if (deferRegeneration_)
        ArmRegeneration();
    else
        Regenerate();
}

// Arming an armed timer changes nothing, so any number of edits before a tick cost one
// regeneration.
void FrmMain::ArmRegeneration() {
    Timer1.SetEnabled(true);
}

// A failed read returns before anything is touched. ReadScript fills `read`, which starts as
// CopyWithoutLists of the current model, and returns the text lines it read.
common::Status FrmMain::LoadIt(std::string_view scriptFileName) {
    common::Result<std::string> bytes = platform_.fs.ReadAll(scriptFileName);
    if (!bytes.ok())
        return bytes.status();
    Script read = CopyWithoutLists(script_);
    std::string linesRead = format::ReadScript(bytes.value(), read);

    // The lists move straight into the model; the scalar fields below reach it through their
    // controls' handlers.
    script_.files = std::move(read.files);
    script_.systemFiles = std::move(read.systemFiles);
    script_.fonts = std::move(read.fonts);
    script_.registryValues = std::move(read.registryValues);
    script_.customDialogs = std::move(read.customDialogs);
    script_.shortcuts = std::move(read.shortcuts);
    script_.background = std::move(read.background);
    ShowFileList(/*replaced=*/true);
    ShowSystemLists(*this);
    // The fields change through their controls: these count as edits. The default folder and its lock
    // would regenerate at once, each; while reading they only arm the one regeneration after the read.
    deferRegeneration_ = true;
    txtProgName.SetText(read.programName);
    cboFonts.SetText(read.defaultFont);
    chkDontUseUninstall.SetValue(CheckValue(!read.useUninstaller));
    chkAutoReg.SetValue(CheckValue(read.addToProgramList));
    chkArchiveEm.SetValue(CheckValue(read.archivePayload));
    chkNoMt.SetValue(CheckValue(read.noMaintenanceWindow));
    txtFolder.SetText(read.defaultFolder);
    chkNoFChange.SetValue(CheckValue(read.lockDefaultFolder));
    deferRegeneration_ = false;
    txtScript.SetText(linesRead);
    return common::Status::Ok();
}

// The caption is set to the chosen path whether or not the read succeeded.
void FrmMain::LoadScript() {
    ui::FileDialogOptions options;
    options.title = kOpenDialogTitle;
    options.filter = kOpenDialogFilter;
    const std::optional<std::string> path = GetHost().OpenFileDialog(options);
    if (!path)
        return;
    if (const common::Status loaded = LoadIt(*path); !loaded.ok())
        GetHost().MessageBox(OpenFailureText(ErrorNumber(loaded)), ui::mb::kExclamation, {});
    SetCaption(*path);
}

// Writes the text box as it stands, without regenerating. With `overwritePrompt` off, an existing
// file is replaced without asking.
void FrmMain::SaveScript() {
    ui::FileDialogOptions options;
    options.title = kSaveDialogTitle;
    options.filter = kSaveDialogFilter;
    options.defaultExtension = kScriptExtension;
    options.mustExist = false;
    options.overwritePrompt = false;
    const std::optional<std::string> path = GetHost().SaveFileDialog(options);
    if (!path)
        return;
    if (const common::Status saved = platform_.fs.WriteAll(*path, format::ScriptFileBytes(txtScript.Text()));
        !saved.ok())
        GetHost().MessageBox(SaveFailureText(saved), ui::mb::kCritical, kSaveFailureTitle);
    SetCaption(*path);
}

// Writes the same bytes that Save writes.
common::Status FrmMain::WriteTempScript() {
    return platform_.fs.WriteAll(TempScriptPath(platform_.env), format::ScriptFileBytes(txtScript.Text()));
}

common::Status FrmMain::ReadTempScript() {
    return LoadIt(TempScriptPath(platform_.env));
}

void FrmMain::OnTxtProgNameChange() {
    script_.programName = txtProgName.Text();
    ShowSample();
    ArmRegeneration();
}

void FrmMain::OnCboFontsChange() {
    script_.defaultFont = cboFonts.Text();
    ShowSample();
    ArmRegeneration();
}

// Every other value of the inverted box counts as clear, giving `useUninstaller` true.
void FrmMain::OnOptionClick() {
    script_.useUninstaller = chkDontUseUninstall.Value() != 1;
    script_.addToProgramList = chkAutoReg.Value() == 1;
    script_.archivePayload = chkArchiveEm.Value() == 1;
    script_.noMaintenanceWindow = chkNoMt.Value() == 1;
    ArmRegeneration();
}

// Regenerates at once, unlike the other fields, except while LoadIt is reading.
void FrmMain::OnTxtFolderChange() {
    script_.defaultFolder = txtFolder.Text();
    RegenerateUnlessDeferred();
}

void FrmMain::OnChkNoFChangeClick() {
    script_.lockDefaultFolder = chkNoFChange.Value() == 1;
    RegenerateUnlessDeferred();
}

// An index beyond the partner list clears its focus, so AddToListItem2 then appends at the end.
void FrmMain::OnLstFilesClick() {
    const int index = lstFiles.ListIndex();
    List1.SetListIndex(index < List1.Count() ? index : -1);
}

void FrmMain::OnTimer1Timer() {
    // Disarmed first, so each arming gives exactly one regeneration.
    Timer1.SetEnabled(false);
    Regenerate();
}

void FrmMain::ShowFileList(bool replaced) {
    const std::vector<std::string>& display = script_.files.display;
    const std::vector<std::string>& partner = script_.files.partner;
    if (replaced) {
        // One change a list: a window refills itself once, not once for each of 100,000 entries.
        lstFiles.SetItemTexts(display);
        List1.SetItemTexts(partner);
        return;
    }
    // The append path treats the controls as holding the first entries of the model. Example: with
    // 10 entries shown and 17 in the model, entries 10 to 16 are added.
    for (auto i = static_cast<std::size_t>(lstFiles.Count()); i < display.size(); ++i)
        lstFiles.AddItem(display[i]);
    for (auto i = static_cast<std::size_t>(List1.Count()); i < partner.size(); ++i)
        List1.AddItem(partner[i]);
}

} // namespace script
