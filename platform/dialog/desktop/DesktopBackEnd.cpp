/*
 * Draws dialogs and boxes in SDL windows, from a modal loop on the calling thread. RunModal opens
 * the window, sends WM_INITDIALOG and enters Pump, which hands out posted messages, redraws when
 * something changed and turns SDL events into commands. A box owned by a dialog runs a nested Pump
 * over the same queue, while an ownerless box is a DesktopDialog with a small procedure of its
 * own. Other threads just change state or post, then push a wake event. A termination signal sets
 * a flag that the loops poll, and each open dialog and box then ends as cancelled.
 */
#include "platform/dialog/desktop/DesktopBackEnd.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/text/Utf8.h"

namespace platform::dialog {

namespace {

// Set by a termination request (SIGTERM, SIGINT) while a dialog of the back end is open; lock-free, so the
// handler may set it and the dialog's thread read it.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Does no more than set the flag, since pushing an SDL event is not allowed in a signal handler.
// The loops notice the flag on their next pass.
extern "C" void OnQuitSignal(int) { quitSignalled.store(true); }

// While a modal loop runs, a termination request closes the dialogs and boxes as a cancel does, so the
// program ends the way it ends on a cancel; outside one the signals keep the dispositions they had.
class QuitSignals {
  public:
    QuitSignals() {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &oldTerminate_);
        sigaction(SIGINT, &action, &oldInterrupt_);
    }
    // Puts back what the constructor saved. Overlapping objects would have to be destroyed in
    // reverse order; OpenLoop avoids the question by keeping a single one.
    ~QuitSignals() {
        sigaction(SIGTERM, &oldTerminate_, nullptr);
        sigaction(SIGINT, &oldInterrupt_, nullptr);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

  private:
    struct sigaction oldTerminate_ {
    }, oldInterrupt_{};
};

// A window of the back end with what it shows.
struct ShownWindow {
    // Owned, and destroyed together with the dialog or box; null when no window could be opened.
    SDL_Window* window = nullptr;
    ~ShownWindow() {
        if (window) SDL_DestroyWindow(window);
    }
};

class Desktop final : public BackEnd {
  public:
    // Starts SDL's video on first use and remembers the outcome: after a failure every later call
    // answers null without trying again. The released object lives until the process ends, so no
    // static destructor runs for it at exit.
    static Desktop* Instance() {
        static Desktop* const instance = []() -> Desktop* {
            // The back end answers termination requests itself (QuitSignals).
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            // Has to follow the hint, because SDL decides on its signal handlers while it starts
            // up.
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
            auto desktop = std::make_unique<Desktop>();
            // SDL_RegisterEvents answers the largest 32-bit value when no event number is left,
            // and without a wake event other threads could not rouse the loop promptly.
            if (!desktop->font || desktop->wakeEvent == std::uint32_t(-1)) return nullptr;
            return desktop.release();
        }();
        return instance;
    }

    Desktop() : font(DialogFont::Open(9)), wakeEvent(SDL_RegisterEvents(1)) {}

    std::int32_t Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) override;
    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) override;
    // A box of its own over the owner's window (null: none).
    std::int32_t MessageBoxOver(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                std::uint32_t type);

    // Once a termination request was seen, every dialog and box ends as cancelled, those opened later
    // at once.
    bool Quitting() {
        // Latched and not cleared again, so a handler that reacts to a cancelled box by opening
        // another gets that one's cancel answer at once.
        if (quitSignalled) quitting_ = true;
        return quitting_;
    }

    std::unique_ptr<DialogFont> font;
    const std::uint32_t wakeEvent;
    // Called once for each DesktopDialog, ownerless boxes included, after its first drawing. If
    // the procedure opens a box during WM_INITDIALOG, that happens inside the box's nested loop,
    // with the box already on the desktop.
    std::function<void(Dialog&)> watcher;
    // How many modal loops are nested; a plain integer, as the dialog's thread alone counts it.
    std::int32_t openLoops = 0;
    // Holds the signal handlers exactly while openLoops is above zero.
    std::optional<QuitSignals> quitSignals;

