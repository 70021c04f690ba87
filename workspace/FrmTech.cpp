// workspace/FrmTech.cpp: the technical information report and its window.
#include "workspace/FrmTech.h"

#include "MakerWebPage.h"
#include "common/Cp1251.h"
#include "ui/Host.h"
#include "workspace/Pictures.h"

#include <vector>

namespace workspace {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The folder of a path without its trailing backslash; a drive root keeps it ("C:\").
std::string FolderOf(std::string_view path) {
    // For example, "C:\App\pk.exe" gives "C:\App", and "C:\pk.exe" (slash at index 2, colon at 1)
    // gives "C:\". A path with no backslash gives an empty folder.
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string_view::npos)
        return {};
    return std::string(path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash));
}

std::string NameWithoutExtension(std::string_view path) {
    // With no backslash, npos + 1 wraps to 0 and the whole path is the name. With no dot, rfind
    // gives npos and substr keeps the whole name. For example, "C:\App\pk.exe" gives "pk".
    std::string_view name = path.substr(path.find_last_of('\\') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

} // namespace

std::string TechReport(platform::Platform& platform, const ProgramInfo& program) {
    const std::string folder = FolderOf(program.path);
    // The file name always ends in ".exe", whatever extension the program path has.
    const std::string exe = NameWithoutExtension(program.path) + ".exe";
    const std::string winDir = platform.env.Get("WINDIR");
    // The backslash is added only when the folder lacks one. For example, "C:\" and "pk.exe" give
    // "C:\pk.exe", and "C:\App" and "pk.exe" give "C:\App\pk.exe".
    const std::string file = folder + (folder.ends_with('\\') ? "" : "\\") + exe;
    // When either file query fails, its report line stays empty after the '=' and the report is
    // still built.
    const common::Result<std::uint64_t> size = platform.fs.FileSize(file);
    const common::Result<platform::LocalTime> changed = platform.fs.LastWriteTime(file);
    // The PFiles line takes the first three characters of WINDIR. For example, "C:\Windows" gives
    // "C:\Program Files", and an empty WINDIR leaves just "Program Files".
    const std::vector<std::string> lines = {
        "",
        "  Pakrona 4 TECH INFO FILE",
        "",
        "  WinVer=" + platform.env.WindowsVersion(),
        "  ComSpec=" + platform.env.Get("COMSPEC"),
        "  WinDir=" + winDir,
        "  PFiles=" + winDir.substr(0, 3) + "Program Files",
        "  AppVer=" + std::to_string(kVersionMajor) + " (" + std::string(kVersionSuffix) + ")",
        "  hInstance=" + std::to_string(program.instance),
        "  AppMajor=" + std::to_string(kVersionMajor),
        "  AppMinor=" + std::to_string(kVersionMinor),
        "  AppRevision=" + std::to_string(kVersionRevision),
        "  AppPath=" + folder,
        "  AppTitle=" + std::string(kAppTitle),
        "  AppEXE=" + exe,
        "  AppThreadID=" + std::to_string(program.mainThreadId),
        "  AppFileSize=" + (size.ok() ? std::to_string(size.value()) : std::string()),
        "  AppFileDate=" + (changed.ok() ? platform.clock.DateTimeText(changed.value()) : std::string()),
        "  AppVendor=Norvik Team",
        "  AppHelpFile=pakst.chm",
        "",
        "  INFORMATION GATHERED " + platform.clock.DateTimeText(platform.clock.Now()),
    };
    std::string report;
    // CR LF goes between lines and never after the last. Because the first line is empty, the
    // report starts with CR LF.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            report += kCrLf;
        report += lines[i];
    }
    return report;
}

FrmTech::FrmTech(ui::Host& host, platform::Platform& platform, const ProgramInfo& program)
    : ui::Form(host, "frmTech", {0, 0, 6150, 5535}, "Техническая информация [Pakrona]"), platform_(platform),
      program_(program) {
    border = ui::BorderStyle::FixedDialog;
    controlBox = false;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    ui::Font header = lblHeader.GetFont();
    header.name = "Verdana";
    header.size = 9;
    header.bold = true;
    lblHeader.SetFont(header);
    imgHeader.SetBuiltInPicture(pictures::kTech);
    // Both separator lines get the same gradient, running from grey to white.
    linTop.SetGradient({0x00808080, 0x00FFFFFF});
    linBottom.SetGradient({0x00808080, 0x00FFFFFF});
    lblExplain.SetText(
        "Эта информация может оказаться полезной при диагностике и устанении неполадок в работе "
        "приложения. \r\n\r\nПослав нам письмо на адрес support@" +
        std::string(common::kMakerWebHost) +
        ", опишите проблему как можно точнее и в качестве вложения выберите сохраненный Вами "
        "текстовый файл с этой информацией. Мы гарантируем ответ на ваше письмо в течение 2 недель.");
    txtTechInfo.readOnly = true;
    cmdClose.isDefault = true;
    cmdClose.isCancel = true;
    cmdSave.onClick = [this] { SaveReport(); };
    cmdCopy.onClick = [this] { GetHost().SetClipboardText(txtTechInfo.Text()); };
    cmdClose.onClick = [this] { Unload(); };
}

void FrmTech::OnLoad() {
    // Rebuilt at each load, so the file size, the file date and the gathering time are current for
    // every showing.
    txtTechInfo.SetText(TechReport(platform_, program_));
}

bool FrmTech::OnKeyDown(int key) {
    // Other keys return false and are left to default handling.
    if (key != ui::key::kEnter)
        return false;
    // Goes through cmdClose's click, so Enter and the button close the window the same way.
    cmdClose.Click();
    return true;
}

void FrmTech::SaveReport() {
    ui::FileDialogOptions options;
    options.filter = "Tech Info Log Files (*.log)|*.log";
    options.defaultExtension = "log";
    // Because these options are off, choosing a file that already exists brings no prompt before
    // the write.
    options.mustExist = false;
    options.overwritePrompt = false;
    const std::optional<std::string> path = GetHost().SaveFileDialog(options);
    if (!path)
        return;
    // The report in the box has no trailing line break, so one CR LF is added before the text is
    // converted to Windows-1251 bytes.
    const std::string bytes = common::cp1251::FromUtf8(txtTechInfo.Text() + "\r\n");
    // A failed write reports the path and ends with no success message.
    if (!platform_.fs.WriteAll(*path, bytes).ok()) {
        GetHost().MessageBox("Не удалось сохранить данные в файл:\r\n" + *path, ui::mb::kCritical,
                             "Tech Info");
        return;
    }
    GetHost().MessageBox("Данные успешно сохранены в файл:\r\n" + *path, ui::mb::kInformation, "Tech Info");
}

} // namespace workspace
