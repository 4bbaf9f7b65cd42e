/*
 * Decides which players and world objects the own weapons are locked on, and keeps that list in
 * the game state. A click runs UpdateLockOn, which filters the candidates through the target and
 * cursor checks, picks one of up to three finalists and appends it to the list. A separate
 * one-shot TCB drops locks that no longer hold, and two helpers remove locks by object or player
 * id. Players are reached through their list entry and its TCB, objects through their instance id,
 * so nearly every step branches on the kind of target. The list order matters: the oldest lock
 * stands first and is the one to give way.
 */
#include "client/player/LockOnList.h"

#include <algorithm>
#include <array>
#include <optional>

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/ModelFrames.h"
#include "client/model/ModelObject.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/player/PlayerObject.h"
#include "client/player/WeaponValues.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/OwnPlayerData.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kBattleMode = 1;
constexpr std::int32_t kTextEquipWeapon = 381;
// The square of 25 pixels, compared with a squared distance so that no root is needed.
constexpr float kCursorReachSq = 625.0f;
constexpr std::uint32_t kCampKind = 34;
constexpr std::int32_t kConfirmPlayerAction = 4;
constexpr std::int32_t kConfirmCamp = 5;

// A link without a TCB has no player object behind it, so callers must handle null.
PlayerObject* PlayerOf(const PlayerLink* link) {
    return link && link->tcb ? static_cast<PlayerObject*>(link->tcb->pWork) : nullptr;
}

bool FindSpaceItem(std::uint64_t id, SpaceItemEntry& entry) {
    return OwnPlayerData().SpaceItems().GetSpaceCoordItemEx(id, entry);
}

// The pose of the object's aim frame in the world.
bool ObjectAimPoint(std::uint64_t id, std::int32_t templateId, tagQN_3DQST& out) {
    const ObjectDirectory* directory = WorldObjectDirectory().get();
    if (!directory) return false;
    auto kind = static_cast<std::uint32_t>(templateId);
    // Only an unknown template needs the space item store; with a known one the directory is asked
    // directly, even if the store has no such item.
    if (templateId == -1) {
        SpaceItemEntry entry;
        if (!FindSpaceItem(id, entry)) return false;
        kind = entry.item.TemplateID;
    }
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    if (!directory->GetDrawElement(kind, id, frame, element)) return false;
    // A draw element takes precedence over the plain frame; the frame returned by the directory
    // counts only when there is no element.
    if (element) {
        frame = element->FindFrame("chest");
        if (!frame) frame = element->FindFrame("mainbody");
        if (!frame) frame = element->root;
    }
    if (!frame) return false;
    out = FrameWorldTransform(frame);
    return true;
}

// The pose of the object's root as the arc test sees it; none when the object cannot be locked.
std::optional<tagQN_3DQST> LockableObjectPose(std::uint64_t id) {
    if (!WorldObjectDirectory()) return std::nullopt;
    SpaceItemEntry entry;
    // The item must be in the store, be of a lockable kind and not be a vehicle item; failing any
    // of these ends in kInvalidTarget in CheckLockOnTarget.
    if (!FindSpaceItem(id, entry) || !IsLockableObjectKind(entry.item.TemplateID) ||
        OwnPlayerData().IsVehicleSpaceItem(id))
        return std::nullopt;
    tagQNF_FRAME* frame = nullptr;
    tagQNF_DRAWELEMENT* element = nullptr;
    if (!WorldObjectDirectory()->GetDrawElement(entry.item.TemplateID, id, frame, element))
        return std::nullopt;
    if (element) frame = element->root;
    if (!frame) return std::nullopt;
    return FrameWorldTransform(frame);
}

float DistanceSq(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) {
    const tagQN_3DVECTOR d = a - b;
    return d.Dot(d);
}

// CheckLockOnTarget tests the range last, so kOutOfRange means that every other condition there
// held. That is why this one result can be forgiven without letting through a target in human form
// or outside the arc.
bool Acceptable(const LockOnEntry& entry, std::int32_t allowOutOfRange) {
    const LockOnCheck check = CheckLockOnTarget(entry);
    if (check != kLockable && !(check == kOutOfRange && allowOutOfRange)) return false;
    return CheckTargetUnderCursor(entry) == kLockable;
}