  private:
    bool quitting_ = false;
};

// The buttons of a box's type and the answer of its close box (none: it cannot be closed).
struct BoxButtons {
    std::vector<std::pair<std::int32_t, std::u16string_view>> buttons;
    std::optional<std::int32_t> closeAnswer;
};

BoxButtons ButtonsOf(std::uint32_t type) {
    // The low four bits select the set of buttons; the remaining bits, such as MB_DEFBUTTON2, do
    // not matter here. A set not listed gets a single OK button.
    switch (type & 0xF) {
        case MB_OKCANCEL:
            return {{{IDOK, u"OK"}, {IDCANCEL, u"キャンセル"}}, IDCANCEL};
        case MB_YESNO:
            return {{{IDYES, u"はい"}, {IDNO, u"いいえ"}}, std::nullopt};
        default:
            return {{{IDOK, u"OK"}}, IDOK};
    }
}

// The answer of a box ended without a choice: its close box's, else its last button's (No).
std::int32_t CancelAnswer(std::uint32_t type) {
    const BoxButtons kinds = ButtonsOf(type);
    return kinds.closeAnswer.value_or(kinds.buttons.back().first);
}

// A box as a small dialog of its own: the text above a row of buttons, the default one as the type says.
DialogTemplate BoxTemplate(DialogFont& font, std::u16string_view text, std::u16string_view caption,
                           std::uint32_t type) {
    std::int32_t widest = 0, lines = 0;
    // Finds the line count and the widest line. The <= lets an empty text, or the empty line after
    // a final line feed, count as a line: "a\n" gives 2.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        widest = std::max(widest, font.TextWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    // Turns pixels into horizontal dialog units, rounded up so that the text is not cut short.
    // With a base width of 7, 100 pixels become (400 + 6) / 7 = 58 units. The cap of 2000 keeps
    // the sums below within 16 bits.
    const auto units = [&font](std::int32_t pixels) {
        return std::int16_t(std::min(2000, (pixels * 4 + font.BaseWidth() - 1) / font.BaseWidth()));
    };
    const BoxButtons kinds = ButtonsOf(type);
    // Every button takes 55 units: 50 for itself and 5 for the gap.
    const std::int16_t buttonsWidth = std::int16_t(kinds.buttons.size() * 55);
    const std::int16_t textWidth = std::max<std::int16_t>(units(widest), buttonsWidth);
    // Eight units make one line, and at most 60 lines are given room, so the box is no taller than
    // 480 + 40 units.
    const std::int16_t textHeight = std::int16_t(std::min(lines, 60) * 8);
    DialogTemplate box{
        0, std::u16string(caption), std::int16_t(textWidth + 20), std::int16_t(textHeight + 40), u"", 9, {}};
    box.controls.push_back(
        {kBoxTextId, ControlKind::Text, std::u16string(text), {10, 10, textWidth, textHeight}, true});
    // MB_DEFBUTTON2 counts only when there is a second button; a box with OK alone keeps it as the
    // default.
    const std::size_t defaultIndex = (type & MB_DEFBUTTON2) && kinds.buttons.size() > 1 ? 1 : 0;
    // Aligns the row to the right with a margin of 10. For a short text over two buttons the box
    // is 130 wide, x starts at 130 - 10 - 110 + 5 = 15, and the buttons span 15 to 65 and 70 to
    // 120.
    std::int16_t x = std::int16_t(box.width - 10 - buttonsWidth + 5);
    for (std::size_t i = 0; i < kinds.buttons.size(); ++i, x = std::int16_t(x + 55)) {
        // A button's id is the answer it stands for, so the event code can use the id it hits
        // directly as the result.
        box.controls.push_back({std::uint16_t(kinds.buttons[i].first),
                                i == defaultIndex ? ControlKind::DefaultPushButton : ControlKind::PushButton,
                                std::u16string(kinds.buttons[i].second),
                                {x, std::int16_t(textHeight + 20), 50, 14},
                                true});
    }
    return box;
}

