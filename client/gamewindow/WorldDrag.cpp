// A drag that starts in the 3D view, outside every window: the object under the press becomes the target
// and travels as a payload (another player, an item lying in the world, a background object or NPC).
#include <memory>

#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/WorldDrag.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ResultWaiter.h"
#include "client/ui/UiManager.h"
#include "client/xm/XmPicking.h"

namespace {

constexpr std::int32_t kBank = 266;
constexpr std::int32_t kWorldMapWindow = 301;
constexpr std::int32_t kMoneyKind = 50;
constexpr std::int32_t kCampKind = 34;
constexpr std::int32_t kTargetKind = 33;

namespace pick {
// The values are single bits so that they can be joined into the mask for CheckPicking. The same
// values come back one at a time from TargetType and choose the branch in PickWorldAtCursor.
constexpr std::uint32_t kPlayer = 1;
constexpr std::uint32_t kSpaceItem = 2;
constexpr std::uint32_t kFootItem = 4;
constexpr std::uint32_t kBackgroundObject = 32;
constexpr std::uint32_t kBackgroundNpc = 64;
// On foot every kind; in a vehicle all but the items of kind 4.
constexpr std::uint32_t kOnFootMask = 0xFF;
constexpr std::uint32_t kInVehicleMask = 0xFB;
}  // namespace pick

ClientSession& Session() { return *GetClientSession(); }
GameWindowRegistry& Windows() { return GameWindowRegistry::GetInstance(); }

std::int32_t KindOf(std::uint32_t templateId) { return kqItemTemplateUtil::Instance().ValidKind(templateId); }

// Deposit (2) or withdraw (3).
bool BankTransferOpen() {
    const std::int32_t mode = PendingModeOf(kBank);
    return mode == 2 || mode == 3;
}

// A shown map window takes precedence over the body item: 500 in that case, otherwise 50 with a
// body item and 10 without.
float PickLimit() {
    if (IsWindowShown(kWorldMapWindow)) return 500.0f;
    return HasBodyItem() ? 50.0f : 10.0f;
}

void BeginNpcDrag(const KQ_ItemIDPack& /*npc*/) {
    // The NPC's text record is looked up only while the world map window is shown, which is never made.
    if (!IsWindowShown(kWorldMapWindow)) return;
}

}  // namespace

// Selecting comes first, so an item that may not be dragged can still become the target; if
// selecting fails, nothing more happens. The entry is then looked up by item id, and without an
// entry there is no drag.
void PickWorldItem(const KQ_ItemIDPack& pack) {
    if (!HudPort::Get().SelectSpaceItem(pack)) return;
    SpaceItemEntry entry;
    if (!Session().SpaceItems().GetSpaceCoordItemEx(pack._itemID, entry)) return;
    // PickWorldAtCursor has already turned away a press made during a bank transfer through
    // CanStartWorldDrag, so this test matters to callers that come here directly.
    if (KindOf(entry.item.TemplateID) == kMoneyKind && BankTransferOpen()) return;
    if (Session().IsVehicleSpaceItem(pack._itemID)) return;
    // The ids handed on are those of the entry just read, not those of the pack. The two -1 stand
    // where HandleLootListPick passes its own source values.
    HandleItemPick(KQ_ItemIDPack(entry.item.ItemID, entry.item.TemplateID), -1, -1);
}

// PickWorldAtCursor asks this before it picks, so a 0 also leaves the present target alone: it is
// neither replaced nor cleared.
std::int32_t CanStartWorldDrag() {
    if (BankTransferOpen()) return 0;
    if (const ResultWaiter* waiter = Session().GetResultWaiter(); waiter && waiter->HasResult()) return 0;
    for (std::int32_t id : {280, 281, 279, 274, 276, 275})
        if (IsWindowShown(id)) return 0;
    return 1;
}

