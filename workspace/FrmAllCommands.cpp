// workspace/FrmAllCommands.cpp: the frame.
#include "workspace/FrmAllCommands.h"

#include "MakerWebPage.h"
#include "builder/ToolFolder.h"
#include "builder/settings/FrmBackground.h"
#include "builder/settings/FrmDialog.h"
#include "builder/settings/FrmShortCutSettings.h"
#include "common/package/PackageFolder.h"
#include "script/editor/ScriptFileMessages.h"
#include "ui/Host.h"
#include "workspace/FileTypes.h"
#include "workspace/FrmInstallBrowser.h"
#include "workspace/FrmMyBox.h"
#include "workspace/FrmNewDistributionUnit.h"
#include "workspace/FrmOptions.h"
#include "workspace/FrmSignPassword.h"
#include "workspace/FrmTech.h"
#include "workspace/FrmWizard.h"
#include "workspace/Pictures.h"
#include "workspace/SigningSettings.h"
#include "workspace/StartCommandLine.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <set>
#include <utility>

namespace workspace {

namespace {

// Sections for the frame's place and the toolbar flag. RestorePlace reads and SavePlace writes the
// same numbered keys: width, height, top, left.
constexpr std::string_view kPlaceSection = "000001";
constexpr std::string_view kToolbarSection = "000002";
constexpr int kDefaultWidth = 10185;
constexpr int kDefaultHeight = 7200; // holds a document window whole under the toolbar
// Taken off the screen height when Layout turns a maximised frame into a normal one.
constexpr int kMaximisedHeightAllowance = 480;
// Heights Layout subtracts from the frame to size the start page; the allowance is larger when the
// toolbar takes room at the top.
constexpr int kStartPageAllowanceWithToolbar = 1115;
constexpr int kStartPageAllowanceWithoutToolbar = 800;
constexpr int kFrameChrome = 180; // the frame's borders: the start page fills what lies between them
constexpr std::uint32_t kTitleBlue = 0x00A04000;

// The cast to unsigned char keeps bytes above 127 out of the negative range, where std::tolower is
// undefined.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// True for an empty string or one made only of spaces; a tab counts as text.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

// Pairs each script window with the build that works on it. build is constructed from window, so
// window must stay declared first, because members initialise in declaration order.
struct FrmAllCommands::Document {
    Document(ui::Host& host, platform::Platform& platform, builder::FrmCompile& compile,
             std::string toolFolder)
        : window(host, platform), build(window, compile, platform, std::move(toolFolder)) {}
    script::FrmMain window;
    builder::PackageBuild build;
};

FrmAllCommands::FrmAllCommands(ui::Host& host, platform::Platform& platform, ProgramInfo program)
    : ui::Form(host, "frmAllCommands", {0, 0, kDefaultWidth, kDefaultHeight}, kAppTitle), platform_(platform),
      program_(std::move(program)), toolFolder_(builder::ToolFolder(platform.env)),
      settings_(platform.registry, "Pakronix"), frmSplash_(host, platform), frmCompile_(host, platform),
      frmCustomWarning_(host, platform.fs, frmCompile_),
      searchDialogs_(host, platform.env, [this] { return active_; }) {
    // The constructor only builds controls and wires callbacks; settings, fonts and documents are
    // loaded in OnLoad.
    isMdiFrame = true;
    cboFonts.SetVisible(false);
    MakeToolbar();
    MakeStartPage();
    ConnectMenus();
    frmCompile_.onShowAbout = [this] { ShowAbout(); };
    // After the compile window hides, focus goes back to the active script window, if there is
    // one.
    frmCompile_.onHidden = [this] {
        if (active_ != nullptr)
            active_->SetFocus();
    };
    frmSplash_.onTechInfo = [this] {
        FrmTech tech(GetHost(), platform_, program_);
        tech.ShowModal();
        tech.Unload();
    };
    // The custom-warning dialog takes its package folder from the active script window, or an
    // empty string when none is open.
    frmCustomWarning_.packageFolder = [this] {
        return active_ != nullptr ? PackageFolderOf(*active_) : std::string();
    };
    // The saved warning is kept and pushed to every open document's build. ConnectDocument gives
    // it to documents opened later.
    frmCustomWarning_.onSaved = [this](const common::package::CustomWarning& warning) {
        customWarning_ = warning;
        for (auto& document : documents_)
            document->build.SetCustomWarning(customWarning_);
    };
}

FrmAllCommands::~FrmAllCommands() = default;

void FrmAllCommands::MakeToolbar() {
    // Each "-" entry is a separator. The other keys are the strings OnToolbarButton dispatches on.
    tbStandard.buttons = {{"new", "Создать скрипт", true, "", pictures::kNew},
                          {"open", "Открыть скрипт", true, "", pictures::kOpen},
                          {"save", "Сохранить скрипт", true, "", pictures::kSave},
                          {"-", "", true, "", ""},
                          {"build", "Создать дистрибутив", true, "", pictures::kBuild},
                          {"buildone", "Создать установку в одном файле", true, "", pictures::kBuildOne},
                          {"browse", "Просмотр дистрибутивов", true, "", pictures::kBrowse},
                          {"-", "", true, "", ""},
                          {"run", "Запустить установку", true, "", pictures::kRun},
                          {"-", "", true, "", ""},
                          {"about", "О программе", true, "", pictures::kAbout},
                          {"help", "Справка", true, "", pictures::kHelp},
                          {"-", "", true, "", ""},
                          {"exit", "Выход из Pakrona", true, "", pictures::kExit}};
    tbStandard.onButtonClick = [this](const std::string& key) { OnToolbarButton(key); };
    UpdateToolbar();
}

void FrmAllCommands::MakeStartPage() {
    picStart.alignTop = true;
    picStart.SetBackColor(0x00FFFFFF);
    picTitle.SetBackColor(kTitleBlue);
    // Moving these controls into picStart lets ShowStartPage hide or show the whole start page by
    // toggling one control.
    for (ui::Control* on : std::initializer_list<ui::Control*>{
             &picTitle, &lblWelcome, &imgLink0, &lblLink0, &imgLink1, &lblLink1, &imgLink2, &lblLink2,
             &imgLink3, &lblLink3, &imgLink4, &lblLink4, &imgLink5, &lblLink5, &imgBig})
        on->SetContainer(&picStart);
    imgTitle.SetContainer(&picTitle);
    lblTitle.SetContainer(&picTitle);
    imgTitle.SetBuiltInPicture(pictures::kTitle);
    lblTitle.transparent = true;
    ui::Font title = lblTitle.GetFont();
    title.name = "Verdana";
    title.bold = true;
    lblTitle.SetFont(title);
    lblTitle.SetForeColor(0x00FFFFFF);
    lblWelcome.SetBackColor(0x00FFFFFF);
    lblWelcome.SetText(
        "Добро пожаловать в программу Pakrona, специалиста по быстрому, удобному и гибкому созданию "
        "инсталляционных программ! C Pakrona вы сможете создавать инсталляции различной степени "
        "сложности. Также можно воспользоваться мастером создания инсталляции для большей "
        "эффективности.\r\n\r\nВыберите возможность:");
    imgBig.SetBuiltInPicture(pictures::kStart);

    struct Link {
        ui::Label& label;
        ui::Picture& icon;
        const char* picture;
        std::string_view tip;
        std::function<void()> action;
    };
    // Each link pairs a label and its icon under one tooltip; only the label receives the click
    // action.
    const Link links[] = {
        {lblLink0, imgLink0, pictures::kLinkNew, "Создать пустой инсталляционный скрипт",
         [this] { LoadNewDoc(); }},
        {lblLink1, imgLink1, pictures::kLinkWizard,
         "Создать скрипт с использованием удобного мастера (для новичков)",
         [this] { ShowWizard(LoadNewDoc()); }},
        {lblLink2, imgLink2, pictures::kLinkOpen, "Открыть сохраненный скрипт и продолжить работу",
         [this] { OpenInNewDocument(); }},
        {lblLink3, imgLink3, pictures::kLinkBrowse, "Просмотреть созданные инсталляции и их параметры",
         [this] { ShowBrowser(false); }},
        {lblLink4, imgLink4, pictures::kLinkAbout, "Получить информацию о версии программы и Windows",
         [this] { ShowAbout(); }},
        {lblLink5, imgLink5, pictures::kLinkHelp, "Открыть справку", [this] { ShowHelp(); }},
    };
    // One font, copied from the first label, is applied to all six labels.
    ui::Font link = lblLink0.GetFont();
    link.name = "Verdana";
    link.underline = true;
    for (const Link& l : links) {
        l.label.SetFont(link);
        l.label.SetForeColor(0x00FF0000);
        l.label.SetBackColor(0x00FFFFFF);
        l.label.toolTip = l.tip;
        l.icon.toolTip = l.tip;
        l.icon.SetBuiltInPicture(l.picture);
        l.label.onMouseUp = l.action;
    }
}

// These are the frame's own menus; ConnectDocument wires the same items in each script window's
// menus.
void FrmAllCommands::ConnectMenus() {
    mnuFileNew.onClick = [this] { ShowNewScriptDialog(true); };
    mnuFileNewUnit.onClick = [this] { ShowNewScriptDialog(false); };
    mnuFileOpen.onClick = [this] { OpenInNewDocument(); };
    mnuFileExit.onClick = [this] { LeaveProgram(); };
    mnuViewToolbar.onClick = [this] { SetToolbarShown(!tbStandard.Visible()); };
    mnuViewOptions.onClick = [this] { ShowOptions(); };
    mnuHelpContents.onClick = [this] { ShowHelp(); };
    mnuHelpAbout.onClick = [this] { ShowAbout(); };
    mnuHelpSite.onClick = [this] { (void)platform_.shell.Open(common::kMakerWebPage); };
}

// ---- Start-up ----

void FrmAllCommands::OnLoad() {
    KeepToolFolderCurrent();
    frmSplash_.ShowSplash();
    openWindows_ = 0;
    // False means the program is not closing; DocumentClosed and OnUnload read and set this flag.
    APPCOMPAT = false;
    FillScreenFonts();
    RegisterScriptFileTypes(platform_, settings_, program_.path);
    // The stored value defaults to 1. With 1 the frame shows with its start page, with 2 help
    // opens, and any other value skips the start page.
    LoadTemp = settings_.GetNumber("STARTUPPARAMS", "#Val550", 1);
    if (LoadTemp == 1) {
        ShowStartPage(true);
        Show();
        frmSplash_.Hide();
    } else if (LoadTemp == 2) {
        ShowHelp();
    }
    RestorePlace();
    const std::string commandLine = platform_.env.CommandLine();
    // With a command line, or when LoadTemp is not 1, the start page is hidden and an empty
    // document opened. For example, LoadTemp 2 with no command line gives help plus an empty
    // document, while LoadTemp 1 with none shows only the start page.
    if (!commandLine.empty() || LoadTemp != 1) {
        ShowStartPage(false);
        LoadNewDoc();
    }
    if (!commandLine.empty())
        HandleCommandLine(commandLine);
    // Layout runs after RestorePlace so it uses the restored bounds; it does nothing unless
    // LoadTemp is 1.
    Layout();
}

// Font names that differ only in case are added once, keeping the first spelling. DoEvents after
// each font lets the host handle pending events during a long list.
void FrmAllCommands::FillScreenFonts() {
    std::set<std::string> seen;
    for (const std::string& font : GetHost().ScreenFonts()) {
        if (seen.insert(Lowered(font)).second)
            cboFonts.AddItem(font);
        GetHost().DoEvents();
    }
}

void FrmAllCommands::RestorePlace() {
    const auto [screenWidth, screenHeight] = GetHost().ScreenSize();
    const int width = settings_.GetNumber(kPlaceSection, "000001", kDefaultWidth);
    const int height = settings_.GetNumber(kPlaceSection, "000002", kDefaultHeight);
    // Without stored values the frame is centred, for example top = screenHeight / 2 - height / 2,
    // using the stored or default height.
    const int top = settings_.GetNumber(kPlaceSection, "000003", screenHeight / 2 - height / 2);
    const int left = settings_.GetNumber(kPlaceSection, "000004", screenWidth / 2 - width / 2);
    SetBounds({left, top, width, height});
    SetToolbarShown(settings_.GetFlag(kToolbarSection, "000001", true));
}

void FrmAllCommands::SavePlace() {
    const ui::Rect& place = Bounds();
    settings_.SetText(kPlaceSection, "000001", std::to_string(place.width));
    settings_.SetText(kPlaceSection, "000002", std::to_string(place.height));
    settings_.SetText(kPlaceSection, "000003", std::to_string(place.top));
    settings_.SetText(kPlaceSection, "000004", std::to_string(place.left));
    // The flag is stored as the text "True" or "False".
    settings_.SetText(kToolbarSection, "000001", tbStandard.Visible() ? "True" : "False");
}

void FrmAllCommands::HandleCommandLine(const std::string& commandLine) {
    // Works only when a document exists; OnLoad opens one just before calling this.
    if (active_ == nullptr)
        return;
    // The script path is taken from the command line by ScriptPathOf, while the caption shows the
    // raw line.
    const common::Status read = active_->LoadIt(ScriptPathOf(commandLine));
    active_->SetCaption(commandLine);
    // On a failed load the window stays open and a message shows the failure text for the error
    // number.
    if (!read.ok())
        GetHost().MessageBox(script::OpenFailureText(script::ErrorNumber(read)), ui::mb::kExclamation,
                             kAppTitle);
}

// ---- Document windows ----

common::Result<std::optional<platform::SigningKey>> FrmAllCommands::AskSigningKey() {
    // With no stored signing choice, the result is an ok empty optional, so the build goes
    // unsigned. A password dialog closed without a password becomes a Cancelled error instead.
    const std::optional<signing::Choice> choice = signing::ReadChoice(settings_);
    if (!choice)
        return std::optional<platform::SigningKey>();
    FrmSignPassword box(GetHost());
    std::optional<std::string> password = box.Ask(choice->certificate);
    if (!password)
        return common::Status::Error(common::ErrorCode::Cancelled, "пароль сертификата не введен");
    return std::optional<platform::SigningKey>(
        platform::SigningKey{choice->certificate, std::move(*password), choice->timeStampUrl});
}

script::FrmMain& FrmAllCommands::LoadNewDoc() {
    // Documents moved to closed_ while their windows were inside Unload are destroyed here, once
    // that Unload has returned.
    closed_.clear();
    // The counter only grows, so caption numbers stay distinct after windows close: after
    // documents 1 and 2, closing 2 and opening another gives 3.
    ++documentCounter_;
    documents_.push_back(std::make_unique<Document>(GetHost(), platform_, frmCompile_, toolFolder_));
    Document& document = *documents_.back();
    // Signing is attached only when signer_ is set; the key is asked for through AskSigningKey
    // each time the build needs it.
    if (signer_ != nullptr)
        document.build.SetSigning(*signer_, [this] { return AskSigningKey(); });
    document.window.SetCaption("Скрипт" + std::to_string(documentCounter_));
    ConnectDocument(document);
    active_ = &document.window;
    Show();
    document.window.Show();
    frmSplash_.Hide();
    ShowStartPage(false);
    // openWindows_ counts open script windows, and DocumentClosed decrements it.
    ++openWindows_;
    UpdateToolbar();
    return document.window;
}

void FrmAllCommands::ConnectDocument(Document& document) {
    script::FrmMain& window = document.window;
    document.build.SetCustomWarning(customWarning_);
    window.askText = [this](std::string_view prompt, std::string_view initial) {
        return FrmMyBox(GetHost()).Ask(prompt, initial);
    };
    // The window's own handlers are read before being replaced, so each wrapper places the compile
    // window and then runs the original. Read after the assignment, a handler would call its own
    // wrapper without end.
    const std::function<void()> build = window.onBuild;
    window.onBuild = [this, build] {
        PlaceCompileWindow();
        build();
    };
    const std::function<void()> view = window.onViewResults;
    const std::function<void()> buildSingle = window.onBuildSingleFile;
    window.onBuildSingleFile = [this, buildSingle] {
        PlaceCompileWindow();
        buildSingle();
    };
    window.onViewResults = [this, view] {
        PlaceCompileWindow();
        view();
    };
    searchDialogs_.Connect(window);
    window.imgLogo.SetBuiltInPicture(pictures::kLogo);
    // &window points into the Document held by unique_ptr, so it stays valid while the document
    // sits in documents_ or closed_.
    window.onClosed = [this, &window] { DocumentClosed(window); };
    window.onWorkEnded = [this] { LeaveAfterWork(); };
    window.onActivated = [this, &window] {
        active_ = &window;
        UpdateToolbar();
    };
    window.mnuFileNew.onClick = [this] { LoadNewDoc(); };
    // In a script window this item opens the new-script dialog modally, while the frame's
    // mnuFileNewUnit opens it modelessly.
    window.mnuFileNewUnit.onClick = [this] { ShowNewScriptDialog(true); };
    window.mnuViewToolbar.onClick = [this] { SetToolbarShown(!tbStandard.Visible()); };
    window.mnuViewOptions.onClick = [this] { ShowOptions(); };
    window.mnuHelpContents.onClick = [this] { ShowHelp(); };
    window.mnuQuickHelp.onClick = [this] { ShowHelp(); };
    window.mnuHelpAbout.onClick = [this] { ShowAbout(); };
    window.cmdBackground.onClick = [this, &window] {
        builder::FrmBackground settings(GetHost(), window);
        OpenSettingsWindow(settings, window);
    };
    window.cmdDialogs.onClick = [this, &window] {
        builder::FrmDialog settings(GetHost(), window);
        OpenSettingsWindow(settings, window);
    };
    window.cmdShortcuts.onClick = [this, &window] {
        builder::FrmShortCutSettings settings(GetHost(), platform_.fs, window);
        OpenSettingsWindow(settings, window);
    };
    // active_ is set first because the dialog's packageFolder callback reads it.
    window.cmdCustomWarning.onClick = [this, &window] {
        active_ = &window;
        frmCustomWarning_.ShowModal();
    };
}

// Each showing is a new window over the script as it stands; the script text follows what it changed.
void FrmAllCommands::OpenSettingsWindow(ui::Form& window, script::FrmMain& document) {
    // Makes this document the target of anything that reads active_ while the settings window is
    // open.
    active_ = &document;
    window.ShowModal();
    window.Unload();
    document.Regenerate();
}

// Returns nullptr for a window not in documents_, such as one already closed.
builder::PackageBuild* FrmAllCommands::BuildOf(const script::FrmMain& window) const {
    for (const auto& document : documents_) {
        if (&document->window == &window)
            return &document->build;
    }
    return nullptr;
}

void FrmAllCommands::DocumentClosed(script::FrmMain& window) {
    // APPCOMPAT and isAppClosing are forced true only while the compile window unloads, then
    // restored. Whether the program is closing stays as it was and is kept in programCloses.
    const bool programCloses = APPCOMPAT;
    APPCOMPAT = true;
    frmCompile_.isAppClosing = true;
    frmCompile_.Unload();
    frmCompile_.isAppClosing = programCloses;
    APPCOMPAT = programCloses;
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const auto& document) { return &document->window == &window; });
    if (it == documents_.end())
        return;
    // The document stays alive in closed_ until the next LoadNewDoc clears it.
    closed_.push_back(std::move(*it)); // the window is still inside its own Unload
    documents_.erase(it);
    --openWindows_;
    // The most recently opened remaining document becomes active, not necessarily the one used
    // last.
    active_ = documents_.empty() ? nullptr : &documents_.back()->window;
    // The start page returns only after the last document closes, while the start page is in use
    // and the program is not closing.
    if (openWindows_ == 0 && LoadTemp == 1 && !programCloses) {
        ShowStartPage(true);
        Layout();
    }
    UpdateToolbar();
}