class DesktopDialog final : public Dialog {
  public:
    // cancelResult: what the dialog ends with on a termination request.
    // owner: the window the dialog belongs to (null: none), which the dialog is kept above.
    DesktopDialog(Desktop& desktop, const DialogTemplate& dialogTemplate, DialogProcedure procedure,
                  std::int32_t cancelResult, SDL_Window* owner = nullptr)
        : Dialog(dialogTemplate),
          desktop_(desktop),
          painter_(*desktop.font),
          procedure_(std::move(procedure)),
          cancelResult_(cancelResult),
          owner_(owner) {}

    // Runs the dialog once, from opening its window to its result. The window outlives this call
    // and goes when the object is destroyed.
    std::int32_t RunModal() {
        // A request already seen ends the dialog before a window opens, and the procedure gets no
        // message at all.
        if (desktop_.Quitting()) return cancelResult_;
        // The termination requests are the loop's before its window shows, so one sent at the sight of
        // the window closes it as a cancel.
        const OpenLoop loop(desktop_);
        window_.window = OpenWindow(Template(), Caption());
        // Without a window the procedure is not called either, so a -1 from here means that
        // WM_INITDIALOG was not sent.
        if (!window_.window) return -1;
        if (owner_) KeepAbove(window_.window, owner_);
        // Called before the first drawing, so texts and states set during initialization are in
        // the first picture.
        procedure_(*this, WM_INITDIALOG, 0, 0);
        Pump([this] { return Ended(); });
        return Result();
    }

