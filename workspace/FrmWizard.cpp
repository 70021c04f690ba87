// workspace/FrmWizard.cpp: the script wizard's pages and what "&Готово" writes.
#include "workspace/FrmWizard.h"

#include "common/WinPath.h"
#include "platform/AppSettings.h"
#include "script/editor/FrmAddGroup.h"
#include "ui/Host.h"
#include "workspace/Pictures.h"
#include "workspace/WizardLists.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace workspace {

namespace {

// One wizard page: the title shown in lblCurrentStep and the body shown in lblStepText.
struct Page {
    std::string_view title;
    std::string_view text;
};

// The six pages, in the order ShowPage indexes them. PageIndex finds the current page by comparing
// lblCurrentStep's text with these titles, so every title must differ from the others.
constexpr Page kPages[] = {
    {"Добро пожаловать",
     "Добро пожаловать в мастер создания инсталляций Pakrona!\r\n\r\nСледуя указаниям мастера, вы сможете "
     "создать собственную инсталляцию несколькими щелчками мыши.\r\n\r\nОднако мастер выполняет лишь "
     "основную "
     "часть работы по созданию скрипта инсталляции, т.е. задает только наиболее важные настройки "
     "скрипта.\r\n\r\n\r\nЧтобы приступить к работе с мастером, нажмите кнопку Далее.\r\n\r\nЕсли вы не "
     "хотите использовать мастера, нажмите кнопку Отмена."},
    {"Шаг 1. Имя программы",
     "На данном этапе мастер создания инсталляций предлагает вам задать имя устанавливаемого "
     "приложения.\r\n\r\nИмя приложения позволит пользователю в дальнейшем однозначно идентифицировать "
     "устанавливаемое приложение.\r\n\r\nИмя приложения:\r\n\r\n\r\n\r\nПримечание: вы также можете "
     "добавить номер версии в имя приложения."},
    {"Шаг 2. Создание программных групп",
     "Мастер создания инсталляций предлагает вам создать программные группы для упорядочивания файлов на "
     "компьютере конечного пользователя.\r\n\r\nПрограммные группы показывают программе установки, какие "
     "файлы в какую папку копировать.\r\n\r\nДля создания программной группы щелкните кнопку "
     "\"Добавить\". Для удаления ненужной программной группы - кнопку \"Удалить\"."},
    {"Шаг 3. Добавление файлов",
     "Любая инсталляция содержит в себе некоторые файлы. Выберите файлы, которые необходимо включить в "
     "данную инсталляцию.\r\n\r\nКроме того, вы должны выбрать программную группу, в которую будут "
     "добавляться файлы.\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nПримечание: при выборе опции \"Главная "
     "группа\" файлы на компьютере конечного пользователя будут установлены в корень выбранной для "
     "установки папки."},
    {"Шаг 4. Установка особых опций",
     "На данном шаге можно установить дополнительные параметры для инсталляции, такие, как автоматическая "
     "регистрация программы в списке установленных программ апплета \"Установка/удаление программ\" "
     "Панели Управления Windows, архивация данных для уменьшения занимаемого дистрибутивом пространства "
     "на диске и др."},
    {"Успешное завершение работы",
     "Мастер создания инсталляций собрал все необходимые сведения для создания инсталляционного "
     "скрипта.\r\n\r\nДля изменения каких-либо настроек воспользуйтесь кнопками \"Назад\" и "
     "\"Далее\".\r\n\r\n\r\nДля создания скрипта, нажмите кнопку \"Готово\"."},
};
// This is 6, so the last index, 5, is the finish page, where "Далее" turns into "&Готово".
constexpr int kPageCount = static_cast<int>(std::size(kPages));
// The index of "Шаг 3". Each time this page is shown, RebuildTargets refills the target combo from
// the current group list.
constexpr int kFilesPage = 3;
// This must occur in kPages[0].text: ShowInitialContent inserts at the position find returns, and
// std::string::insert throws std::out_of_range for npos.
constexpr std::string_view kStartHint = "Чтобы приступить";

// Copies the items' texts in list order, so index i of the result matches item i.
std::vector<std::string> Texts(const ui::ListControl& list) {
    std::vector<std::string> texts;
    texts.reserve(list.Items().size());
    for (const ui::ListItem& item : list.Items())
        texts.push_back(item.text);
    return texts;
}

std::vector<ui::ListItem> Items(const std::vector<std::string>& texts) {
    std::vector<ui::ListItem> items;
    items.reserve(texts.size());
    for (const std::string& text : texts)
        items.push_back(ui::ListItem{text});
    return items;
}

} // namespace