void FrmAllCommands::OpenInNewDocument() {
    LoadNewDoc().LoadScript();
}

// ---- Commands ----

void FrmAllCommands::OnToolbarButton(const std::string& key) {
    // The keys come from MakeToolbar; an unknown key does nothing.
    if (key == "new") {
        LoadNewDoc();
    } else if (key == "open") {
        OpenInNewDocument();
    } else if (key == "save") {
        if (active_ != nullptr)
            active_->SaveScript();
    } else if (key == "build") {
        if (active_ != nullptr)
            active_->cmdBuild.Click();
    } else if (key == "buildone") {
        if (active_ != nullptr)
            active_->mnuFileBuildSingle.Click();
    } else if (key == "browse") {
        // The toolbar opens the browser modally, while the start-page link opens it modelessly.
        ShowBrowser(true);
    } else if (key == "run") {
        RunPackage();
    } else if (key == "about") {
        ShowAbout();
    } else if (key == "help") {
        ShowHelp();
    } else if (key == "exit") {
        LeaveProgram();
    }
}

void FrmAllCommands::ShowWizard(script::FrmMain& document) {
    // The wizard is created on demand. It is kept only after a finished run; otherwise it is
    // reset, and the next call creates a new one.
    if (!wizard_)
        wizard_ = std::make_unique<FrmWizard>(GetHost(), platform_);
    wizard_->Run(document);
    if (!wizard_->Finished())
        wizard_.reset();
}