    // Opens a box over the dialog and blocks in a nested Pump until the box has a result. Since
    // the procedure keeps getting messages meanwhile, it may open further boxes; their calls
    // return first, innermost to outermost.
    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) override {
        if (desktop_.Quitting()) return CancelAnswer(type);
        auto box = std::make_unique<Box>(BoxTemplate(*desktop_.font, text, caption, type),
                                         ButtonsOf(type).closeAnswer, CancelAnswer(type));
        box->shown.window = OpenWindow(box->dialogTemplate, caption);
        if (!box->shown.window) return -1;
        KeepAbove(box->shown.window, window_.window);
        // The Box is held by pointer, so its address stays good when a nested box makes the vector
        // grow.
        Box* const open = box.get();
        boxes_.push_back(std::move(box));
        Pump([open] { return open->result.has_value(); });
        // Read before the erase below, which destroys the box and its window.
        const std::int32_t result = *open->result;
        boxes_.erase(
            std::find_if(boxes_.begin(), boxes_.end(), [open](const auto& b) { return b.get() == open; }));
        // The box may have covered part of the dialog, so the dialog is drawn again.
        dirty_ = true;
        return result;
    }

    // Gives the innermost unanswered box its result; the window goes later, when that box's nested
    // loop returns. Boxes already answered are skipped, so with A below B, two calls in a row
    // close B and then A even before B's loop has returned.
    bool CloseOwnedBox(std::int32_t result) override {
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
            if ((*box)->result) continue;
            (*box)->result = result;
            return true;
        }
        return false;
    }

    bool HasOwnedBox() const override {
        return std::any_of(boxes_.begin(), boxes_.end(), [](const auto& box) { return !box->result; });
    }

    // Reads back what the window shows, for the dialog's thread only. The picture stays empty when
    // SDL gives no surface.
    Picture Capture() {
        // Draws first, so that changes made just before the capture are in it.
        Present();
        Picture picture;
        // This surface belongs to the window and must not be freed; the converted copy is ours and
        // is freed below.
        SDL_Surface* shown = SDL_GetWindowSurface(window_.window);
        if (!shown) return picture;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return picture;
        picture.width = converted->w;
        picture.height = converted->h;
        picture.argb.resize(std::size_t(picture.width) * std::size_t(picture.height));
        SDL_LockSurface(converted);
        for (std::int32_t y = 0; y < picture.height; ++y) {
            // The pitch counts bytes and may include padding at the end of a row, so each row's
            // start is computed in bytes and the rows are copied one by one.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(converted->pixels) + std::ptrdiff_t(y) * converted->pitch);
            std::copy_n(row, picture.width, picture.argb.begin() + std::ptrdiff_t(y) * picture.width);
        }
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
        return picture;
    }

    SDL_Window* Window() const { return window_.window; }
    SDL_Window* OpenBoxWindow() const {
        const Box* box = TopBox();
        return box ? box->shown.window : nullptr;
    }

    std::optional<PixelRect> ControlRect(std::uint16_t id) const {
        // Taken from the template, not from the state, so a hidden or disabled control has a
        // rectangle too.
        const ControlTemplate* control = Template().Find(id);
        if (!control) return std::nullopt;
        return painter_.ToPixels(control->place);
    }

  protected:
    void Changed() override {
        // Set before the wake, so the loop that the event rouses finds the change.
        dirty_ = true;
        Wake();
    }
    void Woken() override { Wake(); }

  private:
    // Termination requests are the back end's while one of its modal loops runs.
    class OpenLoop {
      public:
        explicit OpenLoop(Desktop& desktop) : desktop_(desktop) {
            // The outermost loop alone installs the handlers and the last to leave removes them: a
            // dialog that opens an ownerless box counts 0, 1, 2, 1, 0. Without the count, the
            // inner loop's end would take the handlers from the outer one.
            if (desktop_.openLoops++ == 0) desktop_.quitSignals.emplace();
        }
        ~OpenLoop() {
            if (--desktop_.openLoops == 0) desktop_.quitSignals.reset();
        }
        OpenLoop(const OpenLoop&) = delete;
        OpenLoop& operator=(const OpenLoop&) = delete;

      private:
        Desktop& desktop_;
    };

    struct Box {
        Box(DialogTemplate made, std::optional<std::int32_t> close, std::int32_t cancel)
            : dialogTemplate(std::move(made)), closeAnswer(close), cancelAnswer(cancel) {
            // Visibility and enabling keep their defaults, so all buttons of a box can be used
            // from the start.
            for (const ControlTemplate& control : dialogTemplate.controls) {
                ControlState& state = controls[control.id];
                state.kind = control.kind;
                state.text = control.text;
            }
        }
        DialogTemplate dialogTemplate;
        // What the close box and Escape answer; empty for Yes/No, where both are ignored.
        std::optional<std::int32_t> closeAnswer;
        // What a termination request answers, which exists even where closeAnswer is empty.
        std::int32_t cancelAnswer;
        std::map<std::uint16_t, ControlState> controls;
        ShownWindow shown;
        // Empty while the box is open. Setting it is what ends the box's nested loop.
        std::optional<std::int32_t> result;
    };

    // The window belongs to its owner: the desktop marks it transient for the owner's window and keeps
    // it above that window.
    static void KeepAbove(SDL_Window* window, SDL_Window* owner) { SDL_SetWindowModalFor(window, owner); }

    SDL_Window* OpenWindow(const DialogTemplate& dialogTemplate, std::u16string_view caption) {
        // The size comes from the template through the painter, and the window is not resizable. A
        // null result is passed on to the callers, who give up with -1.
        SDL_Window* window = SDL_CreateWindow(Utf16ToUtf8(caption).c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, painter_.Width(dialogTemplate),
                                              painter_.Height(dialogTemplate), SDL_WINDOW_SHOWN);
        // Its surface is made at once: making it may make the window anew on the desktop, which would
        // lose the mark of its owner and leave a box marked for a window that went.
        if (window) SDL_GetWindowSurface(window);
        return window;
    }

    void Wake() {
        // Merges wakes: while one event is still queued, further changes push no other, so a
        // worker that updates a progress bar a thousand times does not flood SDL's queue.
        // HandleEvent clears the flag when the event arrives.
        if (wakePending_.exchange(true)) return;
        SDL_Event event{};
        event.type = desktop_.wakeEvent;
        SDL_PushEvent(&event);
    }

    static void Show(SDL_Window* window, const Picture& picture) {
        SDL_Surface* target = SDL_GetWindowSurface(window);
        if (!target) return;
        // Wraps the picture's pixels without copying them, so the surface must be freed while the
        // picture still exists. The cast is needed because SDL takes a non-const pointer; the blit
        // only reads from it.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(picture.argb.data()), picture.width, picture.height, 32,
            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!source) return;
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window);
    }

    void Present() {
        // Cleared before the state is read: a change made by another thread during the painting
        // sets it again and brings another drawing. Cleared at the end, it would lose that change.
        dirty_ = false;
        const std::u16string caption = Caption();
        if (caption != shownCaption_) {
            SDL_SetWindowTitle(window_.window, Utf16ToUtf8(caption).c_str());
            shownCaption_ = caption;
        }
        Picture picture;
        painter_.Paint(picture, Template(), Controls(), FocusedControl());
        Show(window_.window, picture);
        for (const auto& box : boxes_) {
            // An answered box may still be in the list while a loop nested above it unwinds; it is
            // no longer drawn.
            if (box->result) continue;
            painter_.Paint(picture, box->dialogTemplate, box->controls, 0);
            Show(box->shown.window, picture);
        }
    }

    // The innermost open box, or null.
    Box* TopBox() const {
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box)
            if (!(*box)->result) return box->get();
        return nullptr;
    }

    // The button under the point, shown and enabled, of the template and its controls' state.
    static std::optional<std::uint16_t> ButtonAt(const DialogPainter& painter,
                                                 const DialogTemplate& dialogTemplate,
                                                 const std::map<std::uint16_t, ControlState>& controls,
                                                 std::int32_t x, std::int32_t y) {
        // Goes through the controls in template order, so where two usable buttons overlap the
        // earlier one gets the click.
        for (const ControlTemplate& control : dialogTemplate.controls) {
            if (control.kind != ControlKind::PushButton && control.kind != ControlKind::DefaultPushButton)
                continue;
            const auto state = controls.find(control.id);
            if (state == controls.end() || !state->second.visible || !state->second.enabled) continue;
            if (painter.ToPixels(control.place).Contains(x, y)) return control.id;
        }
        return std::nullopt;
    }

    static std::optional<std::uint16_t> DefaultButton(const DialogTemplate& dialogTemplate,
                                                      const std::map<std::uint16_t, ControlState>& controls) {
        for (const ControlTemplate& control : dialogTemplate.controls) {
            const auto state = controls.find(control.id);
            // A hidden or disabled default button is passed over, and Return then does nothing.
            // The focused control plays no part.
            if (control.kind == ControlKind::DefaultPushButton && state != controls.end() &&
                state->second.enabled && state->second.visible)
                return control.id;
        }
        return std::nullopt;
    }

    // Calls the procedure directly, since input is already handled on the dialog's thread. It
    // returns only after any box opened by the handler has closed.
    void Command(std::uint16_t id) { procedure_(*this, WM_COMMAND, id, 0); }

    void HandleEvent(const SDL_Event& event) {
        // An open box makes the dialog below it modal: clicks and close requests for the dialog's
        // own window are dropped until the box is answered.
        Box* const box = TopBox();
        switch (event.type) {
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    if (box && event.window.windowID == SDL_GetWindowID(box->shown.window)) {
                        // A Yes/No box has no close answer, so its close box leaves it open.
                        if (box->closeAnswer) box->result = *box->closeAnswer;
                    } else if (!box && event.window.windowID == SDL_GetWindowID(window_.window)) {
                        procedure_(*this, WM_CLOSE, 0, 0);
                    }
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    // The desktop uncovered part of a window, so the next pass paints all of them
                    // again.
                    dirty_ = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                if (box) {
                    // The coordinates are relative to the window that got the event, so a click in
                    // another window must not be tested against this box's buttons.
                    if (event.button.windowID != SDL_GetWindowID(box->shown.window)) break;
                    if (const auto id = ButtonAt(painter_, box->dialogTemplate, box->controls, event.button.x,
                                                 event.button.y))
                        box->result = *id;
                } else if (event.button.windowID == SDL_GetWindowID(window_.window)) {
                    if (const auto id =
                            ButtonAt(painter_, Template(), Controls(), event.button.x, event.button.y))
                        Command(*id);
                }
                break;
            case SDL_KEYDOWN:
                // Key events are not matched to a window: they go to the innermost box whenever
                // one is open, whichever window has the keyboard.
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                    if (box) {
                        if (const auto id = DefaultButton(box->dialogTemplate, box->controls))
                            box->result = *id;
                    } else if (const auto id = DefaultButton(Template(), Controls())) {
                        Command(*id);
                    }
                } else if (event.key.keysym.sym == SDLK_ESCAPE) {
                    if (box) {
                        if (box->closeAnswer) box->result = *box->closeAnswer;
                    } else {
                        // Escape counts as the cancel command even if the template has no such
                        // button; the procedure decides what it means.
                        Command(std::uint16_t(IDCANCEL));
                    }
                }
                break;
            default:
                // Nothing else to do here: returning to Pump is enough to get the queue and the
                // dirty flag checked. Cleared before that check, so a post arriving later pushes a
                // new event.
                if (event.type == desktop_.wakeEvent) wakePending_ = false;
                break;
        }
    }

    // Answers every open box and ends the dialog in one go, so the nested loops all find their
    // conditions met and return one after another. The procedure is not told by a message; it
    // notices through the boxes' answers or Ended.
    void Cancel() {
        for (const auto& box : boxes_)
            if (!box->result) box->result = box->cancelAnswer;
        if (!Ended()) End(cancelResult_);
    }

    // The modal loop, shared by the dialog and its boxes; done says which of them it waits for.
    // Every action is followed by a fresh look at done, because a handler may end the dialog or
    // close the box.
    void Pump(const std::function<bool()>& done) {
        while (!done()) {
            if (desktop_.Quitting()) {
                Cancel();
                continue;
            }
            // The queue is emptied before drawing, so the changes made by a run of messages appear
            // in one painting.
            if (const std::optional<WindowMessage> message = TakePosted()) {
                procedure_(*this, message->message, message->wParam, message->lParam);
                continue;
            }
            if (dirty_) Present();
            if (!watched_) {
                // Set before the call, so a watcher that opens a box is not called again from the
                // nested loop.
                watched_ = true;
                if (desktop_.watcher) {
                    desktop_.watcher(*this);
                    // The watcher may have posted messages, changed controls or ended the dialog,
                    // so the loop starts over instead of waiting.
                    continue;
                }
            }
            SDL_Event event;
            // The timeout bounds how long a termination request can go unnoticed, since the signal
            // handler pushes no event: an idle loop looks at the flag about every 100 ms.
            if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
        }
    }

    Desktop& desktop_;
    DialogPainter painter_;
    DialogProcedure procedure_;
    ShownWindow window_;
    const std::int32_t cancelResult_;
    SDL_Window* const owner_;
    // In the order they were opened, innermost last; answered ones stay until their MessageBox
    // call removes them.
    std::vector<std::unique_ptr<Box>> boxes_;
    bool watched_ = false;
    // Starts out true, so the first pass of the loop paints the window.
    std::atomic<bool> dirty_{true};
    std::atomic<bool> wakePending_{false};
    std::u16string shownCaption_;
};

