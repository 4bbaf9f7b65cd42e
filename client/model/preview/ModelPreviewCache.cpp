/*
 * Builds item pictures on demand and hands out their sprite handles. GetPreview searches the list
 * and moves a hit to the front; a miss goes to Build, which picks one of three builders by the
 * kind of item, renders the result once and stores it at the front. The order of entries_ is
 * therefore the order of use, and its back is what gets evicted. A builder returns a preview that
 * has its content and its sprite, together with the orbit to view it from, or null.
 */
#include "client/model/preview/ModelPreviewCache.h"

#include <string>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/ModelFrames.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/model/preview/FramePreview.h"
#include "client/model/preview/ModelObjectPreview.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmFileBase.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr uint32_t kMoneyKind = 50;
constexpr uint32_t kKindCount = 110;
constexpr int32_t kWeaponKind = 28, kShieldKind = 36;
constexpr tagQN_3DVECTOR kModelNameOrbit{-0.706857f, 0.0f, -0.375245f};
constexpr tagQN_3DVECTOR kWearOrbit{-0.733038f, 0.0f, 2.687808f};
constexpr tagQN_3DVECTOR kHeldItemOrbit{-0.811578f, 0.0f, 3.4732072f};
constexpr tagQN_3DVECTOR kIdLinkOrbit{0.130899f, 0.0f, -5.6897745f};

bool MakeSprite(SpriteHolder& preview) {
    return preview.CreateSprite({ModelPreviewCache::kPictureSize, ModelPreviewCache::kPictureSize});
}

}  // namespace

int32_t ModelPreviewCache::GetPreview(uint32_t templateId, int32_t variant) {
    if (templateId == 0xFFFFFFFF) return -1;
    // The division drops the last four digits, so 500000 to 509999 all become one key and share
    // one entry.
    if (templateId / 10000 == kMoneyKind) templateId = kMoneyTemplate;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->templateId != templateId || entry->variant != variant) continue;
        // Splicing relinks the node without copying the entry, so the preview and its handle stay
        // as they are.
        entries_.splice(entries_.begin(), entries_, entry);
        return entries_.front().preview->SpriteHandle();
    }
    return Build(templateId, variant);
}

void ModelPreviewCache::Clear() {
    for (Entry& entry : entries_) entry.preview->Release();
    entries_.clear();
}

int32_t ModelPreviewCache::Build(uint32_t templateId, int32_t variant) {
    // The least recently used goes first, whether or not the new picture can be made.
    if (entries_.size() == kLimit) entries_.pop_back();
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    tagQN_3DVECTOR orbit;
    std::unique_ptr<SpriteHolder> preview;
    // The bound is tested first, so ClassType is asked only about ids below 1100000.
    if (templateId / 10000 < kKindCount && kinds.ClassType(templateId) == kqItemTemplateUtil::ClassVehicle) {
        preview = BuildFromIdLink(templateId, orbit);
    } else if (OwnPlayerData().Registry().FindClothesLooksInfo(templateId)) {
        preview = BuildWearPreview(templateId, variant, orbit);
    } else {
        preview = BuildFromModelName(templateId, orbit);
        // Only a failed model list build falls through to the id link; a vehicle or wear that
        // fails its own builder gets no second try.
        if (!preview) preview = BuildFromIdLink(templateId, orbit);
    }
    GameState* state = FindGameState();
    // A failure is not remembered: the next request for the same key builds again.
    if (!preview || !state) return -1;
    // Distance 0 lets the preview choose its own. This is the one time the cache renders the
    // entry, so whatever shapes the picture must be done before it.
    preview->RenderToTexture(WorldViewPort::Get().TextureCamera(*state), 0.0f, &orbit);
    entries_.push_front({templateId, variant, std::move(preview)});
    return entries_.front().preview->SpriteHandle();
}

std::unique_ptr<SpriteHolder> ModelPreviewCache::BuildFromModelName(uint32_t templateId,
                                                                    tagQN_3DVECTOR& orbit) const {
    ModelListEntry entry;
    if (!ModelNameTable::Instance().Lookup(entry, templateId)) return nullptr;
    auto preview = std::make_unique<FramePreview>();
    if (!preview->LoadModelFile(entry.GetModelPath(0)->c_str(), entry.frameName.c_str()) ||
        !MakeSprite(*preview))
        return nullptr;
    orbit = kModelNameOrbit;
    return preview;
}

std::unique_ptr<SpriteHolder> ModelPreviewCache::BuildWearPreview(uint32_t templateId, int32_t variant,
                                                                  tagQN_3DVECTOR& orbit) const {
    tagQNF_FRAME* wear = XmAcquireWearFrame(templateId, 1);
    if (!wear) return nullptr;
    // The variant's parts go on before the frame is handed to the preview, so that the preview
    // takes them over.
    ApplyClothParts(wear, uint32_t(variant), 0);
    auto preview = std::make_unique<FramePreview>();
    const bool copied = preview->SetFrame(wear) == 1;
    // Released before the result is looked at, so that a failure does not leave the wear frame
    // acquired.
    XmReleaseWearFrame(&wear);
    if (!copied || !MakeSprite(*preview)) return nullptr;
    orbit = kWearOrbit;
    return preview;
}

std::unique_ptr<SpriteHolder> ModelPreviewCache::BuildFromIdLink(uint32_t templateId,
                                                                 tagQN_3DVECTOR& orbit) const {
    const GameState* state = FindGameState();
    const IdLinkRecord* link =
        state && state->objectDataManager ? state->objectDataManager->FindIdLink(templateId) : nullptr;
    // A single path that fails the root check rejects the whole link before anything is loaded;
    // "../gun.DET" is such a path.
    if (!link || !XmStaysUnderRoot(link->previewModel) || !XmStaysUnderRoot(link->previewSecond) ||
        !XmStaysUnderRoot(link->previewPose))
        return nullptr;
    auto preview = std::make_unique<ModelObjectPreview>();
    if (!preview->SetModel(link->previewModel.c_str(), link->previewSecond.c_str(),
                           link->previewPose.c_str()) ||
        !MakeSprite(*preview))
        return nullptr;
    // Ids past the known kinds get 0, which is neither weapon nor shield and so takes the plain
    // orbit.
    const int32_t kind =
        templateId / 10000 < kKindCount ? kqItemTemplateUtil::Instance().ValidKind(templateId) : 0;
    if (kind == kWeaponKind || kind == kShieldKind) {
        orbit = kHeldItemOrbit;
        // Done here because Build renders as soon as this returns.
        if (tagQNF_DRAWELEMENT* element = preview->Model()->GetCurrentDET(-1))
            RecentreOnGroundCentre(*element);
    } else {
        orbit = kIdLinkOrbit;
    }
    return preview;
}
