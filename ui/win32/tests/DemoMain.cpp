// ui/win32/tests/DemoMain.cpp: ui_win32_demo.exe, one form with a control of every kind on the Win32
// host, for looking at the host under Wine and for the UI driver's own tests. lblStatus shows the
// last event, so a driver can check that its clicks and typing arrived.
#include "ui/Form.h"
#include "ui/win32/Win32Host.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// <windows.h> renames these to their W forms; here they are our Host's members.
#undef MessageBox
#undef ChooseFont
#undef ChooseColor

namespace {

// A small gradient bitmap in the temporary folder, so that the picture control has a file to show.
std::wstring WriteDemoBitmap() {
    // The bitmap goes to the temporary folder under a fixed name and is rewritten on every run.
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"pakrona_ui_demo.bmp";
    // 64 x 64 pixels at 3 bytes each: rows of 192 bytes, already a multiple of 4 so no padding is
    // needed, and 192 x 64 = 12288 bytes of pixels.
    const int width = 64, height = 64;
    const int rowBytes = width * 3;
    const std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
    // 54 bytes of headers (a 14-byte file header and a 40-byte info header) come first, so the
    // file is 54 + 12288 = 12342 bytes; the zero fill leaves compression and the other unset
    // fields at 0.
    std::vector<unsigned char> file(54 + imageBytes, 0);
    // Writes v little-endian, lowest byte first, as the bitmap format stores its numbers.
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    // Header fields by offset: total size at 2, start of pixels at 10, info header size at 14,
    // width at 18, height at 22, one plane at 26, 24 bits per pixel at 28, pixel byte count at 34.
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    // A positive height stores rows bottom-up, so y = 0 is the bottom row.
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    put32(34, imageBytes);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bytes go blue, green, red; blue runs 128 to 254 as y goes 0 to 63 and green 0 to 252
            // as x does, so no value passes 255.
            unsigned char* p = &file[54 + y * rowBytes + x * 3];
            p[0] = static_cast<unsigned char>(128 + y * 2); // blue
            p[1] = static_cast<unsigned char>(x * 4);       // green
            p[2] = 32;                                      // red
        }
    }
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return path;
}

// UTF-16 to UTF-8 in two passes: the first call only measures, the second fills a string of that
// size.
std::string Narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                        nullptr);
    return text;
}

