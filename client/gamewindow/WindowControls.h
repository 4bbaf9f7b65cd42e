#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/core/AudioTimer.h"
#include "client/model/preview/ModelPreview.h"
#include "client/xm/Xm3DObject.h"

class CUiControl;
class CUiGauge;
class CUiImage;
struct tagQN_VIEWPORT;

// The small members the game windows embed to give controls of their layout a shared behaviour. None owns
// the controls it points to: the window's control tree does.

// An engine sprite shown in a picture control, centred and unscaled.
class ImageBinding {
  public:
    virtual ~ImageBinding() = default;

    // Null is ignored; the control's picture becomes nothing drawn at its own size, opaque, unshifted.
    void Attach(CUiImage* picture);
    // Only the handle changes; nothing before Attach.
    void SetSpriteHandle(std::int32_t sprite);
    std::int32_t GetImageId() const;

  private:
    CUiImage* picture_ = nullptr;
};

// The progress of a production, mining or repair step on the audio clock: a gauge of whole percents, a
// label, and the percentage as "%0.1f %".
class TimedProgressIndicator : public AudioTimer {
  public:
    void SetControls(CUiGauge* gauge, CUiControl* label, CUiControl* percentLabel);
    void SetLabelText(std::u16string_view text);
    // Emptied first; stays empty without a label.
    void GetLabelText(std::u16string& out) const;
    void UpdateProgress();

  private:
    CUiGauge* gauge_ = nullptr;
    CUiControl* label_ = nullptr;
    CUiControl* percentLabel_ = nullptr;
};

// A model drawn into a 512 x 512 render target and shown in a picture control under its border.
class PreviewImage : public ModelPreview {
  public:
    static constexpr std::int16_t kTargetSize = 512;

    // Loads the backdrop model from the path.
    void Attach(CUiImage* picture, const char16_t* modelPath, std::int16_t width, std::int16_t height,
                std::int16_t offsetX, std::int16_t offsetY);
    // The render target made on the first call; the picture then shows it.
    void Render(CXm3DObject* model, tagQN_VIEWPORT* viewport);
    std::int32_t GetControlId() const;

  private:
    CUiImage* picture_ = nullptr;
    bool targetMade_ = false;
};

// The records a list window fills, owned here; each carries its text.
struct OwnedRecord {
    std::uint32_t key = 0;
    std::u16string text;
};

class OwnedRecordList {
  public:
    virtual ~OwnedRecordList() = default;

    void Add(std::unique_ptr<OwnedRecord> record) { records_.push_back(std::move(record)); }
    // Every record goes and the counter returns to 0.
    void Clear();
    const std::vector<std::unique_ptr<OwnedRecord>>& Records() const { return records_; }
    std::uint32_t counter = 0;

  private:
    std::vector<std::unique_ptr<OwnedRecord>> records_;
};
