#pragma once
// An open modal dialog as its procedure and the program's other threads see it: the state of its
// controls, its message queue, the boxes it owns and its end.
//
// The control operations may be called from any thread: the state changes before the call returns (a
// later read on any thread sees it) and the back end draws it on the dialog's thread soon after, so a
// worker never waits for the dialog's thread. Messages are handed to the procedure on the dialog's thread
// only, in the order they were posted.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/DialogTemplate.h"
#include "platform/window/WindowMessages.h"

namespace platform::dialog {

class Dialog;

// Called on the dialog's thread for WM_INITDIALOG, WM_COMMAND (wParam the control id), WM_CLOSE and every
// posted message; true when it handled the message.
using DialogProcedure =
    std::function<bool(Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)>;

struct ControlState {
    ControlKind kind = ControlKind::Text;
    bool enabled = true;
    bool visible = true;
    std::u16string text;
    const Icon* icon = nullptr;  // owned by the caller, alive while the dialog is
    std::int32_t lower = 0, upper = 100, position = 0;
};

class Dialog {
  public:
    explicit Dialog(const DialogTemplate& dialogTemplate);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return template_; }

    // Control operations; an id the template lacks changes nothing.
    void Enable(std::uint16_t id, bool enabled);
    void Show(std::uint16_t id, bool visible);
    void SetText(std::uint16_t id, std::u16string_view text);
    void SetIcon(std::uint16_t id, const Icon* icon);
    void SetProgressRange(std::uint16_t id, std::int32_t lower, std::int32_t upper);
    // Kept within the range.
    void SetProgress(std::uint16_t id, std::int32_t position);
    void SetCaption(std::u16string_view caption);
    void Focus(std::uint16_t id);
    // Draws everything again now rather than soon.
    void Repaint();

    std::optional<ControlState> Control(std::uint16_t id) const;
    std::u16string Caption() const;
    std::uint16_t FocusedControl() const;

    // Any thread.
    void Post(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // A modal box owned by the dialog, on the dialog's thread: posted messages still reach the procedure
    // while it is open. The answer (IDOK, IDCANCEL, ...), or the result it was closed with.
    virtual std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                                    std::uint32_t type) = 0;
    // Ends the innermost open box over the dialog with the result; false when none is open.
    virtual bool CloseOwnedBox(std::int32_t result) = 0;
    virtual bool HasOwnedBox() const = 0;

    // The modal loop returns the result once the running handler returns.
    void End(std::int32_t result);
    bool Ended() const;
    std::int32_t Result() const;

  protected:
    // Something changed that the back end has to draw; any thread. Under no lock of the dialog.
    virtual void Changed() = 0;
    // A message was posted; any thread. Under no lock of the dialog.
    virtual void Woken() = 0;
    // The next posted message, when one waits.
    std::optional<WindowMessage> TakePosted();
    // Every control's state and the caption, for drawing.
    std::map<std::uint16_t, ControlState> Controls() const;

  private:
    template <typename Change>
    void Update(std::uint16_t id, Change change);

    const DialogTemplate template_;
    mutable std::mutex mutex_;
    std::map<std::uint16_t, ControlState> controls_;
    std::u16string caption_;
    std::uint16_t focus_ = 0;
    std::deque<WindowMessage> posted_;
    bool ended_ = false;
    std::int32_t result_ = 0;
};

}  // namespace platform::dialog