class FrmDemo : public ui::Form {
  public:
    FrmDemo(ui::Host& host, std::string bitmapPath)
        : Form(host, "frmDemo", {0, 0, 10200, 7800}, "Pakrona UI — демонстрация"),
          bitmapPath_(std::move(bitmapPath)) {
        // The controls are members built before this body runs, so the body only sets their
        // properties and handlers.
        border = ui::BorderStyle::Fixed;
        startPosition = ui::StartPosition::CenterScreen;

        tbrMain.buttons = {{"new", "Новый скрипт", true, "Новый", ""},
                           {"open", "Открыть скрипт", true, "Открыть", ""},
                           {"build", "Создать дистрибутив", false, "Создать", ""}};
        ui::Font titleFont;
        titleFont.name = "Verdana";
        titleFont.size = 10;
        titleFont.bold = true;
        titleFont.charset = 204;
        lblTitle.SetFont(titleFont);

        // The three option buttons are moved into fraType, and optTypical starts selected.
        optTypical.SetContainer(&fraType);
        optAll.SetContainer(&fraType);
        optCustom.SetContainer(&fraType);
        optTypical.SetValue(1);

        // lstFiles allows several selected rows; lstComponents shows check boxes with its first
        // row checked.
        lstFiles.multiSelect = true;
        for (const char* name : {"setup1.00", "setup2.00", "Программа.exe", "Справка.chm"}) {
            lstFiles.AddItem(name);
        }
        lstComponents.checkBoxes = true;
        for (const char* name : {"Программа", "Справка", "Примеры"}) {
            lstComponents.AddItem(name);
        }
        lstComponents.SetChecked(0, true);
        cboKind.AddItem("Русский");
        cboKind.AddItem("English");
        cboKind.SetListIndex(0);

        picColour.SetBackColor(0x808000);
        imgLogo.stretch = true;
        proProgress.SetValue(60);
        proProgress.toolTip = "Прогресс";

        // Nodes link by parent key: an empty parent makes hkcu a root, soft hangs under hkcu and
        // firm under soft.
        tvwKeys.AddNode({"hkcu", "", "HKEY_CURRENT_USER", true});
        tvwKeys.AddNode({"soft", "hkcu", "Software", true});
        tvwKeys.AddNode({"firm", "soft", "Фирма"});
        lvwPackages.columns = {"Дистрибутив", "Архив", "Setup"};
        // One width per column, in the order of columns; SetSubItem then fills columns 1 and 2 of
        // row 0.
        lvwPackages.columnWidths = {1800, 900, 900};
        lvwPackages.AddItem("Пример.install");
        lvwPackages.SetSubItem(0, 1, "120 КБ");
        lvwPackages.SetSubItem(0, 2, "96 КБ");
        tabPages.AddItem("Общие");
        tabPages.AddItem("Файлы");
        tabPages.SetListIndex(0);
        txtPath.SetText("C:\\Program Files\\Пример");
        txtNotes.SetText("Первая строка\r\nВторая строка");
        cmdExit.isCancel = true;
        cmdHello.isDefault = true;

        // Every handler writes what happened into lblStatus, which a test driver reads back to
        // confirm its click or typing arrived.
        cmdHello.onClick = [this] {
            Status("cmdHello");
            GetHost().MessageBox("Привет, мир! Это окно сообщения.", 64, "Демо");
        };
        cmdInput.onClick = [this] {
            // answer is empty when the box is cancelled, which shows as input cancelled.
            auto answer = GetHost().InputBox("Введите имя программы:", "", txtPath.Text());
            Status(answer ? "input: " + *answer : std::string("input cancelled"));
        };
        // Both cmdExit and the exit menu unload the form; OnUnload then asks the host to quit with
        // code 0, which ends Run.
        cmdExit.onClick = [this] { Unload(); };
        chkViewFolder.onClick = [this] { Status("chkViewFolder=" + std::to_string(chkViewFolder.Value())); };
        for (ui::OptionButton* o : {&optTypical, &optAll, &optCustom}) {
            // o points at a member of this form, so it stays valid as long as the handler can run.
            o->onClick = [this, o] { Status(o->Name()); };
        }
        txtPath.onChange = [this] { Status("txtPath=" + txtPath.Text()); };
        lstFiles.onClick = [this] { Status("lstFiles@" + std::to_string(lstFiles.ListIndex())); };
        lstComponents.onItemCheck = [this](int i) {
            Status("lstComponents check " + std::to_string(i) + "=" + (lstComponents.Checked(i) ? "1" : "0"));
        };
        cboKind.onClick = [this] { Status("cboKind=" + cboKind.Text()); };
        tvwKeys.onNodeClick = [this] { Status("tvwKeys=" + tvwKeys.SelectedKey()); };
        lvwPackages.onClick = [this] { Status("lvwPackages@" + std::to_string(lvwPackages.ListIndex())); };
        tabPages.onClick = [this] { Status("tabPages@" + std::to_string(tabPages.ListIndex())); };
        tbrMain.onButtonClick = [this](const std::string& key) { Status("tbrMain " + key); };
        lblLink.onClick = [this] { Status("lblLink"); };
        // Goes through cmdHello's Click, so the menu shows the same status and message as the
        // button.
        mnuFileHello.onClick = [this] { cmdHello.Click(); };
        mnuFileExit.onClick = [this] { Unload(); };
        // ticks_ counts timer events, so the label shows how many have fired.
        timClock.onTimer = [this] { lblClock.SetText("Тик " + std::to_string(++ticks_)); };
    }

    void OnLoad() override { imgLogo.SetPicturePath(bitmapPath_); }
    void OnUnload() override { GetHost().Quit(0); }

  private:
    void Status(const std::string& text) { lblStatus.SetText(text); }

