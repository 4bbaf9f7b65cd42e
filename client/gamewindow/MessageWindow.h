#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxAnswer.h"

class CUiButton;
class CUiLabel;

// A game window that takes the command of a child button.
class MessageWindowBase : public GameWindow {
  public:
    virtual void OnCommand(std::uint32_t /*childId*/) {}
};

// One message box: a text, one or two buttons (201 accepts, 202 declines) and the answer that takes the
// pressed button with the caller's context word or the value the box owns for it. Its layout, one of 234-241,
// follows from its flags; it fits its size around its text.
class MessageWindow : public MessageWindowBase {
  public:
    static constexpr std::uint32_t kTextId = 200;

    // The message-box layout of the flags.
    static std::int32_t LayoutForFlags(std::uint32_t flags);

    MessageWindow() = default;
    // A box deleted by any path leaves the queue, so the queue never holds a deleted box.
    ~MessageWindow() override;
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    void Setup(std::uint32_t flags, const char16_t* caption, const char16_t* text, MessageBoxAnswer answer,
               bool keepCentred);
    void BuildLayoutForFlags(std::uint32_t flags);
    void SetMessageText(const std::u16string& text);
    void FitToText();

    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    void OnAttached() override;
    void OnCommand(std::uint32_t childId) override;

    std::uint32_t Flags() const { return flags_; }
    // The text the box was given.
    const std::u16string& Text() const { return text_; }
    const MessageBoxAnswer& Answer() const { return answer_; }
    MessageBoxCallback Callback() const { return answer_.Callback(); }
    std::uint32_t Context() const { return answer_.Context(); }
    bool KeepsCentred() const { return keepCentred_; }

  private:
    CUiLabel* textControl_ = nullptr;
    CUiButton* firstButton_ = nullptr;
    CUiButton* secondButton_ = nullptr;
    std::int16_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    std::int16_t firstButtonDistance_ = 0;
    std::int16_t secondButtonDistance_ = 0;
    MessageBoxAnswer answer_;
    bool keepCentred_ = false;
    std::uint32_t flags_ = 0;
    std::u16string text_;
    // Cleared by the destructor: an answer's callback may delete the box (and another window may take its
    // address), so the box asks this token, not the manager's list, whether it still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Shows a box: made, fitted to its text, centred, made modal or not, added to the UI manager and queued
// (shown at once when no other box waits). Answers the box, which the UI manager owns.
MessageWindow* ShowMessageBox(std::uint32_t flags, const char16_t* caption, const char16_t* text,
                              MessageBoxAnswer answer, bool keepCentred, bool modal);
MessageWindow* ShowMessageBox(std::uint32_t flags, const char16_t* caption, const char16_t* text,
                              MessageBoxCallback callback, std::uint32_t context, bool keepCentred,
                              bool modal);
// The refusal box (0x10004) without caption, kept centred and modal.
void ShowRefusalBox(const char16_t* text, MessageBoxCallback callback, std::uint32_t context);