// A browser already open is closed, so that each showing lists the packages as they are now.
void FrmAllCommands::ShowBrowser(bool modal) {
    if (!browser_) {
        browser_ = std::make_unique<FrmInstallBrowser>(GetHost(), platform_);
        browser_->onHelp = [this] { ShowHelp(); };
    }
    browser_->Unload();
    if (modal)
        browser_->ShowModal();
    else
        browser_->Show();
}

void FrmAllCommands::ShowNewScriptDialog(bool modal) {
    if (!newScriptDialog_) {
        newScriptDialog_ = std::make_unique<FrmNewDistributionUnit>(GetHost());
        newScriptDialog_->loadNewDoc = [this]() -> script::FrmMain& { return LoadNewDoc(); };
        newScriptDialog_->showWizard = [this](script::FrmMain& document) { ShowWizard(document); };
    }
    // Unloading before each showing gives a fresh form every time, as with the browser.
    newScriptDialog_->Unload();
    if (modal)
        newScriptDialog_->ShowModal();
    else
        newScriptDialog_->Show();
}

void FrmAllCommands::UpdateToolbar() {
    const bool hasDocument = active_ != nullptr;
    // Buttons that need a document are enabled only while one is active; browse is always enabled.
    for (std::string_view key : {"save", "build", "buildone", "run"})
        tbStandard.SetButtonEnabled(key, hasDocument);
    tbStandard.SetButtonEnabled("browse", true);
}