std::int32_t Desktop::Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) {
    // A termination request makes the dialog return IDCANCEL, whatever results its procedure uses.
    DesktopDialog dialog(*this, dialogTemplate, procedure, IDCANCEL);
    return dialog.RunModal();
}

// A box without an owner is a dialog of its own, drawn as every other: a button ends it with its id, the
// close box and Escape as its type says.
std::int32_t Desktop::MessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t type) {
    return MessageBoxOver(nullptr, text, caption, type);
}

std::int32_t Desktop::MessageBoxOver(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                     std::uint32_t type) {
    const BoxButtons kinds = ButtonsOf(type);
    const auto procedure = [&kinds](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                                    std::intptr_t) {
        if (message != WM_COMMAND && message != WM_CLOSE) return false;
        const bool button = message == WM_COMMAND &&
                            std::any_of(kinds.buttons.begin(), kinds.buttons.end(), [wParam](const auto& b) {
                                return std::uintptr_t(b.first) == wParam;
                            });
        // Example: Escape arrives as the command IDCANCEL. In an OK/Cancel box that is a button
        // and the result is IDCANCEL; in an OK box it is none, so the close answer IDOK is used;
        // in a Yes/No box neither applies and the box stays open.
        if (button)
            dialog.End(std::int32_t(wParam));
        else if ((message == WM_CLOSE || wParam == std::uintptr_t(IDCANCEL)) && kinds.closeAnswer)
            dialog.End(*kinds.closeAnswer);
        return true;
    };
    // The procedure refers to the local button list, which stays alive because RunModal returns
    // before this function does.
    DesktopDialog box(*this, BoxTemplate(*font, text, caption, type), procedure, CancelAnswer(type), owner);
    return box.RunModal();
}

}  // namespace