// A new lock asks for what the target's owner lets the player do.
void AnnounceLock(const LockOnEntry& entry) {
    const KQC_PlayerUtility& data = OwnPlayerData();
    const std::uint32_t ownId = SessionPort::Get().OwnPlayerId();
    if (const PlayerLink* link = entry.Player()) {
        // The confirm window opens only for a player of the same nationality whose state bit 0 is
        // clear, but the lock request goes to the session either way.
        const auto id = static_cast<std::uint32_t>(link->playerId);
        if (!data.IsOtherNationality(id) && !data.IsPlayerStateBit0(id))
            WindowsPort::Get().OpenPlayerActionConfirm(kConfirmPlayerAction, link->playerId);
        SessionPort::Get().RequestLockOnPlayer(id);
        return;
    }
    SpaceItemEntry found;
    if (!FindSpaceItem(*entry.ObjectId(), found)) return;
    const KQ_SpaceCoordItem& item = found.item;
    const bool othersItem = item.PlayerID != ownId;
    // Camps end here whether or not the window opens, so they never reach the owner lookup below.
    // The window needs a camp template, another player's camp and a matching nationality.
    if (kqItemTemplateUtil::Instance().ValidKind(item.TemplateID) == kCampKind) {
        const CampTemplate* camp = data.Registry().GetCampTemplate(item.TemplateID);
        const PlayerObject* own = GetGameState()->GetOwnPlayer();
        if (camp && othersItem && own && camp->nationality == own->NationalityCode())
            WindowsPort::Get().OpenPlayerActionConfirm(kConfirmCamp, -1);
        return;
    }
    if (!othersItem || CheckRequirementAgainstPlayer(item) != 0) return;
    CachedSimplePlayerInfo info;
    // Owner data missing from the cache is requested first; the waiting TCB is created in both
    // cases.
    if (!data.PlayerCache().GetSimplePlayerInfo(item.PlayerID, info))
        SessionPort::Get().RequestSimplePlayerInfo(item.PlayerID);
    WindowsPort::Get().CreateWaitPlayerSimpleInfoTcb(item.PlayerID,
                                                     KQ_ItemIDPack(item.ItemID, item.TemplateID));
}

// Whether the lock is to go: its target left the arc or, unless a hand weapon is held, the range.
bool LockLapsed(const LockOnEntry& entry, const PlayerObject& own, float rangeSq) {
    // Without a machine model the range is not applied either, leaving the arc as the only limit.
    const bool rangeApplies = own.machineModel && !own.machineModel->IsActivePartReady();
    if (const PlayerLink* link = entry.Player()) {
        const PlayerObject* target = PlayerOf(link);
        if (!target) return true;
        if (target->IsInHumanForm() || !IsTargetInFiringArc(own.pose, target->pose)) return true;
        return rangeApplies && link->distanceSq > rangeSq;
    }
    tagQN_3DQST aim;
    // An object whose aim point cannot be found keeps its lock, whereas a player without a player
    // object loses it above.
    if (!GetTargetAimPoint(entry, aim)) return false;
    if (!IsTargetInFiringArc(own.pose, aim)) return true;
    return rangeApplies && DistanceSq(aim.translation, own.pose.translation) > rangeSq;
}

}  // namespace

bool LockOnEntry::SameTarget(const LockOnEntry& other) const {
    // The kinds are compared first, since a player id and an object id may have the same number
    // without naming the same target.
    if (target.index() != other.target.index()) return false;
    if (const PlayerLink* link = Player())
        return other.Player() && link->playerId == other.Player()->playerId;
    return *ObjectId() == *other.ObjectId();
}

bool IsLockableObjectKind(std::uint32_t templateId) {
    // Integer division strips the last four digits: 460001 gives 46 and is lockable, 470000 gives
    // 47 and is not.
    const std::uint32_t kind = templateId / 10000;
    return (kind >= 33 && kind <= 34) || (kind >= 40 && kind <= 46) || (kind >= 100 && kind <= 106);
}