void FrmAllCommands::ShowHelp() {
    // The current directory is reset to the tool folder, which also holds the help file.
    KeepToolFolderCurrent();
    (void)platform_.shell.Open(toolFolder_ + "\\pakst.chm");
}

void FrmAllCommands::ShowOptions() {
    FrmOptions options(GetHost(), platform_, lastFont_);
    options.ShowModal();
    options.Unload();
}

void FrmAllCommands::ShowAbout() {
    frmSplash_.ShowAbout();
}

std::string FrmAllCommands::PackageFolderOf(const script::FrmMain& window) const {
    // A blank output box, such as "   ", counts as no output folder and is passed to PackageFolder
    // as an empty string.
    const std::string& output = window.txtNSOutput.Text();
    return common::package::PackageFolder(IsBlank(output) ? std::string() : output,
                                          window.txtProgName.Text());
}

void FrmAllCommands::RunPackage() {
    if (active_ == nullptr)
        return;
    const std::string folder = PackageFolderOf(*active_);
    (void)platform_.fs.SetCurrentDirectory(folder);
    // Through the shell: Setup asks for administrator rights, which CreateProcess cannot grant.
    auto setup = platform_.processes.StartThroughShell(folder + "\\Setup.exe", "", folder,
                                                       platform::WindowMode::Normal);
    // A declined consent prompt is the user's own choice, not a broken package.
    if (!setup.ok() && setup.status().code() != common::ErrorCode::Cancelled)
        GetHost().MessageBox(
            "Невозможно запустить программу установки.\r\nПопробуйте перекомпилировать дистрибутив.",
            ui::mb::kExclamation, kAppTitle);
    // The current directory goes back to the tool folder after Setup was switched to the package
    // folder.
    KeepToolFolderCurrent();
}

