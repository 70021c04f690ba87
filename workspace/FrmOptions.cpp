// workspace/FrmOptions.cpp: the options dialog.
#include "workspace/FrmOptions.h"

#include "workspace/Pictures.h"
#include "workspace/SigningSettings.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

namespace workspace {

namespace {

// The section holding the splash check box and the four script-font values. FrmSplash reads the
// splash value under the same literals "000003"/"000001", so the two places must change together.
// Inside this section, "000003" is also the key of the font size.
constexpr std::string_view kLookSection = "000003";
constexpr std::string_view kMessageSection = "MSGBOXPARAMS";
constexpr std::string_view kStartSection = "STARTUPPARAMS";
// The start action is stored as the text "0", "1" or "2" under this key of kStartSection.
constexpr std::string_view kStartKey = "#Val550";

} // namespace

// settings_ is opened on the platform registry under "Pakronix", the same name FrmSplash reads.
// lastFont_ refers to the frame's optional, so that optional must outlive the dialog.
FrmOptions::FrmOptions(ui::Host& host, platform::Platform& platform, std::optional<ui::FontChoice>& lastFont)
    : ui::Form(host, "frmOptions", {0, 0, 8295, 6900}, "Настройки Pakrona"), platform_(platform),
      settings_(platform.registry, "Pakronix"), lastFont_(lastFont) {
    border = ui::BorderStyle::FixedDialog;
    showInTaskbar = false;
    startPosition = ui::StartPosition::CenterOwner;
    // Moves these controls into fraLook. Their small rectangles, such as imgLook's (75, 0), place
    // them inside that frame and not on the form.
    for (ui::Control* on :
         std::initializer_list<ui::Control*>{&imgLook, &chkShowSplash, &lblFont, &lblTest, &cmdFont,
                                             &lblStart, &optCreateScript, &optStartPage, &optShowHelp})
        on->SetContainer(&fraLook);
    for (ui::Control* on :
         std::initializer_list<ui::Control*>{&imgWarnings, &lblInform, &chkWarnOnREGDeletion, &chkWARNOnFILE,
                                             &chkWARNOnSystem, &chkWARNOnFont, &chkWARNOnWizard})
        on->SetContainer(&fraWarn);
    for (ui::Control* on :
         std::initializer_list<ui::Control*>{&imgSign, &chkSign, &lblCertificate, &txtCertificate,
                                             &cmdCertificate, &lblTimeStamp, &txtTimeStamp})
        on->SetContainer(&fraSign);
    // One bold Verdana copy of lblTop's font is given to the heading and to all three frame
    // captions.
    ui::Font bold = lblTop.GetFont();
    bold.name = "Verdana";
    bold.bold = true;
    lblTop.SetFont(bold);
    fraLook.SetFont(bold);
    fraWarn.SetFont(bold);
    fraSign.SetFont(bold);
    imgIcon.SetBuiltInPicture(pictures::kOptions);
    imgLook.SetBuiltInPicture(pictures::kLook);
    imgWarnings.SetBuiltInPicture(pictures::kWarnings);
    imgSign.SetBuiltInPicture(pictures::kBuild);
    txtCertificate.readOnly = true;
    lblTest.SetBackColor(0x00FFFFFF);

    // Each box writes "1" or "0" to its own key when clicked. OnLoad reads the same section and
    // key pairs back, so both lists must stay in step.
    ConnectCheckBox(chkShowSplash, kLookSection, "000001");
    ConnectCheckBox(chkWarnOnREGDeletion, kMessageSection, "DELETEREGENTRYQUESTION");
    ConnectCheckBox(chkWARNOnFILE, kMessageSection, "DELETEFILEENTRYQUESTION");
    ConnectCheckBox(chkWARNOnSystem, kMessageSection, "DELETESYSTEMFILEENTRYQUESTION");
    ConnectCheckBox(chkWARNOnFont, kMessageSection, "DELETEFONTFILEENTRYQUESTION");
    ConnectCheckBox(chkWARNOnWizard, kMessageSection, "CREATEWIZARDTODOS");
    // startAction returns a click handler that captures a string_view. The literals "0", "1" and
    // "2" have static storage, so the view stays valid for the form's life. A click raised while
    // loading_ is set is not saved.
    const auto startAction = [this](std::string_view number) {
        return [this, number] {
            if (!loading_)
                settings_.SetText(kStartSection, kStartKey, number);
        };
    };
    optCreateScript.onClick = startAction("0");
    optStartPage.onClick = startAction("1");
    optShowHelp.onClick = startAction("2");
    cmdFont.onClick = [this] { ChooseScriptFont(); };
    // For example, checking the box with an empty certificate and then cancelling the dialog sets
    // the box back to 0 and writes nothing. Choosing a file stores the path inside
    // ChooseCertificate, and then "1" is written here.
    chkSign.onClick = [this] {
        if (loading_)
            return;
        // Signing without a certificate file is no choice: the file is asked for first.
        if (chkSign.Value() == 1 && txtCertificate.Text().empty() && !ChooseCertificate()) {
            // The uncheck happens under loading_, so this handler does nothing if the change comes
            // back as a click, and the stored flag keeps its old value.
            loading_ = true;
            chkSign.SetValue(0);
            loading_ = false;
            return;
        }
        settings_.SetText(signing::kSection, signing::kSignKey, chkSign.Value() == 1 ? "1" : "0");
    };
    // The result is ignored: a cancel leaves both the text box and the stored path as they were.
    cmdCertificate.onClick = [this] { (void)ChooseCertificate(); };
    // The time-stamp server is written on every change of the text, so each keystroke is saved.
    txtTimeStamp.onChange = [this] {
        if (!loading_)
            settings_.SetText(signing::kSection, signing::kTimeStampKey, txtTimeStamp.Text());
    };
    // There is no OK or Cancel: every change was already written, so closing only unloads the
    // form.
    cmdClose.onClick = [this] { Unload(); };
}

void FrmOptions::ConnectCheckBox(ui::CheckBox& box, std::string_view section, std::string_view key) {
    // Capturing box by reference holds because every box passed in is a member of this form. The
    // section and key views come from constants and literals.
    box.onClick = [this, &box, section, key] {
        if (!loading_)
            settings_.SetText(section, key, box.Value() == 1 ? "1" : "0");
    };
}

void FrmOptions::OnLoad() {
    // loading_ stays set for the whole read, so none of the SetValue calls below is written back
    // as a click.
    loading_ = true;
    // A missing value defaults to 1 (checked), and any non-zero number checks the box. For
    // example, a stored 5 shows as checked, and OnLoad does not rewrite it.
    chkShowSplash.SetValue(settings_.GetNumber(kLookSection, "000001", 1) == 0 ? 0 : 1);
    for (auto [box, key] : {std::pair{&chkWarnOnREGDeletion, "DELETEREGENTRYQUESTION"},
                            std::pair{&chkWARNOnFILE, "DELETEFILEENTRYQUESTION"},
                            std::pair{&chkWARNOnSystem, "DELETESYSTEMFILEENTRYQUESTION"},
                            std::pair{&chkWARNOnFont, "DELETEFONTFILEENTRYQUESTION"},
                            std::pair{&chkWARNOnWizard, "CREATEWIZARDTODOS"}})
        box->SetValue(settings_.GetNumber(kMessageSection, key, 1) == 0 ? 0 : 1);
    // A missing value is the default, the start page, as the frame reads it; one that is not a number
    // counts as 0; a number other than 0, 1 and 2 leaves the start page selected.
    const bool isStored = !settings_.GetText(kStartSection, kStartKey, "").empty();
    switch (isStored ? settings_.GetNumber(kStartSection, kStartKey, 0) : 1) {
    case 0:
        optCreateScript.SetValue(1);
        break;
    case 2:
        optShowHelp.SetValue(1);
        break;
    default:
        optStartPage.SetValue(1);
        break;
    }
    // The sample starts from lblTest's own font, so attributes not read here are kept. The
    // defaults are Courier, 10 pt, not bold and not italic.
    ui::Font font = lblTest.GetFont();
    font.name = settings_.GetText(kLookSection, "000002", "Courier");
    font.size = settings_.GetNumber(kLookSection, "000003", 10);
    font.bold = settings_.GetFlag(kLookSection, "000004", false);
    font.italic = settings_.GetFlag(kLookSection, "000005", false);
    ShowScriptFont(font);
    // Only an exact 1 turns signing on, unlike the check boxes above. For example, a stored 2
    // shows as unchecked.
    chkSign.SetValue(settings_.GetNumber(signing::kSection, signing::kSignKey, 0) == 1 ? 1 : 0);
    txtCertificate.SetText(settings_.GetText(signing::kSection, signing::kCertificateKey, ""));
    txtTimeStamp.SetText(settings_.GetText(signing::kSection, signing::kTimeStampKey, ""));
    loading_ = false;
}

// The dialog opens at the current path. A chosen file is shown in the read-only box and stored at
// once, so a later cancel elsewhere does not undo it.
bool FrmOptions::ChooseCertificate() {
    ui::FileDialogOptions options;
    options.title = "Укажите сертификат для подписи дистрибутивов";
    options.filter = "Сертификаты с закрытым ключом (*.pfx;*.p12)|*.pfx;*.p12|Все файлы (*.*)|*.*";
    options.fileName = txtCertificate.Text();
    const std::optional<std::string> chosen = GetHost().OpenFileDialog(options);
    if (!chosen)
        return false;
    txtCertificate.SetText(*chosen);
    settings_.SetText(signing::kSection, signing::kCertificateKey, *chosen);
    return true;
}

// For example, Courier at 10.4 gives " Courier, 10 pt.". lround rounds halves away from zero, so
// 10.5 shows as 11.
void FrmOptions::ShowScriptFont(const ui::Font& font) {
    lblTest.SetFont(font);
    lblTest.SetText(" " + font.name + ", " + std::to_string(static_cast<int>(std::lround(font.size))) +
                    " pt.");
}

void FrmOptions::ChooseScriptFont() {
    // The dialog is seeded with the font chosen last in this run, or with a default FontChoice
    // when there is none. A cancel changes nothing.
    const std::optional<ui::FontChoice> chosen = GetHost().ChooseFont(lastFont_.value_or(ui::FontChoice{}));
    if (!chosen)
        return;
    // The write goes through the reference, so the frame's optional seeds the next showing of this
    // dialog.
    lastFont_ = chosen;
    ui::Font font = lblTest.GetFont();
    font.name = chosen->name;
    // The size is rounded to whole points before it is shown and stored. For example, 11.5 becomes
    // 12, so the sample and the stored "000003" agree.
    font.size = std::lround(chosen->size);
    font.bold = chosen->bold;
    font.italic = chosen->italic;
    ShowScriptFont(font);
    settings_.SetText(kLookSection, "000002", font.name);
    settings_.SetText(kLookSection, "000003", std::to_string(static_cast<int>(font.size)));
    // The flags are stored as the words "True" and "False", which OnLoad reads back with GetFlag.
    settings_.SetText(kLookSection, "000004", font.bold ? "True" : "False");
    settings_.SetText(kLookSection, "000005", font.italic ? "True" : "False");
}

} // namespace workspace
