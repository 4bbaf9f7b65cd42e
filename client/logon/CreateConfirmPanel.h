#pragma once

#include <array>

#include "client/gamewindow/PictureTcbs.h"
#include "client/logon/LoginButton.h"
#include "client/logon/LoginPanel.h"
#include "client/model/preview/ModelPreview.h"

class CUiControl;
class CUiImage;

// Window 109 (code 11): the new character's summary (labels 201 to 207) beside it walking (picture 200);
// finish builds the creation record and sends the creation request, back returns to the start point (10).
class CreateConfirmPanel : public LoginPanel, public PictureWindow {
  public:
    static constexpr std::int32_t kId = 109;

    explicit CreateConfirmPanel(LogonScene& scene);
    ~CreateConfirmPanel() override;

    void Create() override;
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    void DrawButtons() override;
    void DrawSpriteSheet() override { DrawOwnSheet(); }
    bool Update() override;
    // One frame of the walking preview, asked for by the per-frame hook ("ReloadPictureCharaTcbTcb").
    void RenderPicture(std::int32_t flag) override;
    bool ClosingStep() override;
    bool Take() override;
    void SlideInForward() override;
    void SlideInBack() override;

    // The labels from the creation record: name, faction, sex, the three parameters and the city.
    void FillLabels();

    LoginButton& Back() { return back_; }
    LoginButton& Finish() { return finish_; }
    static constexpr std::uint32_t kFirstLabel = 201, kLastLabel = 207;
    // The summary label of the id (201 to 207), or null.
    CUiControl* Label(std::uint32_t id) const {
        return id >= kFirstLabel && id <= kLastLabel ? labels_[id - kFirstLabel] : nullptr;
    }

  private:
    void FrameInButtons();
    // The record's sex walking in its looks, rendered once.
    void BuildPreview();

    LoginButton back_, finish_;
    ModelPreview preview_;
    CUiImage* picture_ = nullptr;
    std::array<CUiControl*, kLastLabel - kFirstLabel + 1> labels_{};
};

// The labels' texts by the record's values; empty for a value without a row.
std::u16string_view NationalityText(std::int32_t nationality);
std::u16string_view SexText(std::int32_t sex);
std::u16string_view CityText(std::int32_t locationId);
