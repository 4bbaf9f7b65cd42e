#pragma once

#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"

class CUiEditBox;

// A text the authorisation panel opens (news 103, release history 104): the text box 200 and a back button
// that returns to the authorisation panel.
class InfoTextPanel : public LoginPanel {
  public:
    InfoTextPanel(std::int32_t id, LogonScene& scene, const char16_t* sheetFile)
        : LoginPanel(id, scene), sheetFile_(sheetFile) {}

    void OnAttached() override;
    // Only when the panel has its text box.
    void SetText(const tagQN_STRING& text);

    void DrawButtons() override;
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool Update() override;
    // Every frame of the slide-out posts 5 again: whatever was posted meanwhile is overwritten.
    bool ClosingStep() override;
    bool Take() override;
    void SlideInForward() override;
    virtual void BackPressed();

    LoginButton& Back() { return back_; }
    CUiEditBox* TextBox() const { return text_; }

  private:
    const char16_t* sheetFile_;
    LoginButton back_;
    CUiEditBox* text_ = nullptr;
};

class NewsPanel : public InfoTextPanel {
  public:
    static constexpr std::int32_t kId = 103;
    explicit NewsPanel(LogonScene& scene);
    void Create() override;
};

class ReleaseHistoryPanel : public InfoTextPanel {
  public:
    static constexpr std::int32_t kId = 104;
    explicit ReleaseHistoryPanel(LogonScene& scene);
    void Create() override;
};
