// ui/Form.cpp: form state and its life cycle (load, show, hide, unload), delegated to the host.
#include "ui/Form.h"

#include "ui/Host.h"

#include <utility>

namespace ui {

Form::Form(Host& host, std::string name, Rect bounds, std::string_view caption)
    : host_(host), name_(std::move(name)), bounds_(bounds), caption_(caption) {}

// Only a loaded form reaches the host, and it goes through FormDestroyed instead of Unload, so
// OnQueryUnload and OnUnload never run from the destructor.
Form::~Form() {
    if (loaded_) {
        host_.FormDestroyed(*this);
    }
}

void Form::NotifyForm() {
    if (observer_ != nullptr) {
        observer_->FormChanged(*this);
    }
}

void Form::SetCaption(std::string_view caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = caption;
    NotifyForm();
}

void Form::SetBounds(const Rect& bounds) {
    // A move alone notifies the observer but skips OnResize; OnResize runs only when width or
    // height differ and the form is loaded, e.g. width 4800 to 6000.
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    if (!resized && bounds.left == bounds_.left && bounds.top == bounds_.top) {
        return;
    }
    bounds_ = bounds;
    NotifyForm();
    if (resized && loaded_) {
        OnResize();
    }
}

// The real window already has these bounds, so the observer is not told, and no equality check is
// made; OnResize runs whenever the size differs, loaded or not.
void Form::SetBoundsFromUser(const Rect& bounds) {
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    if (resized) {
        OnResize();
    }
}

void Form::SetState(WindowState state) {
    if (state_ == state) {
        return;
    }
    state_ = state;
    NotifyForm();
}

void Form::SetPointer(MousePointer pointer) {
    if (pointer_ == pointer) {
        return;
    }
    pointer_ = pointer;
    NotifyForm();
}

Control* Form::Find(std::string_view name) const {
    for (Control* control : controls_) {
        if (control->Name() == name) {
            return control;
        }
    }
    return nullptr;
}

Control* Form::FirstInputBox() const {
    for (Control* control : controls_) {
        if (!control->AcceptsInput()) {
            continue;
        }
        // The static_cast relies on Kind() matching the control's class.
        if (control->Kind() == ControlKind::TextBox && !static_cast<TextBox*>(control)->readOnly) {
            return control;
        }
        if (control->Kind() == ControlKind::ComboBox &&
            static_cast<ComboBox*>(control)->style == ComboBox::Style::DropDownCombo) {
            return control;
        }
    }
    return nullptr;
}

void Form::Register(Control* control) {
    controls_.push_back(control);
}

void Form::Unregister(Control* control) {
    std::erase(controls_, control);
}

void Form::Load() {
    if (loaded_) {
        return;
    }
    host_.LoadForm(*this);
    // loaded_ is set before OnLoad, so a second Load returns at once, and OnLoad may call Unload
    // on a loaded form.
    loaded_ = true;
    OnLoad();
}

void Form::Show() {
    Load();
    // OnLoad may have unloaded the form again; then nothing is shown.
    if (loaded_) {
        host_.ShowForm(*this, /*modal=*/false);
    }
}

void Form::ShowModal() {
    Load();
    if (loaded_) {
        host_.ShowForm(*this, /*modal=*/true);
    }
}

void Form::Hide() {
    if (loaded_) {
        host_.HideForm(*this);
    }
}

void Form::Unload() {
    // unloading_ stops a nested Unload from OnUnload or the host's UnloadForm from running the
    // sequence twice; OnQueryUnload is asked only outside such a nesting.
    if (!loaded_ || unloading_ || !OnQueryUnload()) {
        return;
    }
    unloading_ = true;
    OnUnload();
    host_.UnloadForm(*this);
    loaded_ = false;
    visible_ = false;
    unloading_ = false;
}

void Form::SetFocus() {
    if (loaded_) {
        host_.FocusForm(*this);
    }
}

} // namespace ui
