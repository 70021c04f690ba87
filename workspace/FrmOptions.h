// workspace/FrmOptions.h: the options dialog: each control writes its application setting when clicked.
#pragma once

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "ui/Form.h"
#include "ui/Host.h"

#include <optional>

namespace workspace {

// Writes the settings as they change and never on close, all through settings_. loading_ tells
// OnLoad's own SetValue calls apart from the user's clicks, so reading the store never writes back
// to it.
class FrmOptions : public ui::Form {
  public:
    /// `platform` is borrowed; `lastFont` is the font chosen last in this run, kept by the frame.
    FrmOptions(ui::Host& host, platform::Platform& platform, std::optional<ui::FontChoice>& lastFont);

    // Reads every control's value from the store each time the form loads, so a showing reflects
    // changes made since the last one.
    void OnLoad() override;

    ui::Picture imgIcon{this, "imgIcon", {120, 120, 480, 480}, /*isImage=*/true};
    ui::Label lblTop{
        this, "lblTop", {720, 240, 7320, 255}, "Данное окно позволяет задать настройки среды разработки"};
    ui::Frame fraLook{this, "fraLook", {120, 720, 3960, 3480}, "    Внешний вид и поведение"};
    // Each frame's icon stands in the blanks before its caption.
    ui::Picture imgLook{this, "imgLook", {75, 0, 240, 240}, /*isImage=*/true};
    ui::CheckBox chkShowSplash{
        this, "chkShowSplash", {120, 300, 3720, 255}, "Показывать заставку при старте приложения"};
    ui::Label lblFont{this, "lblFont", {120, 720, 3720, 255}, "Шрифт по умолчанию для текста:"};
    // Has no caption of its own: ShowScriptFont fills it with the font's name and size, drawn in
    // that font.
    ui::Label lblTest{this, "lblTest", {120, 1020, 3120, 495}};
    ui::Button cmdFont{this, "cmdFont", {3300, 1080, 540, 375}, "..."};
    ui::Label lblStart{this, "lblStart", {120, 1740, 3720, 255}, "При запуске приложения:"};
    ui::OptionButton optCreateScript{
        this, "optCreateScript", {240, 2040, 3600, 255}, "Создать пустой скрипт"};
    ui::OptionButton optStartPage{this, "optStartPage", {240, 2340, 3600, 255}, "Открыть начальную страницу"};
    ui::OptionButton optShowHelp{this, "optShowHelp", {240, 2640, 3600, 255}, "Открыть справочную систему"};
    ui::Frame fraWarn{this, "fraWarn", {4200, 720, 3960, 3480}, "    Предупреждения"};
    ui::Picture imgWarnings{this, "imgWarnings", {75, 0, 240, 240}, /*isImage=*/true};
    ui::Label lblInform{this, "lblInform", {120, 300, 3720, 255}, "Информировать пользователя об:"};
    ui::CheckBox chkWarnOnREGDeletion{
        this, "chkWarnOnREGDeletion", {240, 660, 3600, 255}, "Удалении значения реестра"};
    ui::CheckBox chkWARNOnFILE{this, "chkWARNOnFILE", {240, 960, 3600, 255}, "Удалении файла"};
    ui::CheckBox chkWARNOnSystem{
        this, "chkWARNOnSystem", {240, 1260, 3600, 255}, "Удалении системного файла"};
    ui::CheckBox chkWARNOnFont{this, "chkWARNOnFont", {240, 1560, 3600, 255}, "Удалении файла шрифта"};
    ui::CheckBox chkWARNOnWizard{this, "chkWARNOnWizard", {240, 1860, 3600, 255}, "Успешной работе мастера"};
    ui::Frame fraSign{this, "fraSign", {120, 4320, 8040, 1500}, "    Подпись дистрибутивов"};
    ui::Picture imgSign{this, "imgSign", {75, 0, 240, 240}, /*isImage=*/true};
    ui::CheckBox chkSign{
        this, "chkSign", {120, 300, 7800, 255}, "Подписывать программы дистрибутива цифровой подписью"};
    ui::Label lblCertificate{this, "lblCertificate", {240, 660, 2280, 255}, "Сертификат (*.pfx):"};
    // Read-only (set in the constructor). Only ChooseCertificate changes it, from cmdCertificate
    // or when chkSign needs a file.
    ui::TextBox txtCertificate{this, "txtCertificate", {2580, 630, 4680, 315}};
    ui::Button cmdCertificate{this, "cmdCertificate", {7320, 600, 540, 375}, "..."};
    ui::Label lblTimeStamp{this, "lblTimeStamp", {240, 1080, 2280, 255}, "Сервер меток времени:"};
    // Unlike the certificate, this value is typed in and saved on each change.
    ui::TextBox txtTimeStamp{this, "txtTimeStamp", {2580, 1050, 5280, 315}};
    ui::Button cmdClose{this, "cmdClose", {6840, 5940, 1320, 375}, "&Закрыть"};

  private:
    // Binds the box's click to writing "1" or "0" under section and key. The views are kept in the
    // handler, so they must outlive the form.
    void ConnectCheckBox(ui::CheckBox& box, std::string_view section, std::string_view key);
    // Applies the font to the sample label and names it with its size rounded to whole points.
    void ShowScriptFont(const ui::Font& font);
    // Opens the font dialog, shows the chosen font and stores its name, size, bold and italic.
    void ChooseScriptFont();
    /// The certificate file of the signing section through the open dialog; false when cancelled.
    bool ChooseCertificate();

    // Borrowed: the platform must outlive the dialog.
    platform::Platform& platform_;
    // The settings store on the platform registry under "Pakronix", opened once in the
    // constructor.
    platform::AppSettings settings_;
    // Refers to the frame's optional, so a choice made here seeds the font dialog at its next
    // showing.
    std::optional<ui::FontChoice>& lastFont_;
    // Set only around programmatic changes, in OnLoad and in chkSign's undo.
    bool loading_ = false; // values read from the store are not clicks
};

} // namespace workspace
