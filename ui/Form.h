// ui/Form.h: a window with named controls. Forms declare their controls as members and implement
// their events as member functions; the Host shows them (real windows or headless).
#pragma once

#include "ui/Controls.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Host;

enum class BorderStyle { None, Fixed, Sizable, FixedDialog };
enum class WindowState { Normal, Minimized, Maximized };
enum class StartPosition { Manual, CenterScreen, CenterOwner };
enum class MousePointer { Default, Hourglass, ArrowHourglass };

/// Receives every state change of a form and its controls; the Win32 host keeps real windows in step.
/// FormChanged covers caption, bounds, window state and mouse pointer.
/// Virtual-key codes of the keys OnKeyDown names; letters and digits are their upper-case characters.
namespace key {
constexpr int kEnter = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kSpace = 0x20;
constexpr int kDelete = 0x2E;
constexpr int kF1 = 0x70;
} // namespace key

class Observer {
  public:
    virtual ~Observer() = default;
    virtual void ControlChanged(Control& control, Change change) = 0;
    virtual void FormChanged(Form& form) = 0;
};

class Form {
  public:
    Form(Host& host, std::string name, Rect bounds, std::string_view caption = {});
    /// A loaded form tells its host to drop it (without events).
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    Host& GetHost() const { return host_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    /// Position on the screen and outer size of the window, in twips.
    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    /// Set before the form is loaded.
    BorderStyle border = BorderStyle::Sizable;
    bool controlBox = true;
    bool mdiChild = false;
    bool isMdiFrame = false;
    bool isWizardDialog = false; // receives the package's dialog font
    StartPosition startPosition = StartPosition::Manual;
    WindowState State() const { return state_; }
    void SetState(WindowState state);
    std::uint32_t backColor = SystemColor(15);
    bool showInTaskbar = true;
    /// Set any time.
    MousePointer Pointer() const { return pointer_; }
    void SetPointer(MousePointer pointer);

    /// Every control, in declaration order (menus included).
    const std::vector<Control*>& Controls() const { return controls_; }
    /// The first box, in declaration order, that takes typed input now (a text box that is not read-only
    /// or a combo box one can type into, shown and enabled), or none. A window opens with the focus in it.
    Control* FirstInputBox() const;
    /// The control with exactly this name ("lblPName(1)" for an element of a control array), or none.
    Control* Find(std::string_view name) const;

    /// Shows the form (loading it first); ShowModal returns when the form is hidden or unloaded.
    void Show();
    void ShowModal();
    /// Hides a loaded form; it stays loaded.
    void Hide();
    /// Closes a loaded form: OnQueryUnload may refuse, then OnUnload runs and the host drops its windows.
    /// The form object and its controls keep their state and can be loaded again.
    void Unload();
    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return visible_; }
    /// Takes the input focus.
    void SetFocus();

    /// Loads the form without showing it (runs OnLoad once).
    void Load();

    /// Events of the form itself.
    virtual void OnLoad() {}
    virtual void OnActivate() {}
    /// Return false to keep the form open.
    virtual bool OnQueryUnload() { return true; }
    virtual void OnUnload() {}
    /// The user's session ends (log-off, shut-down): the process may end without any form unloading, so
    /// what must survive is saved here.
    virtual void OnEndSession() {}
    /// The size changed (the user resized it, or it was maximised); Bounds() holds the new size.
    virtual void OnResize() {}
    /// A key (its virtual-key code, as key::kEscape) pressed in the form, before its controls, default
    /// and cancel buttons or menu shortcuts see it. Return true to take it: then nothing else does.
    virtual bool OnKeyDown(int /*key*/) { return false; }

    // Used by hosts.
    void Register(Control* control);
    void Unregister(Control* control);
    void SetObserver(Observer* observer) { observer_ = observer; }
    Observer* GetObserver() const { return observer_; }
    void SetVisibleState(bool visible) { visible_ = visible; }
    void SetLoadedState(bool loaded) { loaded_ = loaded; }
    /// The user moved or resized the window: updates Bounds() and runs OnResize when the size changed.
    void SetBoundsFromUser(const Rect& bounds);
    /// The window was minimised, maximised or restored by the user.
    void SetStateFromUser(WindowState state) { state_ = state; }

  private:
    void NotifyForm();

    Host& host_;
    std::string name_;
    Rect bounds_;
    std::string caption_;
    WindowState state_ = WindowState::Normal;
    MousePointer pointer_ = MousePointer::Default;
    std::vector<Control*> controls_;
    Observer* observer_ = nullptr; // not owned
    bool loaded_ = false;
    bool visible_ = false;
    bool unloading_ = false;
};

} // namespace ui