void FrmAllCommands::LeaveProgram() {
    Unload();
}

// A build or import still running is stopped first; the program leaves when the last one has ended, so
// that no work goes on without its windows.
bool FrmAllCommands::OnQueryUnload() {
    // Any running work is asked to stop, and the unload is refused while work runs.
    // leaveAfterWork_ lets LeaveAfterWork retry the exit when windows report their work ended.
    bool working = false;
    for (const auto& document : documents_) {
        if (document->window.IsWorking()) {
            document->window.StopWork();
            working = true;
        }
    }
    leaveAfterWork_ = working;
    return !working;
}

void FrmAllCommands::LeaveAfterWork() {
    // Called from every window's onWorkEnded. It leaves only after a refused unload, and only once
    // no window still works.
    if (!leaveAfterWork_)
        return;
    for (const auto& document : documents_) {
        if (document->window.IsWorking())
            return;
    }
    leaveAfterWork_ = false;
    LeaveProgram();
}

void FrmAllCommands::OnUnload() {
    // Marks the program as closing, so DocumentClosed does not bring the start page back while
    // windows unload.
    APPCOMPAT = true;
    SavePlace();
    frmCompile_.isAppClosing = true;
    frmCompile_.Unload();
    // Each window's Unload normally calls DocumentClosed, which shrinks documents_. The size check
    // removes a window that did not, so the loop always ends.
    while (!documents_.empty()) {
        const std::size_t before = documents_.size();
        documents_.back()->window.Unload();
        if (documents_.size() == before) { // a window that did not report its closing
            closed_.push_back(std::move(documents_.back()));
            documents_.pop_back();
        }
    }
    // These windows are created on demand, so the ones never made are null and skipped.
    for (ui::Form* window :
         std::initializer_list<ui::Form*>{wizard_.get(), browser_.get(), newScriptDialog_.get()}) {
        if (window != nullptr)
            window->Unload();
    }
    frmSplash_.Unload();
    GetHost().Quit(0);
}

