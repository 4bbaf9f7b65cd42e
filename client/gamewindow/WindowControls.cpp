/*
 * Gives layout controls of the game windows their shared behaviour: a sprite picture, a timed
 * progress display, a rendered model preview and a list of owned records. Both picture helpers
 * reset their control to a blank picture on Attach and later change only its sprite handle.
 * Control pointers may be null, and the step that would use them is then skipped.
 */
#include "client/gamewindow/WindowControls.h"

#include <cmath>

#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiGauge.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFFFFFFFF;

void ResetPicture(CUiImage& picture, std::int16_t width, std::int16_t height, std::int16_t offsetX,
                  std::int16_t offsetY) {
    picture.sprite = -1;
    picture.spriteWidth = width;
    picture.spriteHeight = height;
    picture.spriteColour = kOpaque;
    picture.drawFlags = 0;
    picture.offsetX = offsetX;
    picture.offsetY = offsetY;
}

std::int32_t IdOf(const CUiControl* control) { return control ? std::int32_t(control->GetId()) : -1; }

}  // namespace

void ImageBinding::Attach(CUiImage* picture) {
    if (!picture) return;
    // Attaching again moves the binding to the new control; the earlier one keeps the sprite it
    // shows.
    picture_ = picture;
    const UiRect& rect = picture->GetRect();
    ResetPicture(*picture, rect.width, rect.height, 0, 0);
}

void ImageBinding::SetSpriteHandle(std::int32_t sprite) {
    if (picture_) picture_->sprite = sprite;
}

std::int32_t ImageBinding::GetImageId() const { return IdOf(picture_); }

void TimedProgressIndicator::SetControls(CUiGauge* gauge, CUiControl* label, CUiControl* percentLabel) {
    gauge_ = gauge;
    label_ = label;
    percentLabel_ = percentLabel;
}

void TimedProgressIndicator::SetLabelText(std::u16string_view text) {
    if (label_) label_->SetText(text);
}

void TimedProgressIndicator::GetLabelText(std::u16string& out) const {
    out.clear();
    if (label_) out = label_->GetText();
}

void TimedProgressIndicator::UpdateProgress() {
    const double percent = GetPercent();
    // The gauge cuts off while the label rounds: at 99.96 the gauge stands at 99 and the label
    // reads "100.0 %".
    if (gauge_) gauge_->SetValue(static_cast<std::uint32_t>(std::trunc(percent)));
    if (percentLabel_) percentLabel_->SetText(platform::WideFormatString(u"%0.1f %%", percent));
}

void PreviewImage::Attach(CUiImage* picture, const char16_t* modelPath, std::int16_t width,
                          std::int16_t height, std::int16_t offsetX, std::int16_t offsetY) {
    // Unlike ImageBinding, a null picture replaces the earlier one here, and the model is still
    // loaded.
    picture_ = picture;
    if (picture) {
        picture->SetStyle(picture->GetStyle() | CUiImage::kUnderBorder);
        ResetPicture(*picture, width, height, offsetX, offsetY);
    }
    SetModelPath(modelPath);
}

void PreviewImage::Render(CXm3DObject* model, tagQN_VIEWPORT* viewport) {
    if (!targetMade_) {
        // Set before the sprite is created, so creation is tried once only, even if it fails.
        targetMade_ = true;
        CreateSprite({kTargetSize, kTargetSize});
    }
    SetModelObject(model);
    ModelPreview::Render(viewport);
    // Set again on each call, because Attach puts the handle back to -1.
    if (picture_) picture_->sprite = SpriteHandle();
}

std::int32_t PreviewImage::GetControlId() const { return IdOf(picture_); }

void OwnedRecordList::Clear() {
    // Destroys the records, so pointers taken from Records() end here. Add does not touch the
    // counter; whoever fills the list keeps it.
    records_.clear();
    counter = 0;
}