bool GetTargetAimPoint(const LockOnEntry& entry, tagQN_3DQST& out) {
    if (const std::uint64_t* id = entry.ObjectId()) return ObjectAimPoint(*id, entry.templateId, out);
    PlayerObject* player = PlayerOf(entry.Player());
    if (!player) return false;
    out = player->pose;
    // If the attach point is not available the pose is written again, so the result does not
    // depend on what the failed call left in out.
    if (player->machineModel && !player->machineModel->GetAttachPointTransform(1, out)) out = player->pose;
    return true;
}

// The result names the first condition that fails, in this order: own machine, target and its
// form, arc, range. A target both outside the arc and too far away therefore reports kOutsideArc.
// Callers rely on the range coming last.
LockOnCheck CheckLockOnTarget(const LockOnEntry& entry) {
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    if (!own || !own->IsInMachine()) return kInvalidTarget;
    tagQN_3DQST target;
    if (const PlayerLink* link = entry.Player()) {
        const PlayerObject* player = PlayerOf(link);
        if (!player) return kInvalidTarget;
        if (player->IsInHumanForm()) return kTargetInHumanForm;
        if (!player->IsInMachine()) return kInvalidTarget;
        target = player->pose;
    } else {
        const std::optional<tagQN_3DQST> pose = LockableObjectPose(*entry.ObjectId());
        if (!pose) return kInvalidTarget;
        target = *pose;
    }
    if (!IsTargetInFiringArc(own->pose, target)) return kOutsideArc;
    const float range = GetActiveWeaponRange();
    // Squares are compared, and a target exactly at the range still counts: with a range of 20, a
    // squared distance of 400 passes and 401 does not.
    if (DistanceSq(target.translation, own->pose.translation) > range * range) return kOutOfRange;
    return kLockable;
}

LockOnCheck CheckTargetUnderCursor(const LockOnEntry& entry) {
    GameState& state = *GetGameState();
    tagQN_3DQST aim;
    const tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneViewport(state);
    if (!viewport || !GetTargetAimPoint(entry, aim)) return kNotUnderCursor;
    const tagQN_VIEWPORT::ScreenPoint screen = viewport->Convert3DtoScreen(aim.translation);
    const float dx = screen.x - static_cast<float>(state.cursorPoint[0]);
    const float dy = screen.y - static_cast<float>(state.cursorPoint[1]);
    // The edge of the circle is included: offsets of 15 and 20 give 225 + 400 = 625 and pass,
    // while 16 and 20 give 656 and fail.
    return dx * dx + dy * dy <= kCursorReachSq ? kLockable : kNotUnderCursor;
}

// The returned pointer refers into the caller's array and is valid only as long as that array is.
// Squared distances 9, 4 and 4 choose the second slot, because only a strictly smaller value
// replaces the choice.
const LockOnCandidate* ChooseLockOnCandidate(const std::array<std::optional<LockOnCandidate>, 3>& slots) {
    const LockOnCandidate* chosen = nullptr;
    for (const std::optional<LockOnCandidate>& slot : slots) {
        if (slot && (!chosen || slot->distanceSq < chosen->distanceSq)) chosen = &*slot;
    }
    return chosen;
}

