// unpak/FrmQ.h: the question-and-report box: a Yes/No question, or a report the user can save.
#pragma once

#include "ui/Form.h"
#include "unpak/UnpakTexts.h"

#include <functional>
#include <string>
#include <string_view>

namespace unpak {

enum class QMode {
    Question,       // Yes and No, question picture
    Report,         // Save the report and Close, report picture
    ReportQuestion, // Save the report and Close, question picture (the cancel report)
};

class FrmQ : public ui::Form {
  public:
    static constexpr int kYes = 6, kNo = 7, kClose = 1;

    /// `fontName` empty keeps the design-time fonts; `onSave` writes the report text.
    FrmQ(ui::Host& host, const UnpakTexts& texts, std::string_view fontName,
         std::function<void(const std::string& text)> onSave);

    /// The answer: kYes, kNo or kClose; 0 while none was given.
    int q = 0;

    void Prepare(std::string_view title, std::string_view text, QMode mode);

    ui::Picture Image2{this, "Image2", {120, 120, 480, 480}};
    ui::Picture Image1{this, "Image1", {120, 120, 480, 480}};
    ui::Label lblQ{this, "lblQ", {720, 240, 4680, 255}};
    ui::TextBox txtText{this, "txtText", {90, 720, 5340, 2055}, /*multiLine=*/true};
    ui::Button cmdSave{this, "cmdSave", {2430, 2880, 1455, 375}, "&Сохранить отчет"};
    ui::Button cmdYes{this, "cmdYes", {2430, 2880, 1455, 375}, "&Да"};
    ui::Button cmdNo{this, "cmdNo", {3990, 2880, 1455, 375}, "&Нет"};
    ui::Button cmdOK{this, "cmdOK", {3990, 2880, 1455, 375}, "З&акрыть"};

  private:
    void Answer(int answer);

    std::function<void(const std::string& text)> onSave_;
};

} // namespace unpak
