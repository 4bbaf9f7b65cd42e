#pragma once

#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"

class CUiEditBox;

// Window 100: the guideline the user accepts before the authorisation panel, or denies to quit. Text box
// 200 shows the guideline, 201 the information notice.
class GuidelinePanel : public LoginPanel {
  public:
    static constexpr std::int32_t kId = 100;

    explicit GuidelinePanel(LogonScene& scene) : LoginPanel(kId, scene) {}

    // The layout's controls only: the sheet and buttons come with the attachment.
    void Create() override;
    void OnAttached() override;
    void SetTexts(const tagQN_STRING& guideline, const tagQN_STRING& information);

    void DrawButtons() override;
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool Update() override;
    bool Take() override;
    void SlideInForward() override;

    LoginButton& Accept() { return accept_; }
    LoginButton& Deny() { return deny_; }
    CUiEditBox* GuidelineBox() const { return guideline_; }
    CUiEditBox* InformationBox() const { return information_; }

  private:
    LoginButton accept_;
    LoginButton deny_;
    CUiEditBox* guideline_ = nullptr;
    CUiEditBox* information_ = nullptr;
};

// The text from its start: the box emptied, the text set and the caret at 0. Nothing without a box.
void SetPanelText(CUiEditBox* box, const tagQN_STRING& text);
