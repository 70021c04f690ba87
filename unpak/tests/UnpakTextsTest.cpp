// Tests of the uninstaller's report texts and the saved report's name.
#include "unpak/UnpakTexts.h"
#include "unpak/Report.h"

#include <gtest/gtest.h>

namespace unpak {
namespace {

// 1 gives "ку", 2 to 4 give "ки", and 5 and above give "ок". 21 and 22 fall in the last range, not
// by their final digit.
TEST(UnpakTextsTest, RussianErrorEndingDependsOnlyOnTheRanges) {
    const struct {
        int count;
        std::string_view ending;
    } cases[] = {{1, "ку"}, {2, "ки"}, {3, "ки"}, {4, "ки"}, {5, "ок"}, {11, "ок"}, {21, "ок"}, {22, "ок"}};
    for (const auto& c : cases)
        EXPECT_EQ(RussianErrorEnding(c.count), c.ending) << c.count;
}

// The Russian count takes its ending from RussianErrorEnding ("3 ошибки"). The English text keeps
// "errors" for 1 and puts the log path straight after the colon. Paragraphs are separated by CR LF
// CR LF.
TEST(UnpakTextsTest, ErrorReportsInBothLanguages) {
    EXPECT_EQ(
        TextsFor(Language::Russian).ErrorReport(3, "C:\\Prog", "C:\\WINDOWS\\delete_P.log"),
        "При удалении программа обнаружила 3 ошибки. Возможно, Вам придется удалить каталог C:\\Prog "
        "самостоятельно.\r\n\r\nРекомендуется проконсультироваться у опытного специалиста или системного "
        "администратора.\r\n\r\nПолный отчет: см. C:\\WINDOWS\\delete_P.log");
    EXPECT_EQ(TextsFor(Language::English).ErrorReport(1, "D:", "C:\\WINDOWS\\delete_P.log"),
              "While removing program 1 errors occured. Maybe, you should delete the directory D: yourself."
              "\r\n\r\nIt's highly recommended to consult an advanced user or system administrator.\r\n\r\n"
              "Here is the full report:C:\\WINDOWS\\delete_P.log");
}

// The count is inserted as given; the wording around it is the same for every count.
TEST(UnpakTextsTest, CancelReportsInBothLanguages) {
    EXPECT_EQ(
        TextsFor(Language::Russian).CancelReport(2),
        "Программа установки нашла некоторые проблемы.\r\n\r\nВ процессе установки произошло 2 ошибок. "
        "После этого процесс был прерван пользователем.\r\n\r\nНекоторые файлы и записи реестра не были "
        "удалены в процессе удаления программы. Они должны быть удалены Вами или системным "
        "администратором.");
    EXPECT_EQ(
        TextsFor(Language::English).CancelReport(1),
        "The uninstallation program found some problems.\r\n\r\nIn the uninstallation process, 1 errors "
        "occured. And then, the process was terminated by the user.\r\n\r\nSome items couldn't be "
        "removed. They must be removed manually by you or the system administrator.");
}

// The program name is inserted as given: in English it opens the finish text, in Russian it sits
// inside the sentence.
TEST(UnpakTextsTest, FinishAndConfirmTexts) {
    EXPECT_EQ(
        TextsFor(Language::Russian).FinishText("P"),
        "Удаление программы P завершено.\r\n\r\nДля завершения данной программы нажмите кнопку Готово>.");
    EXPECT_EQ(TextsFor(Language::English).FinishText("P"),
              "P Uninstall completed.\r\n\r\nTo exit the uninstallation program, click Finish>.");
    EXPECT_EQ(TextsFor(Language::English).ConfirmQuestion("P"),
              "Are you sure you want to delete program P from your computer?");
    EXPECT_EQ(TextsFor(Language::Russian).ConfirmQuestion("P"),
              "Вы действительно хотите удалить программу P с вашего компьютера?");
}

// The log opens with CR LF and the start line, then a blank line, each log line with CR LF,
// another blank line, and the complete line with no line end after it.
TEST(UnpakTextsTest, FullLogReportFramesTheLog) {
    EXPECT_EQ(FullLogReport("13.12.2004 17:05:09", {"a", "b"}, "13.12.2004 17:05:10"),
              "\r\n<Uninstall Start 13.12.2004 17:05:09>\r\n\r\na\r\nb\r\n\r\n<Uninstall Complete 13.12.2004 "
              "17:05:10>");
}

// The date reads day-month-year with dashes and the time uses dots, each field two digits. The
// name is joined to the folder with a backslash.
TEST(UnpakTextsTest, ReportFileNameCarriesTheTimeStamp) {
    EXPECT_EQ(ReportFileName("C:\\TEMP", {2004, 12, 13, 17, 5, 9}, "MyProg"),
              "C:\\TEMP\\Uninstall Report_13-12-2004 17.05.09_MyProg.txt");
}

} // namespace
} // namespace unpak