// Layout comes first so the controls exist in their containers before ShowInitialContent fills
// them. The form is not visible yet, so the ShowPage(0) inside skips setting focus.
FrmWizard::FrmWizard(ui::Host& host, platform::Platform& platform)
    : ui::Form(host, "frmWizard", {0, 0, 7425, 5145}, "Мастер создания инсталляций - Pakrona"),
      platform_(platform) {
    MakeLayout();
    ShowInitialContent();
    ConnectCommands();
}

void FrmWizard::MakeLayout() {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    imgWizard.SetBuiltInPicture(pictures::kWizard);
    picArea.SetBackColor(0x00FFFFFF);
    // Every step control sits inside the white picArea, beside the picture column.
    for (ui::Control* inArea : std::initializer_list<ui::Control*>{
             &lblCurrentStep, &lblStepText, &txtWndText, &lstGroups, &cmdAddGroup, &cmdDeleteGroup, &cboLST,
             &lstFiles, &cmdAddFiles, &cmdDeleteFiles, &chkARC, &chkADD, &chkNOM})
        inArea->SetContainer(&picArea);
    ui::Font title = lblCurrentStep.GetFont();
    title.name = "Verdana";
    title.bold = true;
    lblCurrentStep.SetFont(title);
    // The labels and check boxes take the same white, so they do not show as grey patches on the
    // area.
    for (ui::Control* white :
         std::initializer_list<ui::Control*>{&lblCurrentStep, &lblStepText, &chkARC, &chkADD, &chkNOM})
        white->SetBackColor(0x00FFFFFF);
    linButtons.SetBackColor(ui::SystemColor(16));
    lstRealGroups.SetVisible(false);
    lstFileNames.SetVisible(false);
    // Lets the "Удалить" button remove several files at once.
    lstFiles.multiSelect = true;
}

void FrmWizard::ShowInitialContent() {
    lblCurrentStep.SetText(kPages[0].title);
    std::string welcome(kPages[0].text);
    // The shown welcome text differs from kPages[0].text by this blank. ShowPage(0) leaves it in
    // place because the title already matches.
    welcome.insert(welcome.find(kStartHint), " ");
    lblStepText.SetText(welcome);
    txtWndText.SetText(script::kNewProgramName);
    // The three group entries and their three nine-line blocks, in the same order, so the
    // alignment between the two lists holds from the start.
    lstGroups.SetItems(Items(wizard::InitialGroupList()));
    lstRealGroups.SetItems(Items(wizard::InitialGroupBlocks()));
    // Archiving and registration in the list of installed programs start checked; chkNOM starts
    // unchecked.
    chkARC.SetValue(1);
    chkADD.SetValue(1);
    chkNOM.SetValue(0);
    ShowPage(0);
}

void FrmWizard::ConnectCommands() {
    // Enter triggers "Далее" and Esc triggers "Отм&ена".
    cmdNext.isDefault = true;
    cmdCancel.isCancel = true;
    cmdNext.onClick = [this] { OnCmdNextClick(); };
    cmdBack.onClick = [this] { OnCmdBackClick(); };
    cmdCancel.onClick = [this] { OnCmdCancelClick(); };
    // The group dialog appends to both lstRealGroups and lstGroups, keeping block i aligned with
    // entry i.
    cmdAddGroup.onClick = [this] { script::FrmAddGroup(GetHost()).AddToWizard({lstRealGroups, lstGroups}); };
    cmdDeleteGroup.onClick = [this] { OnCmdDeleteGroupClick(); };
    cmdAddFiles.onClick = [this] { OnCmdAddFilesClick(); };
    cmdDeleteFiles.onClick = [this] { OnCmdDeleteFilesClick(); };
}

