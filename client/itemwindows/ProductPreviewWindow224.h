#pragma once

#include <cstdint>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/itemwindows/ClothesAvatar.h"
#include "client/itemwindows/ProductPreviewWindow.h"

class CUiGrid;
class DyeTemplate;

// The clothes preview (224): both materials are required, and a dye chosen as the second material offers
// its colours in a grid; the chosen colour number goes out with the produce request, and only a player
// skilled enough for the dye may use it. An avatar of the player's sex wears the product in its colour and
// turns while dragged. Back shows the clothes list in the next frame.
class ProductPreviewWindow224 final : public ProductPreviewWindow,
                                      public PictureWindow,
                                      public PreviewDragSource {
  public:
    static constexpr std::int32_t kId = 224;
    static constexpr std::uint32_t kViewport = 203, kSexSwitch = 204, kSwatch = 209, kColourLabel = 210,
                                   kColourGrid = 211;
    static constexpr std::int32_t kUnknownSex = ClothesAvatar::kUnknownSex;

    ProductPreviewWindow224() : ProductPreviewWindow(kId) {}
    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // Taken only while the sex is not yet known.
    void SetAvatarSex(std::int32_t sex) override {
        if (avatarSex_ == kUnknownSex) avatarSex_ = sex;
    }

    std::int32_t AvatarSex() const { return avatarSex_; }
    const ClothesAvatar& Avatar() const { return avatar_; }

    // The avatar's part colours put on again, then the product's picture.
    void ReloadThumbnails() override;
    // PictureWindow: the avatar's frame ("ReloadPictureCharaTcbTcb").
    void RenderPicture(std::int32_t /*flag*/) override { avatar_.Render(); }
    // PreviewDragSource: the drag on the avatar ended, it no longer turns.
    void EndPreviewDrag() override { avatar_.EndTurn(); }

  private:
    void OnShown() override;
    bool AcceptsChoice(const std::vector<const MaterialSelection*>& chosen) override;
    std::uint8_t FlagByte() const override { return static_cast<std::uint8_t>(colourIndex_ & 0xFF); }
    void ShowListWindow() override;

    // The grid and the swatch hidden, the grid emptied, the colour label emptied and disabled, colour 0.
    void ClearDyeControls();
    // A chosen list-2 row: a dye's colours fill the grid, any other template clears it.
    void OnMaterial2Chosen();
    // The grid's position chosen: its colour shown and, for a dye, taken as the colour index.
    void OnColourChosen();
    void ShowChosenColour();
    const DyeTemplate* ChosenDye() const;
    void BeginTurn();
    void EachFrame();
    std::int32_t ColourValue() const;

    CUiGrid* colourGrid_ = nullptr;
    CUiControl* swatch_ = nullptr;
    CUiControl* colourLabel_ = nullptr;
    std::int32_t avatarSex_ = kUnknownSex;
    ClothesAvatar avatar_;
};