void FrmAllCommands::OnEndSession() {
    // Only the place and toolbar flag are saved when the session ends.
    SavePlace();
}

void FrmAllCommands::SetToolbarShown(bool shown) {
    // The toolbar's visibility is mirrored in the View check mark of the frame and of every
    // document; Layout then resizes the start page.
    tbStandard.SetVisible(shown);
    mnuViewToolbar.SetChecked(shown);
    for (auto& document : documents_)
        document->window.mnuViewToolbar.SetChecked(shown);
    Layout();
}

// ---- Layout ----

void FrmAllCommands::ShowStartPage(bool shown) {
    picStart.SetVisible(shown);
}

void FrmAllCommands::OnResize() {
    Layout();
}

void FrmAllCommands::Layout() {
    if (LoadTemp != 1)
        return;
    // A maximised frame is made normal and sized to the full screen width and the screen height
    // less 480.
    if (State() == ui::WindowState::Maximized) {
        const auto [screenWidth, screenHeight] = GetHost().ScreenSize();
        SetState(ui::WindowState::Normal);
        SetBounds({0, 0, screenWidth, screenHeight - kMaximisedHeightAllowance});
    }
    const ui::Rect& frame = Bounds();
    const int toolbarHeight = tbStandard.Visible() ? tbStandard.Bounds().height : 0;
    // For example, a 10185 by 7200 frame with the toolbar shown gives a start page 10185 - 180 =
    // 10005 wide and 7200 - 1115 = 6085 high, below the toolbar.
    const int height = std::max(0, frame.height - (tbStandard.Visible() ? kStartPageAllowanceWithToolbar
                                                                        : kStartPageAllowanceWithoutToolbar));
    const int width = std::max(0, frame.width - kFrameChrome);
    picStart.SetBounds({0, toolbarHeight, width, height});
    ui::Rect text = lblWelcome.Bounds();
    text.width = std::max(0, width - 350);
    lblWelcome.SetBounds(text);
    ui::Rect title = picTitle.Bounds();
    title.width = width;
    picTitle.SetBounds(title);
    ui::Rect picture = imgBig.Bounds();
    // The big picture is anchored 200 above the page's bottom and 250 in from its right edge.
    picture.top = height - 200 - picture.height;
    picture.left = width - 250 - picture.width;
    imgBig.SetBounds(picture);
}

void FrmAllCommands::PlaceCompileWindow() {
    // A compile window that is already loaded keeps its place.
    if (frmCompile_.IsLoaded())
        return;
    // The height comes from the active document, or else stays the compile window's own. The width
    // is the frame's less 200, never below 0.
    const int height = active_ != nullptr ? active_->Bounds().height : frmCompile_.Bounds().height;
    frmCompile_.SetBounds({0, 0, std::max(0, Bounds().width - 200), height});
}

// Help, Setup and other steps change or use the current directory, so it is set back to the tool
// folder; the result is ignored.
void FrmAllCommands::KeepToolFolderCurrent() {
    (void)platform_.fs.SetCurrentDirectory(toolFolder_);
}

} // namespace workspace