void FrmWizard::Run(script::FrmMain& document) {
    // The document is held only while the modal loop runs. finished_ is reset so a cancelled rerun
    // never reports an earlier "&Готово".
    document_ = &document;
    finished_ = false;
    ShowModal();
    document_ = nullptr;
}

// Falls back to 0 when the title matches no page.
int FrmWizard::PageIndex() const {
    for (int i = 0; i < kPageCount; ++i) {
        if (lblCurrentStep.Text() == kPages[i].title)
            return i;
    }
    return 0;
}

// Each page shows its own controls only; the welcome page's first text keeps its one blank.
void FrmWizard::ShowPage(int index) {
    // Row k lists the controls of page k; the welcome and finish pages have none.
    const std::vector<std::vector<ui::Control*>> controls = {
        {},
        {&txtWndText},
        {&lstGroups, &cmdAddGroup, &cmdDeleteGroup},
        {&cboLST, &lstFiles, &cmdAddFiles, &cmdDeleteFiles},
        {&chkARC, &chkADD, &chkNOM},
        {}};
    // Every listed control is hidden unless its row is the requested page, so leaving a page
    // always hides its controls.
    for (std::size_t page = 0; page < controls.size(); ++page) {
        for (ui::Control* control : controls[page])
            control->SetVisible(static_cast<int>(page) == index);
    }
    // Texts are rewritten only on a real page change, which keeps the welcome text's extra blank.
    if (lblCurrentStep.Text() != kPages[index].title) {
        lblCurrentStep.SetText(kPages[index].title);
        lblStepText.SetText(kPages[index].text);
    }
    // The groups may have changed on step 2, so the combo is rebuilt and its choice reset to the
    // main group.
    if (index == kFilesPage)
        RebuildTargets();
    cmdBack.SetEnabled(index > 0);
    cmdNext.SetText(index == kPageCount - 1 ? "&Готово" : "&Далее >");
    // Typing on a page goes into its box, or to the default button: never to a mnemonic of "Отм&ена".
    if (IsVisible()) {
        ui::Control* box = FirstInputBox();
        (box != nullptr ? *box : static_cast<ui::Control&>(cmdNext)).SetFocus();
    }
}

// For example, on page 4 this shows page 5 and relabels the button "&Готово"; a click on page 5
// runs Finish instead.
void FrmWizard::OnCmdNextClick() {
    const int page = PageIndex();
    if (page == kPageCount - 1) {
        Finish();
        return;
    }
    ShowPage(page + 1);
}

void FrmWizard::OnCmdBackClick() {
    const int page = PageIndex();
    if (page > 0)
        ShowPage(page - 1);
}

void FrmWizard::OnCmdCancelClick() {
    // Unload discards the wizard, unlike Finish, which only hides it.
    finished_ = false;
    Unload();
}

void FrmWizard::RebuildTargets() {
    cboLST.Clear();
    // Position 0 is always the main group, target 1.
    cboLST.AddItem("#1 Главная группа");
    // Group i is offered as "#" + (i + 2). Groups with empty text are left out of the combo, but
    // the numbering still follows their list position.
    for (int i = 0; i < lstGroups.Count(); ++i) {
        if (!lstGroups.ItemText(i).empty())
            cboLST.AddItem(wizard::FileEntry(i + 2, lstGroups.ItemText(i)));
    }
    cboLST.SetListIndex(0);
}

