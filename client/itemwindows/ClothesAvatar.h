#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/model/preview/ModelPreview.h"
#include "client/playerdata/LooksPart.h"

class CUiControl;
class CXm3DObject;
struct tagQNF_ANIMELEMENT;

// The avatar of the clothes preview (224): a human of the player's sex standing in the avatar room in
// its neutral pose and wearing the product, rendered into the sprite of the window's viewport control. It
// turns while the player drags on it.
class ClothesAvatar {
  public:
    static constexpr std::int32_t kMale = 1, kFemale = 2, kUnknownSex = 3;
    static constexpr std::size_t kLooksParts = 20;

    ClothesAvatar();
    ~ClothesAvatar();
    ClothesAvatar(const ClothesAvatar&) = delete;
    ClothesAvatar& operator=(const ClothesAvatar&) = delete;

    void Attach(CUiControl* viewport) { viewport_ = viewport; }
    void ResetCamera() { preview_.ResetCamera(); }
    // The human of the sex loaded in place of any earlier one, with its neutral pose; none for sex 3.
    void Load(std::int32_t sex);
    void Release();
    bool HasModel() const { return model_ != nullptr; }
    CXm3DObject* Model() const { return model_.get(); }
    // The other sex's human in place of this one (3 stays), posed and coloured again.
    void SwitchSex();
    std::int32_t Sex() const { return sex_; }

    // Every part empty but the three fixed ones (kinds 8, 9 and 10); then the product worn in its colour
    // when it is clothes with looks information.
    void BuildLooks(std::uint32_t productTemplate, std::int32_t colourValue);
    // The product's looks kind takes the colour value.
    void Recolour(std::uint32_t productTemplate, std::int32_t colourValue);
    const std::vector<LooksPart>& Looks() const { return looks_; }
    // The looks parts, with their colours, put on the model again.
    void ApplyLooks();

    // One frame: the model rendered and shown in the viewport control.
    void Render();
    void BeginTurn() { preview_.dragging = true; }
    void EndTurn() { preview_.dragging = false; }
    bool IsTurning() const { return preview_.dragging; }

  private:
    void Pose();

    ModelPreview preview_;
    std::unique_ptr<CXm3DObject> model_;
    tagQNF_ANIMELEMENT* motion_ = nullptr;
    std::vector<LooksPart> looks_;
    std::int32_t sex_ = kUnknownSex;
    CUiControl* viewport_ = nullptr;
};
