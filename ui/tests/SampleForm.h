// ui/tests/SampleForm.h: a form with controls of most kinds and a record of the events they ran,
// shared by the ui tests.
#pragma once

#include "ui/Form.h"
#include "ui/headless/GTestFailures.h"
#include "ui/headless/HeadlessHost.h"

#include <string>
#include <vector>

namespace ui::test {

// Every control registers with the form through `this`. Each handler appends a fixed string to
// events, and the tests compare those lists exactly, so changing a string or a timer interval
// breaks their expected sequences.
class SampleForm : public Form {
  public:
    // Tests that need several forms on one host pass distinct names, as in the modal tests.
    explicit SampleForm(Host& host, std::string name = "frmSample")
        : Form(host, std::move(name), {0, 0, 6000, 4000}) {
        // Each pair of option buttons gets its own frame as container.
        optA.SetContainer(&fraOne);
        optB.SetContainer(&fraOne);
        optC.SetContainer(&fraTwo);
        optD.SetContainer(&fraTwo);
        // These flags are what PressEnter and PressEscape use to choose a button to click.
        cmdOk.isDefault = true;
        cmdCancel.isCancel = true;
        cmdOk.onClick = [this] { events.push_back("cmdOk"); };
        cmdCancel.onClick = [this] { events.push_back("cmdCancel"); };
        chkOption.onClick = [this] { events.push_back("chkOption=" + std::to_string(chkOption.Value())); };
        for (OptionButton* o : {&optA, &optB, &optC, &optD}) {
            // o is captured by value, so each lambda records the name of its own button.
            o->onClick = [this, o] { events.push_back(o->Name()); };
        }
        txtName.onChange = [this] { events.push_back("txtName=" + txtName.Text()); };
        lstFiles.onClick = [this] { events.push_back("lstFiles@" + std::to_string(lstFiles.ListIndex())); };
        lstFiles.onItemCheck = [this](int i) { events.push_back("lstFiles check " + std::to_string(i)); };
        cboKind.onClick = [this] { events.push_back("cboKind@" + std::to_string(cboKind.ListIndex())); };
        timA.onTimer = [this] { events.push_back("timA"); };
        timB.onTimer = [this] { events.push_back("timB"); };
        lblLink.onClick = [this] { events.push_back("lblLink click"); };
        lblLink.onMouseUp = [this] { events.push_back("lblLink up"); };
        mnuFileOpen.onClick = [this] { events.push_back("mnuFileOpen"); };
    }

    void OnLoad() override { events.push_back("Load"); }
    void OnActivate() override { events.push_back("Activate"); }
    // The event is recorded before the answer, so refused attempts also appear in the list.
    bool OnQueryUnload() override {
        events.push_back("QueryUnload");
        return allowUnload;
    }
    void OnUnload() override { events.push_back("Unload"); }

    std::vector<std::string> events;
    // Tests set this to false to make Unload and Close be refused.
    bool allowUnload = true;

    Button cmdOk{this, "cmdOk", {100, 3000, 1200, 375}, "&OK"};
    Button cmdCancel{this, "cmdCancel", {1400, 3000, 1200, 375}, "Отм&ена"};
    CheckBox chkOption{this, "chkOption", {100, 100, 2000, 255}, "Option"};
    Frame fraOne{this, "fraOne", {100, 500, 2000, 1000}, "One"};
    OptionButton optA{this, "optA", {100, 200, 1500, 255}, "A"};
    OptionButton optB{this, "optB", {100, 500, 1500, 255}, "B"};
    Frame fraTwo{this, "fraTwo", {2200, 500, 2000, 1000}, "Two"};
    OptionButton optC{this, "optC", {100, 200, 1500, 255}, "C"};
    OptionButton optD{this, "optD", {100, 500, 1500, 255}, "D"};
    TextBox txtName{this, "txtName", {100, 1600, 3000, 285}};
    ListBox lstFiles{this, "lstFiles", {100, 2000, 3000, 800}};
    ComboBox cboKind{this, "cboKind", {3200, 2000, 1500, 315}};
    Label lblLink{this, "lblLink", {4500, 100, 1000, 255}, "link"};
    // The name carries the array index, and Find requires the full "lblPName(0)".
    Label lblPName0{this, "lblPName(0)", {4500, 400, 1000, 255}, "title"};
    // The intervals of 100 and 250 ms fix the tick times that the timer tests expect.
    Timer timA{this, "timA", 100};
    Timer timB{this, "timB", 250};
    Menu mnuFile{this, "mnuFile", "&Файл"};
    // mnuFileOpen is placed under mnuFile and given a shortcut text.
    Menu mnuFileOpen{this, "mnuFileOpen", "&Открыть", &mnuFile, "Ctrl+O"};
};

/// A headless host whose failures fail the running test, with a recorded copy.
class HeadlessTest : public ::testing::Test {
  protected:
    // Connecting before the body of any test runs means no failure can go unreported.
    HeadlessTest() { headless::ReportFailuresToGTest(host); }
    headless::HeadlessHost host;
};

} // namespace ui::test