    std::string bitmapPath_;
    int ticks_ = 0;

    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    // Giving mnuFile as parent makes this an item of that menu, with Ctrl+H as its shortcut.
    ui::Menu mnuFileHello{this, "mnuFileHello", "&Привет", &mnuFile, "Ctrl+H"};
    ui::Menu mnuFileSep{this, "mnuFileSep", "-", &mnuFile};
    ui::Menu mnuFileExit{this, "mnuFileExit", "В&ыход", &mnuFile};
    ui::Toolbar tbrMain{this, "tbrMain", {0, 0, 10200, 420}};
    ui::Label lblTitle{this, "lblTitle", {120, 480, 6000, 300}, "Демонстрация всех элементов"};
    ui::Label lblLink{this, "lblLink", {6300, 480, 2400, 255}, "Сайт разработчика"};
    ui::Frame fraType{this, "fraType", {120, 840, 3000, 1320}, "Тип установки"};
    ui::OptionButton optTypical{this, "optTypical", {150, 270, 2700, 285}, "&Стандартный"};
    ui::OptionButton optAll{this, "optAll", {150, 600, 2700, 285}, "&Полный"};
    ui::OptionButton optCustom{this, "optCustom", {150, 930, 2700, 285}, "&Выборочный"};
    ui::CheckBox chkViewFolder{this, "chkViewFolder", {120, 2250, 3000, 285}, "Открыть &папку с программой"};
    ui::TextBox txtPath{this, "txtPath", {120, 2640, 3000, 315}};
    ui::TextBox txtNotes{this, "txtNotes", {120, 3060, 3000, 900}, /*multiLine=*/true};
    ui::ListBox lstFiles{this, "lstFiles", {3300, 900, 2300, 1300}};
    ui::ListBox lstComponents{this, "lstComponents", {3300, 2300, 2300, 1100}};
    ui::ComboBox cboKind{this, "cboKind", {3300, 3540, 2300, 315}};
    ui::Picture picColour{this, "picColour", {5800, 900, 1000, 1000}};
    ui::Picture imgLogo{this, "imgLogo", {6950, 900, 1000, 1000}, /*isImage=*/true};
    ui::ProgressBar proProgress{this, "proProgress", {5800, 2050, 4200, 300}};
    ui::TreeView tvwKeys{this, "tvwKeys", {5800, 2450, 4200, 1500}};
    ui::ListView lvwPackages{this, "lvwPackages", {120, 4100, 5500, 1300}};
    ui::TabStrip tabPages{this, "tabPages", {5800, 4100, 4200, 1300}};
    ui::Timer timClock{this, "timClock", 1000};
    ui::Label lblClock{this, "lblClock", {8100, 900, 1900, 255}, "Тик 0"};
    ui::Label lblStatus{this, "lblStatus", {120, 5550, 9800, 255}, "Готово"};
    ui::Button cmdHello{this, "cmdHello", {120, 6000, 1800, 420}, "&Сообщение"};
    ui::Button cmdInput{this, "cmdInput", {2040, 6000, 1800, 420}, "&Ввод..."};
    ui::Button cmdExit{this, "cmdExit", {8200, 6000, 1800, 420}, "В&ыход"};
};

/// The MDI layout of the authoring tool: a frame with a menu and a toolbar, documents inside.
class FrmFrame : public ui::Form {
  public:
    // An MDI frame of documents; the toolbar button and the new-document menu item both open
    // another one.
    explicit FrmFrame(ui::Host& host) : Form(host, "frmFrame", {0, 0, 9000, 6600}, "Pakrona — документы") {
        isMdiFrame = true;
        startPosition = ui::StartPosition::CenterScreen;
        tbrMain.buttons = {{"new", "Новый документ", true, "Новый", ""}};
        // The button key is ignored: any toolbar button opens a document.
        tbrMain.onButtonClick = [this](const std::string&) { NewDocument(); };
        mnuFileNew.onClick = [this] { NewDocument(); };
        mnuFileExit.onClick = [this] { Unload(); };
    }
    void OnLoad() override {
        NewDocument();
        NewDocument();
    }
    // Every document is unloaded before the host is asked to quit.
    void OnUnload() override {
        for (auto& document : documents_) {
            document->Unload();
        }
        GetHost().Quit(0);
    }

  private:
    class FrmDocument : public ui::Form {
      public:
        // number gives each document its own form name and moves both first coordinates by 300 per
        // step, so document 1 starts at 300, 300 and document 2 at 600, 600.
        FrmDocument(ui::Host& host, int number)
            : Form(host, "frmDocument" + std::to_string(number), {300 * number, 300 * number, 5000, 3000},
                   "Скрипт " + std::to_string(number)) {
            mdiChild = true;
            txtScript.SetText("[Options]\r\nProgName=Пример " + std::to_string(number));
        }

      private:
        ui::TextBox txtScript{this, "txtScript", {60, 60, 4700, 2300}, /*multiLine=*/true};
    };

    // Numbers follow the count: the first is 1, the next 2; documents_ never shrinks, so numbers
    // are not reused.
    void NewDocument() {
        documents_.push_back(
            std::make_unique<FrmDocument>(GetHost(), static_cast<int>(documents_.size()) + 1));
        documents_.back()->Show();
    }

    std::vector<std::unique_ptr<FrmDocument>> documents_;
    ui::Menu mnuFile{this, "mnuFile", "&Файл"};
    ui::Menu mnuFileNew{this, "mnuFileNew", "&Новый", &mnuFile, "Ctrl+N"};
    ui::Menu mnuFileExit{this, "mnuFileExit", "В&ыход", &mnuFile};
    ui::Toolbar tbrMain{this, "tbrMain", {0, 0, 9000, 420}};
};

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    // The host is made first, so any form made after it is destroyed before the host's destructor
    // runs.
    ui::win32::Win32Host host;
    host.SetTitle("Pakrona 4.0");
    // /mdi anywhere on the command line picks the MDI layout instead of the single demo form.
    if (std::wstring(commandLine).find(L"/mdi") != std::wstring::npos) {
        FrmFrame frame(host);
        frame.Show();
        return host.Run();
    }
    // The bitmap is written first and its path handed to the form as UTF-8.
    FrmDemo form(host, Narrow(WriteDemoBitmap()));
    form.Show();
    return host.Run();
}
