// tools/uidriver/Main.cpp: uidriver, a console program that runs beside one of our programs under Wine
// (or Windows) and drives its windows by title and control name for the end-to-end tests.
#include <cmath>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "tools/uidriver/Console.h"
#include "tools/uidriver/ControlAccess.h"
#include "tools/uidriver/Deadline.h"
#include "tools/uidriver/FileDialogs.h"
#include "tools/uidriver/FolderPicker.h"
#include "tools/uidriver/Keys.h"
#include "tools/uidriver/Menus.h"
#include "tools/uidriver/MessageBoxes.h"
#include "tools/uidriver/Text.h"
#include "tools/uidriver/WindowFinder.h"

namespace uidriver {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;

// Waiting is what wait, gone, msgbox and answer are for; the other commands only bridge the moment
// between an action and the window it opens.
constexpr double kWaitSeconds = 10.0;
constexpr double kLookupSeconds = 5.0;

constexpr std::string_view kUsage =
    R"(usage: uidriver COMMAND ARGS... [--timeout SEC]

  windows                          top-level windows: title TAB class TAB visible(0/1)
  wait TITLE                       wait for a visible top-level window titled exactly TITLE
  gone TITLE                       wait until no visible window titled TITLE is left
  controls TITLE                   the named controls, one a line:
                                   name TAB kind TAB text TAB enabled TAB visible TAB checked(0/1/2/-)
  get TITLE CONTROL                the control's text: caption, contents, selected item, progress position
  selection TITLE CONTROL          the selected text of a text box
  items TITLE CONTROL              a list's items, one a line: "[x] text"/"[ ] text" in lists with check
                                   boxes, "* text"/"  text" for selected/unselected items in the others;
                                   list view columns are separated by TAB, tree levels indented by 2 spaces;
                                   the tabs of a tab strip, "* " before the selected one; a toolbar's
                                   buttons as tooltip TAB enabled(0/1) TAB picture(0/1), separators "-"
  pictures TITLE CONTROL           "1" when a picture box shows a bitmap, else "0"; for a list view, each
                                   item's picture in its small image list, one a line: its index, or "-"
  click TITLE CONTROL              press a button, option button or check box; click a label or a
                                   picture (the left button pressed and released over it)
  slip TITLE CONTROL               press the left button over a label or picture, move off it and release
                                   it there (a link does nothing then)
  set TITLE CONTROL TEXT           replace a text box's text, as if typed (LF types CR LF in multi-line boxes)
  select TITLE CONTROL INDEX       choose item INDEX (from 0) of a list or combo box; -1 clears
  check TITLE CONTROL INDEX 0|1    untick or tick item INDEX of a list with check boxes
  press TITLE CONTROL TOOLTIP      press the toolbar button with that tooltip
  menu TITLE PATH                  choose the menu command PATH, its captions joined by "\" as in
                                   "&Вид\&Настройки...", in the menu bar the window TITLE shows (an MDI
                                   frame shows the active document's bar)
  close TITLE                      close the window as its close box does
  maximize TITLE                   maximise the window as its maximise box does
  repaint TITLE                    have the window and all its controls painted afresh
  key TITLE KEY [CONTROL]          press a key in the window (or in its control): F1..F12, Enter, Esc,
                                   Delete, A..Z or 0..9, after Ctrl+, Shift+ or Alt+ ("Ctrl+N"); a key
                                   with those is typed into the window brought to the front
  type TITLE TEXT                  type TEXT for real into the window brought to the front: whatever has
                                   the focus gets it, as when a user types
  file TITLE TEXT                  type TEXT into the file name box of the open or save dialog titled TITLE
                                   and press OK: a path, a folder to go into, or names in quotes;
                                   "@" + FILE takes the text from that UTF-8 file (longer than a command
                                   line can be)
  msgbox                           wait for a message box; print its title, then its text
  answer ok|cancel|yes|no|retry|abort|ignore
                                   press that button of the message box and wait until it closes
  pickfolder TITLE FOLDER          in the system's folder picker that shows TITLE, choose FOLDER and
                                   press OK, then wait until it closes

Titles and names match exactly; "#" + number names a control of a system dialog by its id; the document windows inside an MDI frame are found by their captions
like top-level windows, and a tab strip's text is the index of its selected tab. In the output, texts are UTF-8; in columns CR, LF and TAB appear as
\r, \n and \t; get and msgbox print CR LF line ends as LF.
--timeout SEC: how long to wait (default 10 s for wait, gone, msgbox and answer; 5 s for finding the
window of the other commands).
Exit status: 0 success, 1 window, control or item not found in time (or the action failed), 2 bad usage.
)";

// The usage line of one command, or the whole usage text when `verb` is empty or unknown.
std::string UsageOf(std::string_view verb) {
    std::string_view usage = kUsage.substr(0, kUsage.size() - 1);
    if (!verb.empty()) {
        std::string start = "\n  " + std::string(verb) + " ";
        size_t at = usage.find(start);
        if (at != std::string_view::npos) {
            size_t begin = at + 3;
            size_t end = usage.find('\n', begin);
            std::string_view line = usage.substr(begin, end - begin);
            return "usage: uidriver " + std::string(line.substr(0, line.find("   "))) +
                   " [--timeout SEC] (uidriver --help tells more)";
        }
    }
    return std::string(usage);
}

int BadUsage(std::string_view why, std::string_view verb = {}) {
    PrintError(why);
    PrintErrorLine(UsageOf(verb));
    return kExitUsage;
}

int NotFound(std::string_view why) {
    PrintError(why);
    return kExitNotFound;
}

std::string Quoted(std::wstring_view text) {
    return "'" + ToUtf8(text) + "'";
}

std::optional<double> ParseSeconds(const std::wstring& text) {
    wchar_t* end = nullptr;
    double seconds = std::wcstod(text.c_str(), &end);
    if (text.empty() || *end != L'\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 86400) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<int> ParseIndex(const std::wstring& text) {
    wchar_t* end = nullptr;
    long value = std::wcstol(text.c_str(), &end, 10);
    if (text.empty() || *end != L'\0' || value < -1 || value > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

struct Command {
    std::wstring name;
    std::vector<std::wstring> args;
    std::optional<double> timeout;

    double TimeoutOr(double fallback) const { return timeout ? *timeout : fallback; }
};

int ListWindows() {
    for (const TopWindow& window : ListTopWindows()) {
        PrintLine(EscapeForColumn(ToUtf8(window.title)) + "\t" + ToUtf8(window.className) + "\t" +
                  (window.isVisible ? "1" : "0"));
    }
    return kExitOk;
}

int WaitForWindow(const Command& command) {
    const std::wstring& title = command.args[0];
    if (!PollUntil(Deadline(command.TimeoutOr(kWaitSeconds)), [&] { return HasVisibleTopWindow(title); })) {
        return NotFound("no visible window " + Quoted(title) + " appeared");
    }
    return kExitOk;
}

int WaitUntilGone(const Command& command) {
    const std::wstring& title = command.args[0];
    if (!PollUntil(Deadline(command.TimeoutOr(kWaitSeconds)), [&] { return !HasVisibleTopWindow(title); })) {
        return NotFound("the window " + Quoted(title) + " is still there");
    }
    return kExitOk;
}

int ListControls(const Command& command) {
    const std::wstring& title = command.args[0];
    std::vector<NamedControl> controls;
    bool hasWindow = false;
    // A message box may carry the same title as the form; the form is the window with named controls.
    PollUntil(Deadline(command.TimeoutOr(kLookupSeconds)), [&] {
        std::vector<HWND> windows = FindTopWindows(title);
        hasWindow = !windows.empty();
        for (HWND window : windows) {
            controls = ListNamedControls(window);
            if (!controls.empty()) {
                return true;
            }
        }
        return false;
    });
    if (!hasWindow) {
        return NotFound("no window " + Quoted(title));
    }
    for (const NamedControl& control : controls) {
        PrintLine(EscapeForColumn(ToUtf8(control.name)) + "\t" + std::string(KindName(control.kindTag)) +
                  "\t" + EscapeForColumn(ControlValue(control.hwnd)) + "\t" +
                  (IsWindowEnabled(control.hwnd) ? "1" : "0") + "\t" +
                  (IsWindowVisible(control.hwnd) ? "1" : "0") + "\t" + CheckedMark(control.hwnd));
    }
    return kExitOk;
}

// Finds the control, waiting for it to appear (and, for actions, to become usable).
std::optional<HWND> LocateControl(const Command& command, bool mustBeUsable) {
    const std::wstring& title = command.args[0];
    const std::wstring& name = command.args[1];
    ControlLookup lookup;
    bool isReady = PollUntil(Deadline(command.TimeoutOr(kLookupSeconds)), [&] {
        lookup = FindControl(title, name);
        return lookup.found == Found::Yes && (!mustBeUsable || IsUsable(lookup.control));
    });
    if (isReady) {
        return lookup.control;
    }
    switch (lookup.found) {
    case Found::NoWindow:
        NotFound("no window " + Quoted(title));
        break;
    case Found::NoControl:
        NotFound("the window " + Quoted(title) + " has no control " + Quoted(name));
        break;
    case Found::Yes:
        NotFound("the control " + Quoted(name) + " is " +
                 (IsWindowEnabled(lookup.control) ? "hidden" : "disabled"));
        break;
    }
    return std::nullopt;
}

int Finish(const Outcome& outcome) {
    return outcome.ok ? kExitOk : NotFound(outcome.message);
}

int RunControlCommand(const Command& command) {
    const std::wstring& verb = command.name;
    bool isAction = verb != L"get" && verb != L"items" && verb != L"pictures" && verb != L"selection";
    std::optional<int> index;
    std::optional<int> isChecked;
    if (verb == L"select" || verb == L"check") {
        index = ParseIndex(command.args[2]);
        if (!index || (verb == L"check" && *index < 0)) {
            return BadUsage("bad item index " + Quoted(command.args[2]), ToUtf8(verb));
        }
    }
    if (verb == L"check") {
        isChecked = command.args[3] == L"1" ? 1 : command.args[3] == L"0" ? 0 : -1;
        if (*isChecked < 0) {
            return BadUsage("check wants 0 or 1, not " + Quoted(command.args[3]), "check");
        }
    }
    std::optional<HWND> control = LocateControl(command, isAction);
    if (!control) {
        return kExitNotFound;
    }
    if (verb == L"get") {
        PrintLine(UnixLineEnds(ControlValue(*control)));
        return kExitOk;
    }
    if (verb == L"selection") {
        std::string text;
        Outcome outcome = SelectedText(*control, text);
        if (outcome.ok) {
            PrintLine(UnixLineEnds(text));
        }
        return Finish(outcome);
    }
    if (verb == L"items" || verb == L"pictures") {
        std::vector<std::string> lines;
        Outcome outcome = verb == L"items" ? ListItems(*control, lines) : ListPictures(*control, lines);
        for (const std::string& line : lines) {
            PrintLine(line);
        }
        return Finish(outcome);
    }
    if (verb == L"click") {
        return Finish(Click(*control));
    }
    if (verb == L"slip") {
        return Finish(Slip(*control));
    }
    if (verb == L"set") {
        return Finish(SetText(*control, command.args[2]));
    }
    if (verb == L"select") {
        return Finish(Select(*control, *index));
    }
    if (verb == L"press") {
        return Finish(Press(*control, command.args[2]));
    }
    return Finish(CheckItem(*control, *index, *isChecked == 1));
}

// Waits for the window and for the command to be there and usable: a bar is rebuilt as windows come and go.
int ChooseMenu(const Command& command) {
    Outcome outcome = Outcome::Fail("no window " + Quoted(command.args[0]));
    PollUntil(Deadline(command.TimeoutOr(kLookupSeconds)), [&] {
        for (HWND window : FindTopWindows(command.args[0])) {
            outcome = ChooseMenuCommand(window, command.args[1]);
            if (outcome.ok) {
                return true;
            }
        }
        return false;
    });
    return Finish(outcome);
}

// The first top-level window titled as the command's first argument, visible or not; none in time.
HWND AnyWindow(const Command& command) {
    HWND window = nullptr;
    PollUntil(Deadline(command.TimeoutOr(kLookupSeconds)), [&] {
        std::vector<HWND> windows = FindTopWindows(command.args[0]);
        window = windows.empty() ? nullptr : windows[0];
        return window != nullptr;
    });
    return window;
}

int CloseWindow(const Command& command) {
    HWND window = AnyWindow(command);
    if (window == nullptr) {
        return NotFound("no window " + Quoted(command.args[0]));
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    return kExitOk;
}

int MaximizeWindow(const Command& command) {
    HWND window = AnyWindow(command);
    if (window == nullptr) {
        return NotFound("no window " + Quoted(command.args[0]));
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    return kExitOk;
}

int RepaintWindow(const Command& command) {
    HWND window = AnyWindow(command);
    if (window == nullptr) {
        return NotFound("no window " + Quoted(command.args[0]));
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return kExitOk;
}

// The first top-level window titled as the command's first argument, once it is visible; none in time.
HWND VisibleWindow(const Command& command) {
    HWND window = nullptr;
    PollUntil(Deadline(command.TimeoutOr(kLookupSeconds)), [&] {
        std::vector<HWND> windows = FindTopWindows(command.args[0]);
        window = windows.empty() || !IsWindowVisible(windows[0]) ? nullptr : windows[0];
        return window != nullptr;
    });
    return window;
}

int TypeIntoWindow(const Command& command) {
    HWND window = VisibleWindow(command);
    if (window == nullptr) {
        return NotFound("no visible window " + Quoted(command.args[0]));
    }
    if (!TypeText(GetAncestor(window, GA_ROOT), command.args[1])) {
        return NotFound("could not type into " + Quoted(command.args[0]));
    }
    return kExitOk;
}

int PressNamedKey(const Command& command) {
    const std::optional<KeyPress> press = ParseKey(command.args[1]);
    if (!press) {
        return BadUsage("no such key " + Quoted(command.args[1]), "key");
    }
    if (command.args.size() > 3) {
        return BadUsage("key takes 2 or 3 arguments", "key");
    }
    HWND window = VisibleWindow(command);
    if (window == nullptr) {
        return NotFound("no visible window " + Quoted(command.args[0]));
    }
    HWND target = window;
    if (command.args.size() > 2) {
        const ControlLookup lookup = FindControl(command.args[0], command.args[2]);
        if (lookup.found != Found::Yes) {
            return NotFound("no control " + Quoted(command.args[2]) + " in " + Quoted(command.args[0]));
        }
        target = lookup.control;
    }
    if (!PressKey(GetAncestor(window, GA_ROOT), target, *press)) {
        return NotFound("could not type " + Quoted(command.args[1]) + " into " + Quoted(command.args[0]));
    }
    return kExitOk;
}

int EnterInFileDialog(const Command& command) {
    HWND dialog = nullptr;
    PollUntil(Deadline(command.TimeoutOr(kWaitSeconds)), [&] {
        for (HWND window : FindTopWindows(command.args[0])) {
            if (IsWindowVisible(window) && FileNameBox(window) != nullptr) {
                dialog = window;
                return true;
            }
        }
        return false;
    });
    if (dialog == nullptr) {
        return NotFound("no file dialog " + Quoted(command.args[0]) + " appeared");
    }
    std::wstring text = command.args[1];
    if (text.starts_with(L'@')) {
        std::optional<std::wstring> read = ReadUtf8File(text.substr(1));
        if (!read) {
            return NotFound("cannot read " + Quoted(text.substr(1)));
        }
        text = std::move(*read);
    }
    std::string why;
    if (!EnterFileName(dialog, text, command.TimeoutOr(kWaitSeconds), why)) {
        return NotFound(why);
    }
    return kExitOk;
}

int ShowMessageBox(const Command& command) {
    HWND box = nullptr;
    if (!PollUntil(Deadline(command.TimeoutOr(kWaitSeconds)),
                   [&] { return (box = FindMessageBox()) != nullptr; })) {
        return NotFound("no message box appeared");
    }
    PrintLine(MessageBoxTitle(box));
    PrintLine(UnixLineEnds(MessageBoxText(box)));
    return kExitOk;
}

int AnswerMessageBox(const Command& command) {
    int buttonId = AnswerButtonId(command.args[0]);
    if (buttonId == 0) {
        return BadUsage("no such answer " + Quoted(command.args[0]), "answer");
    }
    double seconds = command.TimeoutOr(kWaitSeconds);
    HWND box = nullptr;
    if (!PollUntil(Deadline(seconds), [&] { return (box = FindMessageBox()) != nullptr; })) {
        return NotFound("no message box appeared");
    }
    if (!HasButton(box, buttonId)) {
        return NotFound("the message box '" + MessageBoxTitle(box) + "' has no button " +
                        Quoted(command.args[0]));
    }
    PressButton(box, buttonId);
    if (!PollUntil(Deadline(seconds), [&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
        return NotFound("the message box '" + MessageBoxTitle(box) + "' did not close");
    }
    return kExitOk;
}

int ChooseFolder(const Command& command) {
    const double seconds = command.TimeoutOr(kWaitSeconds);
    HWND picker = nullptr;
    if (!PollUntil(Deadline(seconds),
                   [&] { return (picker = FindFolderPicker(command.args[0])) != nullptr; })) {
        return NotFound("no folder picker " + Quoted(command.args[0]) + " appeared");
    }
    if (!PickFolder(picker, command.args[1])) {
        return NotFound("the folder picker did not take " + Quoted(command.args[1]));
    }
    if (!PollUntil(Deadline(seconds), [&] { return !IsWindow(picker) || !IsWindowVisible(picker); })) {
        return NotFound("the folder picker did not close");
    }
    return kExitOk;
}

struct Verb {
    std::wstring_view name;
    size_t argumentCount;
    int (*run)(const Command&);
    bool takesMore = false; // argumentCount is the least number of arguments
};

constexpr Verb kVerbs[] = {
    {L"windows", 0, [](const Command&) { return ListWindows(); }},
    {L"wait", 1, WaitForWindow},
    {L"gone", 1, WaitUntilGone},
    {L"controls", 1, ListControls},
    {L"get", 2, RunControlCommand},
    {L"items", 2, RunControlCommand},
    {L"pictures", 2, RunControlCommand},
    {L"selection", 2, RunControlCommand},
    {L"click", 2, RunControlCommand},
    {L"slip", 2, RunControlCommand},
    {L"set", 3, RunControlCommand},
    {L"select", 3, RunControlCommand},
    {L"check", 4, RunControlCommand},
    {L"press", 3, RunControlCommand},
    {L"menu", 2, ChooseMenu},
    {L"close", 1, CloseWindow},
    {L"maximize", 1, MaximizeWindow},
    {L"repaint", 1, RepaintWindow},
    {L"key", 2, PressNamedKey, /*takesMore=*/true},
    {L"type", 2, TypeIntoWindow},
    {L"file", 2, EnterInFileDialog},
    {L"msgbox", 0, ShowMessageBox},
    {L"answer", 1, AnswerMessageBox},
    {L"pickfolder", 2, ChooseFolder},
};

int Run(int argc, wchar_t** argv) {
    if (argc < 2) {
        return BadUsage("no command");
    }
    Command command;
    command.name = argv[1];
    if (command.name == L"--help" || command.name == L"-h") {
        PrintLine(std::string(kUsage.substr(0, kUsage.size() - 1)));
        return kExitOk;
    }
    for (int i = 2; i < argc; ++i) {
        std::wstring arg = argv[i];
        if (arg == L"--timeout") {
            if (i + 1 >= argc || !(command.timeout = ParseSeconds(argv[i + 1]))) {
                return BadUsage("--timeout wants a number of seconds", ToUtf8(command.name));
            }
            ++i;
        } else {
            command.args.push_back(std::move(arg));
        }
    }
    for (const Verb& verb : kVerbs) {
        if (verb.name == command.name) {
            if (command.args.size() != verb.argumentCount &&
                !(verb.takesMore && command.args.size() > verb.argumentCount)) {
                return BadUsage(ToUtf8(command.name) + " takes " + (verb.takesMore ? "at least " : "") +
                                    std::to_string(verb.argumentCount) +
                                    (verb.argumentCount == 1 ? " argument" : " arguments"),
                                ToUtf8(command.name));
            }
            return verb.run(command);
        }
    }
    return BadUsage("unknown command " + Quoted(command.name));
}

} // namespace
} // namespace uidriver

int wmain(int argc, wchar_t** argv) {
    return uidriver::Run(argc, argv);
}