BackEnd* DesktopBackEnd() { return Desktop::Instance(); }

std::int32_t ShowDesktopBoxOver(SDL_Window* owner, std::u16string_view text, std::u16string_view caption,
                                std::uint32_t type) {
    Desktop* desktop = Desktop::Instance();
    // Here -1 means that the back end could not start or that the window could not be opened.
    return desktop ? desktop->MessageBoxOver(owner, text, caption, type) : -1;
}

SDL_Window* DialogWindow(Dialog& dialog) {
    // The cast sorts out dialogs of other back ends, such as a recording one, which have no window
    // and get null.
    auto* desktop = dynamic_cast<DesktopDialog*>(&dialog);
    return desktop ? desktop->Window() : nullptr;
}

SDL_Window* OpenBoxWindow(Dialog& dialog) {
    auto* desktop = dynamic_cast<DesktopDialog*>(&dialog);
    return desktop ? desktop->OpenBoxWindow() : nullptr;
}

void WatchDesktopDialogs(std::function<void(Dialog&)> watcher) {
    // Replaces the previous watcher. When the desktop cannot be started the new one is dropped
    // without notice.
    if (Desktop* desktop = Desktop::Instance()) desktop->watcher = std::move(watcher);
}

std::optional<Picture> CaptureDialog(Dialog& dialog) {
    auto* desktop = dynamic_cast<DesktopDialog*>(&dialog);
    if (!desktop) return std::nullopt;
    // Draws and reads the window, so it belongs on the dialog's thread, for example in a watcher
    // or the procedure.
    return desktop->Capture();
}

std::optional<PixelRect> ControlPixelRect(Dialog& dialog, std::uint16_t id) {
    auto* desktop = dynamic_cast<DesktopDialog*>(&dialog);
    if (!desktop) return std::nullopt;
    // Empty as well when the template has no control with this id.
    return desktop->ControlRect(id);
}

}  // namespace platform::dialog
