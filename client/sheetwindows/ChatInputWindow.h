#pragma once

#include <cstdint>
#include <string>

#include "client/gamewindow/GameWindow.h"

class CUiCheckButton;
class CUiEditBox;

// The input bar at the bottom of the screen (246): one line of local chat, alliance chat or a slash
// command, sent on Enter through the chat senders. It shows whether the input method is open and brings
// the last line sent back on Ctrl+Q.
class ChatInputWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 246;
    static constexpr std::uint32_t kImeOpenIndicator = 200, kImeClosedIndicator = 201, kAllianceSwitch = 202,
                                   kInputLine = 203;
    // The application window's resize.
    static constexpr std::uint32_t kResizedMessage = 5;

    ChatInputWindow() : GameWindow(kId) {}

    void Create() override;
    void OnAttached() override;
    int MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    void Reset() override;

    // The bar as wide as the screen, the input line beside the open indicator.
    void Layout();
    void SubmitLine();
    void FocusInput();
    void SetInputText(const std::u16string& text);

    // The input routine's Enter: the press that closed the bar on an empty line is used up; otherwise,
    // with no window in front, the bar comes to the front with its input line focused.
    void OnEnterPressed();

    const std::u16string& LastLine() const { return lastLine_; }

  private:
    CUiEditBox* input_ = nullptr;
    CUiControl* imeOpen_ = nullptr;
    CUiControl* imeClosed_ = nullptr;
    CUiCheckButton* alliance_ = nullptr;
    std::u16string lastLine_;
    bool enterGuard_ = false;
};
