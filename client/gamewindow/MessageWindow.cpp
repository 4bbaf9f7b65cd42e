/*
 * Builds a message box from its flags, sizes it around its text and carries the pressed button to
 * the caller's answer. ShowMessageBox runs Setup, which picks the layout, binds the controls, sets
 * the text and fits the size, then hands the box to the UI manager and enters it with the
 * registry. A press comes through OnNotify to OnCommand, which hides the box, calls the answer
 * and, if the box still exists, takes it out of the registry and closes it. The alive_ token tells
 * OnCommand whether the destructor has run.
 */
#include "client/gamewindow/MessageWindow.h"

#include <memory>
#include <utility>

#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowLayout.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiLabel.h"

namespace {

constexpr std::uint32_t kFirstButtonId = kBoxAccept;
constexpr std::uint32_t kSecondButtonId = kBoxDecline;
constexpr std::uint32_t kWithButtons = 0x10000;
constexpr std::uint32_t kWithQuestion = 0x20000;

// The layouts of the kind bits 0x1, 0x2, 0x4 and 0x8: with 0x10000, with 0x20000.
struct KindLayouts {
    std::uint32_t bit;
    std::int32_t withButtons;
    std::int32_t withQuestion;
};
constexpr KindLayouts kKindLayouts[] = {{0x1, 241, 237}, {0x2, 240, 236}, {0x4, 239, 235}, {0x8, 238, 234}};
constexpr std::int32_t kPlainLayout = 240;

}  // namespace

// The lowest kind bit set decides, and 0x10000 wins over 0x20000. Flags 0x10004 skip the rows 0x1
// and 0x2, match 0x4 and give 239; 0x20008 gives 234. A kind bit with neither of the two, or no
// kind bit at all, gives 240.
std::int32_t MessageWindow::LayoutForFlags(std::uint32_t flags) {
    for (const KindLayouts& kind : kKindLayouts) {
        if (!(flags & kind.bit)) continue;
        if (flags & kWithButtons) return kind.withButtons;
        if (flags & kWithQuestion) return kind.withQuestion;
        return kPlainLayout;
    }
    return kPlainLayout;
}

MessageWindow::~MessageWindow() {
    *alive_ = false;
    if (GameWindowRegistry* registry = GameWindowRegistry::Existing()) registry->RemoveMessageWindow(this);
}

void MessageWindow::Setup(std::uint32_t flags, const char16_t* caption, const char16_t* text,
                          MessageBoxAnswer answer, bool keepCentred) {
    answer_ = std::move(answer);
    keepCentred_ = keepCentred;
    flags_ = flags;
    // The layout comes first because it binds the controls that the text and the fit need; the fit
    // comes last because it measures the text just set.
    BuildLayoutForFlags(flags);
    if (caption) CUiWindow::SetText(caption);
    if (text) SetMessageText(text);
    FitToText();
}

void MessageWindow::BuildLayoutForFlags(std::uint32_t flags) {
    BuildWindowLayout(*this, LayoutForFlags(flags));
    OnAttached();
}

void MessageWindow::SetMessageText(const std::u16string& text) {
    text_ = text;
    if (textControl_) textControl_->SetText(text);
}

void MessageWindow::OnAttached() {
    textControl_ = Bind<CUiLabel>(kTextId);
    // A notice has one button; a box without either has nothing to press and waits for the queue's clear.
    firstButton_ = BindIfPresent<CUiButton>(kFirstButtonId);
    secondButton_ = BindIfPresent<CUiButton>(kSecondButtonId);
    if (!textControl_) return;
    const UiRect w = GetScreenRect();
    const UiRect t = textControl_->GetClientRect();
    left_ = static_cast<std::int16_t>(t.x - w.x);
    right_ = static_cast<std::int16_t>(w.width - (t.x + t.width));
    top_ = static_cast<std::int16_t>(t.y - w.y);
    bottom_ = static_cast<std::int16_t>(w.height - t.height);
    // The distance is kept from the window's bottom so that the button can follow it: height 200
    // and a button at 160 give 40, and a box fitted to height 260 then places the button at 220.
    if (firstButton_)
        firstButtonDistance_ = static_cast<std::int16_t>(w.height - firstButton_->GetClientRect().y);
    if (secondButton_)
        secondButtonDistance_ = static_cast<std::int16_t>(w.height - secondButton_->GetClientRect().y);
}

void MessageWindow::FitToText() {
    if (!textControl_) return;
    textControl_->MeasureText();
    const UiRect t = textControl_->GetClientRect();
    const auto width = static_cast<std::int16_t>(t.width + t.x + left_ + right_);
    const auto height = static_cast<std::int16_t>(t.height + top_ + bottom_);
    SetSize(width, height);
    // The buttons go down with the text and keep the places across that their layout gives them.
    if (firstButton_)
        firstButton_->SetPosition(firstButton_->GetRect().x,
                                  static_cast<std::int16_t>(height - firstButtonDistance_));
    if (secondButton_)
        secondButton_->SetPosition(secondButton_->GetRect().x,
                                   static_cast<std::int16_t>(height - secondButtonDistance_));
}

void MessageWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) OnCommand(senderId);
    GameWindow::OnNotify(senderId, code, argument);
}

void MessageWindow::OnFrame() {
    // Centring is repeated on each call, so a box moved in between does not stay where it was put.
    if (keepCentred_) CenterOnScreen();
}

void MessageWindow::OnCommand(std::uint32_t childId) {
    if (childId != kFirstButtonId && childId != kSecondButtonId) return;
    // Hidden before the answer runs, so the box is already off the screen when the answer opens
    // something else.
    ShowEx(false, true, true);
    // A second owner of the token keeps it readable after the box is deleted; reading alive_
    // itself would then touch freed memory.
    const std::shared_ptr<const bool> alive = alive_;
    // A copy: the answer may delete the box with what it owns.
    const MessageBoxAnswer answer = answer_;
    answer(static_cast<std::int32_t>(childId));
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    registry.EnableInput();
    // An answer that closed every window (leaving the game) took this box with them.
    if (!*alive) return;
    registry.RemoveMessageWindow(this);
    Close();
}

MessageWindow* ShowMessageBox(std::uint32_t flags, const char16_t* caption, const char16_t* text,
                              MessageBoxAnswer answer, bool keepCentred, bool modal) {
    auto box = std::make_unique<MessageWindow>();
    box->Setup(flags, caption, text, std::move(answer), keepCentred);
    // Centred only after Setup, since fitting to the text changes the size.
    box->CenterOnScreen();
    box->SetModal(modal);
    // Ownership passes to the manager here and box becomes null, so the code below works on the
    // plain pointer returned.
    auto* added = static_cast<MessageWindow*>(CUiManager::GetInstance().AddWindow(std::move(box)));
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    // A box raised before the first game entry still shows: the queue is made for it.
    registry.Queue();
    registry.PushMessageWindow(added);
    return added;
}

MessageWindow* ShowMessageBox(std::uint32_t flags, const char16_t* caption, const char16_t* text,
                              MessageBoxCallback callback, std::uint32_t context, bool keepCentred,
                              bool modal) {
    return ShowMessageBox(flags, caption, text, MessageBoxAnswer(callback, context), keepCentred, modal);
}

void ShowRefusalBox(const char16_t* text, MessageBoxCallback callback, std::uint32_t context) {
    ShowMessageBox(box_kind::kRefusal, nullptr, text, callback, context, true, true);
}