bool UpdateLockOn(LockOnEntry& out, std::int32_t allowOutOfRange) {
    GameState& state = *GetGameState();
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo weapon;
    // Only the presence of an equipped weapon matters here; the item details are not used further
    // on.
    if (!data.GetEquipWeaponSimpleItemInfo(weapon)) {
        WindowsPort::Get().PostJournalInfo(ResourceText(kTextEquipWeapon));
        return false;
    }
    const PlayerObject* own = state.GetOwnPlayer();
    if (!own) return false;
    // Slot 0 the last acceptable player in list order, slots 1 and 2 the last acceptable object of each
    // scale class in the store's order.
    std::array<std::optional<LockOnCandidate>, 3> slots;
    for (PlayerLink* link : state.playerList) {
        const LockOnEntry entry = LockOnEntry::OnPlayer(link);
        if (Acceptable(entry, allowOutOfRange)) slots[0] = LockOnCandidate{entry, link->distanceSq};
    }
    // The scale class doubles as the slot index, which keeps slot 0 for players.
    for (std::uint32_t scale = 1; scale <= 2; ++scale) {
        std::vector<SpaceListEntry> listed;
        data.SpaceItems().GetCategoryList(scale, listed);
        for (const SpaceListEntry& listedItem : listed) {
            SpaceItemEntry found;
            // A listed item that the store no longer yields is skipped, as its template id is
            // needed for the entry.
            if (!FindSpaceItem(listedItem.itemId, found)) continue;
            const LockOnEntry entry =
                LockOnEntry::OnObject(found.item.ItemID, static_cast<std::int32_t>(found.item.TemplateID));
            tagQN_3DQST aim;
            // The distance of an object is measured to its aim point, not to the root that
            // CheckLockOnTarget uses.
            if (Acceptable(entry, allowOutOfRange) && GetTargetAimPoint(entry, aim))
                slots[scale] = LockOnCandidate{entry, DistanceSq(aim.translation, own->pose.translation)};
        }
    }
    const LockOnCandidate* chosen = ChooseLockOnCandidate(slots);
    if (!chosen) return false;
    // Out is written only from here on, so a call that returns false leaves the caller's entry
    // untouched.
    out = chosen->entry;

    LockOnList& list = GetLockOnList(state);
    const auto held =
        std::ranges::find_if(list, [&](const LockOnEntry& lock) { return lock.SameTarget(out); });
    // Remembered as a flag because the erase and push_back below invalidate the iterator.
    const bool alreadyHeld = held != list.end();
    // Erasing and appending moves a repeated lock to the end, renewing its age without sound or
    // announcement, and takes over the fresh entry with aimFlag 0.
    if (alreadyHeld) list.erase(held);
    list.push_back(out);
    if (!alreadyHeld) {
        WorldViewPort::Get().PlaySoundEffect(1, 3, 0, 2);
        AnnounceLock(out);
    }
    // One lock too many pushes out the oldest: with a targetCount of 2 and locks A and B, locking
    // C leaves B and C. Without a machine model no limit applies.
    if (own->machineModel && list.size() > own->machineModel->targetCount) list.erase(list.begin());
    return true;
}

// In battle mode without an own player the list stays as it is, since there is no pose to test
// against.
void LockOnReleaseCheckTcb() {
    GameState& state = *GetGameState();
    LockOnList& list = GetLockOnList(state);
    const PlayerObject* own = state.GetOwnPlayer();
    if (!state.TestFlags(kBattleMode)) {
        list = LockOnList{};
    } else if (own) {
        const float range = GetActiveWeaponRange();
        // Walking backwards keeps the indexes still to be visited valid: erasing entry 1 of 3
        // shifts only entry 2, which has already been tested.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (LockLapsed(list[i], *own, range * range))
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // No branch above returns early, so the TCB deletes itself after a single run whatever it
    // found.
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

void RemoveObjectLockOns(LockOnList& list, std::uint64_t objectId) {
    std::erase_if(list, [&](const LockOnEntry& entry) {
        // ObjectId is null for a player's lock, so those entries are passed over and stay.
        const std::uint64_t* id = entry.ObjectId();
        return id && *id == objectId;
    });
}

// Stopping at the first match is enough for lists built by UpdateLockOn, which replaces an
// existing lock on the same player rather than adding a second.
void RemovePlayerLockOn(LockOnList& list, std::int32_t playerId) {
    const auto lock = std::ranges::find_if(list, [&](const LockOnEntry& entry) {
        const PlayerLink* link = entry.Player();
        return link && link->playerId == playerId;
    });
    if (lock != list.end()) list.erase(lock);
}

// Returns a reference into the game state, so changes made through it act on the stored list
// itself.
LockOnList& GetLockOnList(GameState& state) { return state.Part<LockOnList>(); }

LockOnList& GetLockOnList() { return GetLockOnList(*GetGameState()); }