// The files keep their groups: the removed group's files go to the main group, later numbers follow.
void FrmWizard::OnCmdDeleteGroupClick() {
    const int index = lstGroups.ListIndex();
    // Nothing is selected, so nothing is removed.
    if (index < 0)
        return;
    for (int line = 0; line < wizard::kGroupBlockLines; ++line)
        lstRealGroups.RemoveItem(index * wizard::kGroupBlockLines);
    lstGroups.RemoveItem(index);
    // Renumbering keeps the count and order of the entries, so lstFileNames stays aligned without
    // being touched.
    const std::vector<std::string> entries = Texts(lstFiles);
    const std::vector<std::string> renumbered = wizard::RenumberAfterGroupRemoved(entries, index);
    // The list is rewritten only when some entry actually changed.
    if (renumbered != entries)
        lstFiles.SetItems(Items(renumbered));
}

void FrmWizard::OnCmdAddFilesClick() {
    ui::FileDialogOptions options;
    options.title = "Выбор файлов для добавки в список";
    options.filter = "Все файлы(*.*)|*.*";
    const std::optional<ui::FileSelection> chosen = GetHost().OpenFilesDialog(options);
    // The dialog was cancelled, so nothing is added.
    if (!chosen)
        return;
    // Combo position 0 gives target 1, position 1 gives 2, and so on. With no selection, ListIndex
    // is -1 and the target is 0, which FinishedFileList later moves to the main group.
    const int target = cboLST.ListIndex() + 1;
    // Each name goes into both lists, so entry i's full path stays at i. The visible entry shows
    // only the name.
    for (const std::string& name : chosen->names) {
        lstFiles.AddItem(wizard::FileEntry(target, name));
        lstFileNames.AddItem(common::winpath::Join(chosen->folder, name));
    }
}

void FrmWizard::OnCmdDeleteFilesClick() {
    const std::vector<int> selected = lstFiles.SelectedIndices();
    // Removing from the back of the selection means that, with indices in ascending order, no
    // removal shifts an index still waiting. The same index is removed from both lists to keep
    // them paired.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        lstFiles.RemoveItem(*it);
        lstFileNames.RemoveItem(*it);
    }
}

void FrmWizard::Finish() {
    finished_ = true;
    // Hiding rather than unloading keeps every list and option for the next Run.
    Hide();
    // Finish reached outside Run has no document, so nothing is written.
    if (document_ == nullptr)
        return;
    WriteInto(*document_);
    platform::AppSettings settings(platform_.registry, "Pakronix");
    // With the value missing, the default 1 shows the message; any other stored number suppresses
    // it.
    if (settings.GetNumber("MSGBOXPARAMS", "CREATEWIZARDTODOS", 1) == 1)
        GetHost().MessageBox("Мастер создания инсталляции завершил свою работу.\r\n\r\nТеперь необходимо "
                             "изменить (если необходимо) настройки, сохранить и откомпилировать скрипт.",
                             ui::mb::kInformation, "Pakrona");
}

// The name, the emptied file list, the flags, then the entries; the script text is rebuilt once at the end.
void FrmWizard::WriteInto(script::FrmMain& document) {
    document.txtProgName.SetText(txtWndText.Text());
    // The document's file list is emptied first, so the wizard's list replaces it instead of being
    // appended to it.
    document.ClearList(script::ListId::Files);
    document.chkAutoReg.SetValue(chkADD.Value());
    document.chkArchiveEm.SetValue(chkARC.Value());
    document.chkNoMt.SetValue(chkNOM.Value());
    // Texts are passed as copies. The group count bounds which "#n" numbers are valid and how many
    // blocks are read.
    const script::PairList files = wizard::FinishedFileList(Texts(lstFiles), Texts(lstFileNames),
                                                            Texts(lstRealGroups), lstGroups.Count());
    // display[i] and partner[i] are added as a pair, so both of the document's lists grow
    // together. DoEvents runs between items while a long list is written.
    for (std::size_t i = 0; i < files.display.size(); ++i) {
        document.AddToListItem(files.display[i]);
        document.AddToListItem2(files.partner[i]);
        GetHost().DoEvents();
    }
    document.Regenerate();
}

} // namespace workspace
