/*
 * Links items in the world to pick targets of the 3D view. Registering works out the item's model,
 * finds its object in the directory by model and item id, and hangs the item's identity on the new
 * target. Searching and unregistering go the other way, reading that identity back from the
 * checker's targets. When a target is cleared, the callback uses the same identity to drop the
 * item's lock-ons.
 */
#include "client/session/WorldItemPicks.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/player/LockOnList.h"
#include "client/playerdata/ItemQueries.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/session/ClientSession.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnDebug.h"

namespace {

constexpr std::int32_t kNoModel = -1;
// The two kinds of item pick target: of a frame whose template's pick flag is clear, and of the rest.
constexpr std::uint32_t kFlaggedPick = 2, kFramePick = 4;
constexpr std::int32_t kEventPicked = 1;

struct MoneyModel {
    std::int64_t from;
    std::int32_t model;
};
// Each heap from its smallest amount up to the next one's.
constexpr MoneyModel kMoneyModels[] = {{1, 500000},      {10, 500001},     {100, 500002},
                                       {10'000, 500003}, {40'000, 500004}, {100'000'000, 500005}};

ClientSession& Session() { return *GetClientSession(); }

// Null while there is no object manager; callers then treat the item as having no target.
CXmPickingChecker* Checker() {
    const CXmObjectManager* objects = CXmRootManager::GetInstance().GetObjectManager();
    return objects ? objects->PickingChecker() : nullptr;
}

const KQ_ItemIDPack* PackOf(const CXmObjectData& pick) {
    const std::uint32_t kind = pick.TargetType();
    // The user data may be read as an item identity only for the two kinds registered here;
    // targets of other kinds can carry something else.
    if (kind != kFlaggedPick && kind != kFramePick) return nullptr;
    return static_cast<const KQ_ItemIDPack*>(pick.userData);
}

// The template's pick flag: the item template's value E.
bool HasPickFlag(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
    return itemTemplate && itemTemplate->valueE != 0;
}

CXmObjectData* RegisterObject(CXmPickingChecker& checker, std::uint32_t templateId, tagQNF_FRAME* frame,
                              tagQNF_DRAWELEMENT* element) {
    // A frame wins over a draw element. Only a frame looks at the template's pick flag; an element
    // is registered as the flagged kind regardless.
    if (frame)
        return checker.RegistFrameObject(frame, HasPickFlag(templateId) ? kFlaggedPick : kFramePick, 0);
    return checker.RegistObject(element, kFlaggedPick, nullptr);
}

}  // namespace

std::int32_t GetMoneyModelTemplateId(std::int64_t amount) {
    if (amount < 1 || amount > kMoneyLimit) return kNoModel;
    std::int32_t model = kNoModel;
    // The last row that fits wins, so the table must stay in ascending order. An amount of 250
    // passes 1, 10 and 100 but not 10,000 and gets model 500002.
    for (const MoneyModel& heap : kMoneyModels)
        if (amount >= heap.from) model = heap.model;
    return model;
}

std::int32_t GetWorldItemModelId(const KQ_SpaceCoordItem& item) {
    // Money is tested first because its model depends on the amount, not on the template.
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(item.TemplateID))
        return GetMoneyModelTemplateId(item.ItemCount);
    if (Session().IsVehicleSpaceItem(item.ItemID)) return GetVehicleWorldModelId(item.TemplateID);
    return static_cast<std::int32_t>(item.TemplateID);
}

bool FindWorldItemObject(const KQ_SpaceCoordItem& item, tagQNF_FRAME*& frame, tagQNF_DRAWELEMENT*& element) {
    // Cleared first, so that a missing model or directory leaves both null; AttackedItemPose
    // relies on the pointers and ignores the answer.
    frame = nullptr;
    element = nullptr;
    const std::int32_t model = GetWorldItemModelId(item);
    const ObjectDirectory* directory = WorldObjectDirectory().get();
    // The model variant was chosen when the object was made, so the look-up needs only its identity.
    return model != kNoModel && directory &&
           directory->GetDrawElement(static_cast<std::uint32_t>(model), item.ItemID, frame, element);
}

std::int32_t RegisterWorldItemPick(const KQ_SpaceCoordItem& item) {
    CXmPickingChecker* checker = Checker();
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    if (!checker || !FindWorldItemObject(item, frame, element)) return 0;
    CXmObjectData* pick = RegisterObject(*checker, item.TemplateID, frame, element);
    if (!pick) return 0;
    // The callback owns the item's identity: it goes when the target is cleared, after the release event.
    auto pack = std::make_shared<KQ_ItemIDPack>(item.ItemID, item.TemplateID);
    // A plain pointer into the pack that the callback below keeps alive. Replacing the callback
    // without also replacing this pointer would leave PackOf reading freed memory.
    pick->userData = pack.get();
    pick->SetPickCallback(
        [pack](CXmObjectData& target, std::int32_t event) { return WorldItemPickCallback(target, event); });
    return 1;
}

// Walks all targets in order, so the cost grows with their number. The index holds only until
// targets are added or removed; use it at once.
std::optional<std::uint32_t> FindWorldItemPick(std::uint64_t itemId) {
    const CXmPickingChecker* checker = Checker();
    if (!checker) return std::nullopt;
    for (std::uint32_t index = 0; index < checker->RegistCount(); ++index) {
        const KQ_ItemIDPack* pack = PackOf(*checker->GetRegistObject(index));
        if (pack && pack->_itemID == itemId) return index;
    }
    return std::nullopt;
}

void UnregisterWorldItemPick(std::uint64_t itemId) {
    const std::optional<std::uint32_t> index = FindWorldItemPick(itemId);
    if (!index) return;
    // An index was found, so the checker exists and needs no second test.
    CXmPickingChecker& checker = *Checker();
    CXmObjectData* pick = checker.GetRegistObject(*index);
    checker.UnregistObject(&pick);
}

std::int32_t WorldItemPickCallback(CXmObjectData& pick, std::int32_t event) {
    if (event == kEventPicked) {
        QnOutputDebugString(u"Picking!\n");
    } else if (event == CXmObjectData::kEventCleared) {
        // A target may be cleared when no game state exists, so the state is looked up in the form
        // that can answer null.
        GameState* state = FindGameState();
        const KQ_ItemIDPack* pack = PackOf(pick);
        if (state && pack) RemoveObjectLockOns(GetLockOnList(*state), pack->_itemID);
    }
    return 0;
}
