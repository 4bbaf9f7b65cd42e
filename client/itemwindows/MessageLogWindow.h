#pragma once

#include <cstdint>
#include <string>

#include "client/gamewindow/GameWindow.h"

class CUiEditBox;

// A window that shows message-log lines as one text in its text field (200): the journal (247), the
// talk window (289) and the centred log (248). It keeps no lines of its own; every reload rebuilds the
// text from the log.
class MessageLogWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kTextField = 200;
    static constexpr std::size_t kShownLines = 50;

    explicit MessageLogWindow(std::int32_t id) : GameWindow(id) {}

    void OnAttached() override;
    // The newest 50 lines of the window's kinds, oldest first, one line feed after each.
    void ReloadMessages();
    // The text in the field. Behind other windows the caret goes to the last character, so that the
    // newest line is in view; in front it stays where the player put it while the field has the focus,
    // else it goes to the end.
    void SetText(const std::u16string& text);
    const std::u16string& Text() const { return text_; }

  protected:
    virtual std::uint32_t ShownKinds() const = 0;
    CUiEditBox* TextField() const { return textField_; }

  private:
    CUiEditBox* textField_ = nullptr;
    std::u16string text_;
};

// The NPC talk lines (window 289).
class TalkWindow : public MessageLogWindow {
  public:
    static constexpr std::int32_t kId = 289;

    TalkWindow() : MessageLogWindow(kId) {}

    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Reset() override { ReloadMessages(); }
    void Refresh() override { ReloadMessages(); }

  protected:
    std::uint32_t ShownKinds() const override;
};

// The log of kind 0x4000 (window 248), kept in the middle of the screen; button 201 hides it.
class CenteredLogWindow : public MessageLogWindow {
  public:
    static constexpr std::int32_t kId = 248;
    static constexpr std::uint32_t kCloseButton = 201;

    CenteredLogWindow() : MessageLogWindow(kId) {}

    // The text field bound and emptied.
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { CenterOnScreen(); }

  protected:
    std::uint32_t ShownKinds() const override;
};
