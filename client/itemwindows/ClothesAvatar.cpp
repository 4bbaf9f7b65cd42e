/*
 * Keeps one human model, its neutral motion and a table of looks parts, and draws the model into a
 * sprite whenever Render is called. Load and SwitchSex choose the human, while BuildLooks and
 * Recolour edit the table and finish with ApplyLooks, which puts it on the model. The table
 * outlives the model, so looks can be built before a human is loaded and survive a change of sex.
 * Load does not dress the model itself: BuildLooks or ApplyLooks has to follow it.
 */
#include "client/itemwindows/ClothesAvatar.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/model/ModelObject.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiImage.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr char16_t kRoom[] = u"./resource/OBJECT/obj_0012/AVATARROOM.DET";
constexpr const char16_t* kNeutralPoses[] = {u"./resource/MOTION/MOT_0002/P_M10_NEUTRAL_G.AET",
                                             u"./resource/MOTION/MOT_0003/P_F10_NEUTRAL_G.AET"};
constexpr float kCameraDistance = -6.75f, kNearest = -2.0f;
constexpr std::int16_t kSpriteSize = 512;
constexpr std::uint8_t kPrefetch = 1;
constexpr std::uint32_t kClothesKind = 24;
constexpr std::int16_t kFixedPart = -1;  // the flag word 0xFFFF
// The parts every avatar wears: kind 8, 9 and 10 with their templates.
constexpr struct {
    std::int32_t kind;
    std::int32_t templateId;
} kFixedParts[] = {{8, 10000}, {10, 10001}, {9, 10002}};

// The human model's variant of a sex: 0 male, 1 female, 2 other.
std::int32_t VariantOf(std::int32_t sex) {
    return sex == ClothesAvatar::kMale ? 0 : sex == ClothesAvatar::kFemale ? 1 : 2;
}

// Null unless the product is of kind 24 and the registry has looks for it; callers take null as
// nothing to wear.
const ClothesLooksInfoTemplate* ClothesLooksOf(std::uint32_t productTemplate) {
    if (kqItemTemplateUtil::KindOf(productTemplate) != kClothesKind) return nullptr;
    return GetClientSession()->Registry().FindClothesLooksInfo(productTemplate);
}

}  // namespace

ClothesAvatar::ClothesAvatar() {
    preview_.SetModelPath(kRoom);
    preview_.distance = kCameraDistance;
    preview_.SetRangeStart(kCameraDistance);
    preview_.SetRangeEnd(kNearest);
    preview_.SetDefaultDistance(kCameraDistance);
}

ClothesAvatar::~ClothesAvatar() { Release(); }

// Release runs before the sex is tested, so loading sex 3 still removes the earlier human and its
// motion.
void ClothesAvatar::Load(std::int32_t sex) {
    Release();
    sex_ = sex;
    if (sex == kUnknownSex) return;
    model_ = ModelFactory::LoadHumanModel(VariantOf(sex), nullptr, kPrefetch);
    Pose();
}

// The factory gets the model while the pointer still holds it, so the reset must come second.
// looks_ and sex_ are kept, and a second call finds both pointers null and does nothing.
void ClothesAvatar::Release() {
    if (model_) ModelFactory::ReleaseHumanModel(model_);
    model_.reset();
    if (motion_) XmReleaseAnimElement(&motion_);
    motion_ = nullptr;
}

// The old motion is given back before the guard, so an early return leaves motion_ null and not
// stale.
void ClothesAvatar::Pose() {
    if (motion_) XmReleaseAnimElement(&motion_);
    motion_ = nullptr;
    if (!model_ || sex_ == kUnknownSex) return;
    motion_ = XmAcquireAnimElement(kNeutralPoses[sex_ == kFemale ? 1 : 0]);
    if (tagQNF_DRAWELEMENT* element = model_->GetCurrentDET(); element && motion_)
        element->Snap(motion_, 0.0f, 0);
}

void ClothesAvatar::SwitchSex() {
    if (!model_ || sex_ == kUnknownSex) return;
    // sex_ has to change first, because the variant and the pose are both taken from it: 1 becomes
    // 2, which gives variant 1 and the second pose path.
    sex_ = sex_ == kMale ? kFemale : kMale;
    if (auto* human = dynamic_cast<CXmHumanObject*>(model_.get())) human->ExecuteChangeSex(VariantOf(sex_));
    Pose();
    ApplyLooks();
}

void ClothesAvatar::BuildLooks(std::uint32_t productTemplate, std::int32_t colourValue) {
    // An entry's index equals its part number. Later writes win: empty entries, then the fixed
    // parts, then the product, so clothes with looks part 8 replace template 10000. With looks
    // part 3 and colour 7, entry 3 becomes {0, product, 3, 7}. A looks part of 20 or more is
    // skipped, since it would lie past the end of the table.
    looks_.assign(kLooksParts, LooksPart{});
    for (std::size_t kind = 0; kind < kLooksParts; ++kind)
        looks_[kind] = {0, -1, static_cast<std::int32_t>(kind), 0};
    for (const auto& fixed : kFixedParts) looks_[fixed.kind] = {kFixedPart, fixed.templateId, fixed.kind, 0};
    if (const ClothesLooksInfoTemplate* clothes = ClothesLooksOf(productTemplate);
        clothes && clothes->looksPart < kLooksParts)
        looks_[clothes->looksPart] = {0, static_cast<std::int32_t>(productTemplate), clothes->looksPart,
                                      colourValue};
    ApplyLooks();
}

void ClothesAvatar::Recolour(std::uint32_t productTemplate, std::int32_t colourValue) {
    const ClothesLooksInfoTemplate* clothes = ClothesLooksOf(productTemplate);
    if (!clothes) return;
    // Only the colour changes, the worn template stays. Before the first BuildLooks the table is
    // empty and nothing matches.
    for (LooksPart& part : looks_)
        if (part.partNumber == clothes->looksPart) part.colourValue = colourValue;
    ApplyLooks();
}

void ClothesAvatar::ApplyLooks() {
    if (model_) ModelObject::ApplyPartColours(model_.get(), looks_);
}

void ClothesAvatar::Render() {
    if (!model_) return;
    // A handle of -1 means there is no sprite yet, so it is made on the first frame that has a
    // model and reused afterwards.
    if (preview_.SpriteHandle() == -1) preview_.CreateSprite({kSpriteSize, kSpriteSize});
    if (preview_.dragging) preview_.HandleDrag();
    preview_.SetModelObject(model_.get());
    preview_.Render(WorldViewPort::Get().TextureCamera(*GetGameState()));
    if (auto* image = dynamic_cast<CUiImage*>(viewport_)) {
        image->sprite = preview_.SpriteHandle();
        image->spriteWidth = kSpriteSize;
        image->spriteHeight = kSpriteSize;
    }
}
