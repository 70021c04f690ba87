// ui/win32/FormWindow.h: the real window of one loaded form and the windows of its controls, kept in
// step with the model both ways (the form's Observer one way, notifications the other).
#pragma once

#include "ui/Form.h"
#include "ui/PictureFit.h"
#include "ui/win32/MenuBar.h"

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

namespace ui::win32 {

class Win32Host;

/// Marks model -> window writes in progress: the notifications they cause are echoes, not user actions.
class Syncing {
  public:
    explicit Syncing(int& depth) : depth_(depth) { ++depth_; }
    ~Syncing() { --depth_; }
    Syncing(const Syncing&) = delete;
    Syncing& operator=(const Syncing&) = delete;

  private:
    int& depth_;
};

/// List boxes with check boxes and list views with check boxes are list-view windows with check marks.
bool HasListViewChecks(const Control& control);
/// The command id of a toolbar's button (toolbars' ids start at 100; at most 64 buttons each).
int ToolbarCommand(int toolbarId, size_t button);

/// The window class of every form window.
inline constexpr wchar_t kFormClass[] = L"PakronaForm";
/// The props the UI driver finds windows by: an atom of the name, and 1 + ControlKind for controls.
inline constexpr wchar_t kNameProp[] = L"PakronaName";
inline constexpr wchar_t kKindProp[] = L"PakronaKind";
/// Menus stay inside their process under Wine, so a form window also names its menu bar and each command
/// of it for the UI driver: "PakronaMenuBar" holds the bar's handle, and "PakronaMenu:" + the caption path
/// (MenuBar::Command) the command id, with kMenuGreyed added while it cannot be chosen.
inline constexpr wchar_t kMenuBarProp[] = L"PakronaMenuBar";
inline constexpr wchar_t kMenuCommandProp[] = L"PakronaMenu:";
inline constexpr UINT_PTR kMenuGreyed = 0x10000;
/// The timer that writes long texts into their boxes; the timers of Timer controls have the controls' ids.
inline constexpr UINT_PTR kFillTimer = 1;

class FormWindow : public Observer {
  public:
    FormWindow(Win32Host& host, Form& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    /// Creates the (hidden) form window and its controls; false when Windows refused.
    bool Create();
    /// Destroys the windows. With `formGone` the form object is being destroyed: neither it nor its
    /// controls are touched any more.
    void Destroy(bool formGone);
    bool IsInUse() const { return depth_ > 0; }

    HWND Hwnd() const { return hwnd_; }
    Form& GetForm() const { return form_; }
    HACCEL Accelerators() const { return menus_.Accelerators(); }
    HWND MdiClient() const { return mdiClient_; }
    HMENU MenuBarHandle() const { return menus_.Bar(); }
    HMENU WindowMenu() const { return menus_.WindowMenu(); }

    void Show(bool modal, HWND owner);
    void Hide();
    void Focus();
    void FocusControl(Control& control);
    void TimerChanged(Timer& timer);
    void PopupMenu(Menu& menu);
    /// The control whose window this is, or none.
    Control* ControlAt(HWND hwnd);

    void ControlChanged(Control& control, Change change) override;
    void FormChanged(Form& form) override;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    /// The window procedure before a link label's static: it acts on the release of the left button.
    static LRESULT CALLBACK LinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);

  private:
    struct ControlWindow {
        Control* control = nullptr; // borrowed: lives as long as the form
        HWND hwnd = nullptr;
        int id = 0;
        ATOM nameAtom = 0;
        HBITMAP picture = nullptr; // as loaded
        HBITMAP bitmap = nullptr;  // as shown: the picture made to the box
        PixelSize shownSize;
        bool stretched = false;
        HIMAGELIST images = nullptr;                // a toolbar's or list view's pictures
        std::map<std::string, HTREEITEM> treeItems; // tree views: node key -> item
        std::vector<std::string> treeKeys;          // tree views: item lParam -> node key
        bool textPending = false;                   // a hidden multi-line box's text not written yet
        std::wstring boxText; // multi-line boxes: the text the box holds or is given a piece at a time
        size_t filled = 0;    // how much of boxText the box holds
        bool selectionPending = false; // the selection lies beyond what the box holds

        bool Filling() const { return filled < boxText.size(); }
    };

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code, HWND from);
    LRESULT OnNotify(NMHDR& header);
    LRESULT OnControlColor(HDC dc, HWND from, bool isStatic);
    void OnSized();
    /// The MDI frame shows the active document's menu bar: menu commands go to that document.
    bool ForwardToActiveChild(WPARAM wParam, LPARAM lParam);
    void RebuildMenus();
    /// The props that name the menu bar and its commands, after each build of the bar.
    void PublishMenus();
    void RemoveMenuProps();

    // Creating control windows and writing model state into them (ControlWindows.cpp).
    void CreateControl(Control& control);
    void AddListViewPicture(ControlWindow& window);
    void AddToolbarButtons(ControlWindow& window);
    void ArrangeZOrder();
    void WriteAll(ControlWindow& window);
    void WriteText(ControlWindow& window);
    void WriteValue(ControlWindow& window);
    void WriteItems(ControlWindow& window);
    /// One item inserted, removed or changed (ListControl::ChangedIndex), alone in list and combo boxes
    /// that were in step with the list before; any other window refills.
    void WriteItem(ControlWindow& window, Change change);
    void WriteSelection(ControlWindow& window);
    /// A multi-line box's text: a long text of which few lines changed gets those lines alone; another
    /// gets its first lines at once and the rest a piece at each tick of the fill timer while the box stays
    /// read-only, so that the window answers meanwhile.
    void StartFill(ControlWindow& window);
    void FillPieces();
    void AppendPiece(ControlWindow& window);
    /// Replaces [from, to) of the box's text, the selection and the lines in view left where they were.
    void ReplaceInBox(ControlWindow& window, size_t from, size_t to, std::wstring_view text);
    /// The box takes input again; a selection asked for meanwhile is shown now.
    void EndFill(ControlWindow& window);
    void WriteFont(ControlWindow& window);
    void WritePicture(ControlWindow& window);
    void ShowPicture(ControlWindow& window);
    void WriteBounds(ControlWindow& window);
    /// Enabled and visible, taking the containers into account, for `control` and what it contains.
    void WriteEnabledVisible(Control& control);
    /// Paints the transparent labels again, over what lies beneath them.
    void RepaintTransparentLabels();
    RECT PixelRect(const Control& control) const;
    void ReadListSelection(ControlWindow& window);
    void WriteFormState();

    ControlWindow* WindowOf(const Control& control);
    ControlWindow* WindowOf(HWND hwnd);
    ControlWindow* WindowOfId(int id);
    Button* FindButton(bool isDefault) const;
    /// The link label whose window this is, or none.
    Label* LinkOf(HWND hwnd);

    Win32Host& host_;
    Form& form_;
    HWND hwnd_ = nullptr;
    HWND mdiClient_ = nullptr;
    HWND toolTip_ = nullptr;
    ATOM nameAtom_ = 0;
    std::vector<ControlWindow> controls_;
    std::map<UINT_PTR, Timer*> timers_;
    MenuBar menus_;
    std::map<int, std::wstring> toolbarTips_;
    std::vector<std::wstring> menuProps_; // the command props now set
    int dpi_ = 96;
    int depth_ = 0;     // nesting of window procedure calls now running for this window
    int syncing_ = 0;   // model -> window writes in progress: their notifications are echoes
    bool gone_ = false; // destroyed: messages go to the default procedure only
    bool shownOnce_ = false;
    HWND lastFocus_ = nullptr;
};

} // namespace ui::win32
