/*
 * Keeps the state of an open dialog behind one mutex, for the back ends that derive from it to
 * draw and pump. Operations that change something lock, change, unlock and then call Changed or
 * Woken; the hooks come after the unlock because the mutex is not recursive and an override may
 * read the state again. Getters hand out copies, so no caller holds a reference into state that
 * another thread is changing.
 */
#include "platform/dialog/Dialog.h"

#include <algorithm>

namespace platform::dialog {

Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : template_(dialogTemplate), caption_(dialogTemplate.caption) {
    for (const ControlTemplate& control : template_.controls) {
        // Two controls with the same id share one state, and the later one's kind, visibility and
        // text win. The other fields keep their defaults: enabled, no icon, progress 0 in 0 to
        // 100.
        ControlState& state = controls_[control.id];
        state.kind = control.kind;
        state.visible = control.visible;
        state.text = control.text;
    }
}

Dialog::~Dialog() = default;

template <typename Change>
void Dialog::Update(std::uint16_t id, Change change) {
    {
        // The change runs under the lock, so it must not call back into the dialog. An unknown id
        // returns before Changed and causes no redraw.
        std::lock_guard lock(mutex_);
        const auto found = controls_.find(id);
        if (found == controls_.end()) return;
        change(found->second);
    }
    Changed();
}

void Dialog::Enable(std::uint16_t id, bool enabled) {
    Update(id, [enabled](ControlState& state) { state.enabled = enabled; });
}

void Dialog::Show(std::uint16_t id, bool visible) {
    Update(id, [visible](ControlState& state) { state.visible = visible; });
}

void Dialog::SetText(std::uint16_t id, std::u16string_view text) {
    // The view is copied into the state's own string before the call returns, so the caller's text
    // may go afterwards.
    Update(id, [text](ControlState& state) { state.text = text; });
}

void Dialog::SetIcon(std::uint16_t id, const Icon* icon) {
    Update(id, [icon](ControlState& state) { state.icon = icon; });
}

void Dialog::SetProgressRange(std::uint16_t id, std::int32_t lower, std::int32_t upper) {
    Update(id, [lower, upper](ControlState& state) {
        state.lower = lower;
        // An inverted range collapses to its lower end, because std::clamp requires lower <=
        // upper: 10 to 5 becomes 10 to 10, and a position of 0 moves to 10.
        state.upper = std::max(lower, upper);
        state.position = std::clamp(state.position, state.lower, state.upper);
    });
}

void Dialog::SetProgress(std::uint16_t id, std::int32_t position) {
    Update(id, [position](ControlState& state) {
        // The range has to be set first: 300 under the default range is stored as 100, and
        // widening the range to 500 later does not bring it back.
        state.position = std::clamp(position, state.lower, state.upper);
    });
}

void Dialog::SetCaption(std::u16string_view caption) {
    {
        std::lock_guard lock(mutex_);
        caption_ = caption;
    }
    Changed();
}

void Dialog::Focus(std::uint16_t id) {
    {
        std::lock_guard lock(mutex_);
        if (!controls_.contains(id)) return;
        focus_ = id;
    }
    Changed();
}

void Dialog::Repaint() { Changed(); }

std::optional<ControlState> Dialog::Control(std::uint16_t id) const {
    std::lock_guard lock(mutex_);
    const auto found = controls_.find(id);
    if (found == controls_.end()) return std::nullopt;
    return found->second;
}

std::u16string Dialog::Caption() const {
    std::lock_guard lock(mutex_);
    return caption_;
}

std::uint16_t Dialog::FocusedControl() const {
    std::lock_guard lock(mutex_);
    return focus_;
}

std::map<std::uint16_t, ControlState> Dialog::Controls() const {
    std::lock_guard lock(mutex_);
    return controls_;
}

void Dialog::Post(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back({message, wParam, lParam});
    }
    Woken();
}

std::optional<WindowMessage> Dialog::TakePosted() {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return std::nullopt;
    const WindowMessage message = posted_.front();
    posted_.pop_front();
    return message;
}

void Dialog::End(std::int32_t result) {
    {
        std::lock_guard lock(mutex_);
        // The first result wins: after End(1), a call of End(2) changes nothing and wakes nobody.
        if (ended_) return;
        ended_ = true;
        result_ = result;
    }
    Woken();
}

bool Dialog::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

std::int32_t Dialog::Result() const {
    // Reads 0 until End was called, so Ended is what tells a result of 0 from an open dialog.
    std::lock_guard lock(mutex_);
    return result_;
}

}  // namespace platform::dialog
