/*
 * Keeps a sheet only once its file has loaded, so Draw never meets a half-read one.
 */
#include "client/logon/PanelSheet.h"

#include "client/ui/files/UiSpriteSheet.h"

// Defined here because unique_ptr needs the complete CUiSpriteSheet to delete it.
PanelSheet::PanelSheet() = default;
PanelSheet::~PanelSheet() = default;

void PanelSheet::Load(const char16_t* file) {
    if (sheet_) return;
    auto sheet = std::make_unique<CUiSpriteSheet>();
    if (CUiSpriteSheetLoader().Load(*sheet, file)) sheet_ = std::move(sheet);
}

void PanelSheet::Draw(std::int16_t x, std::int16_t y) const {
    if (sheet_) sheet_->Draw(x, y);
}