// The target is selected before flag 1 and the own player are tested, so in both cases the
// selection stays and only the payload is left out.
void BeginPlayerDrag(std::int32_t playerId) {
    const GameState* state = FindGameState();
    if (!state) return;
    const PlayerObject* player = FindPlayer(*state, playerId, 1);
    if (!player) return;
    if (!HudPort::Get().SelectPlayerById(playerId)) return;
    if (state->TestFlags(1)) return;
    // Without an own player no id counts as the own one, and the drag goes on.
    if (state->GetOwnPlayer() && state->GetOwnPlayer()->playerId == playerId) return;
    auto payload = std::make_unique<PlayerDragPayload>();
    payload->playerId = playerId;
    payload->SetLabel(player->name.c_str());
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

// The selection does not depend on the tests after it: an object that is not usable in the present
// state, or has no template, is still selected but not dragged.
void PickBackObject(const KQ_ItemIDPack& object) {
    HudPort::Get().SelectBackgroundObject(object);
    if (!Session().IsItemUsableInState(object._templateID)) return;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(object._templateID);
    if (!itemTemplate) return;
    auto payload = std::make_unique<BackObjectDragPayload>();
    payload->templateId = static_cast<std::int32_t>(object._templateID);
    payload->objectId = object._itemID;
    payload->SetLabel(itemTemplate->displayName.c_str());
    // The preview is asked for with -1, the value HandleItemPick also uses when an item has no
    // colour value.
    payload->sprite = Windows().PreviewCache().GetPreview(object._templateID, -1);
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

// This selects nothing itself; PickWorldItem does that before calling. Without a game state the
// vehicle test is skipped and the other tests still decide.
void HandleItemPick(const KQ_ItemIDPack& item, std::int32_t sourceA, std::int32_t sourceB) {
    if (!Session().IsItemUsableInState(item._templateID)) return;
    const GameState* state = FindGameState();
    if (state && state->TestFlags(1) && kqItemTemplateUtil::Instance().IsVehicleTemplate(item._templateID))
        return;
    const std::int32_t kind = KindOf(item._templateID);
    if (kind == kCampKind || kind == kTargetKind) return;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
    if (!itemTemplate) return;
    std::u16string label;
    // The item's own colour text is preferred as label, with the template's display name as the
    // fallback.
    if (!Session().GetSpaceItemColorText(item._itemID, label)) label = itemTemplate->displayName.str();
    std::int32_t variant = -1;
    // A failed call sets the variant back to -1, whatever it may have left in there.
    if (!Session().GetSpaceItemColorValue(item._itemID, variant)) variant = -1;
    StartItemDrag(item, label, Windows().PreviewCache().GetPreview(item._templateID, variant), sourceA,
                  sourceB, kWorldItemKind, KQ_ItemIDPack(0, 0xFFFFFFFF));
}

// The cached record must agree in both ids. A record with the same item id but another template
// starts no drag.
void HandleLootListPick(std::int32_t sourceA, std::int32_t sourceB, const KQ_ItemIDPack& item) {
    if (Session().IsVehicleSpaceItem(item._itemID)) return;
    SpaceItemEntry entry;
    if (Session().LootCache().FindRecord(item._itemID, entry) && entry.item.TemplateID == item._templateID)
        HandleItemPick(item, sourceA, sourceB);
}

void PickWorldAtCursor(std::int16_t x, std::int16_t y) {
    if (!CanStartWorldDrag()) return;
    CXmPickingChecker* checker = GetPickingChecker();
    if (!checker) return;
    const std::uint32_t mask = HasBodyItem() ? pick::kInVehicleMask : pick::kOnFootMask;
    CXmObjectData* hit = nullptr;
    // A successful check without a hit object counts as a miss too, and a miss drops the current
    // target.
    if (!checker->CheckPicking({static_cast<float>(x), static_cast<float>(y)}, &hit, PickLimit(), mask) ||
        !hit) {
        HudPort::Get().ClearTargetSelection();
        return;
    }
    // The target type decides what userData points to: an id pack for items and background
    // objects, a PlayerObject for players. A new case must cast to the type stored for it.
    switch (hit->TargetType()) {
        case pick::kSpaceItem:
        case pick::kFootItem:
            PickWorldItem(*static_cast<const KQ_ItemIDPack*>(hit->userData));
            return;
        case pick::kBackgroundObject:
            PickBackObject(*static_cast<const KQ_ItemIDPack*>(hit->userData));
            return;
        case pick::kBackgroundNpc:
            BeginNpcDrag(*static_cast<const KQ_ItemIDPack*>(hit->userData));
            return;
        case pick::kPlayer:
            BeginPlayerDrag(static_cast<const PlayerObject*>(hit->userData)->playerId);
            return;
        // Both masks let through bits such as 8 and 16, which have no case above; a hit of that
        // type is treated like a miss.
        default:
            HudPort::Get().ClearTargetSelection();
            return;
    }
}
