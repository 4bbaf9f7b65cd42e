/*
 * Holds the player object's own behaviour: its pooled memory, status flags with a readable
 * history, questions about its form, and the tables of routines that control sets fill. Status
 * changes go through AddStatus, which updates the flags and a ring of history lines together.
 * Action slots go through SetActionSlot, which keeps a bit mask per layer in step with the table
 * so that CallLiveActionSlots can skip the empty ones.
 */
#include "client/player/PlayerObject.h"

#include <cstddef>
#include <mutex>
#include <new>

#include "client/core/SessionPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/world/coords/WorldCoordinates.h"
#include "platform/text/WideFormat.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnNodePool.h"
#include "qn/task/QnTask.h"

namespace {

struct StatusName {
    std::uint32_t bit;
    const char16_t* name;
};

// AddStatus sets only bits that are listed here, so a new status needs an entry to take effect.
constexpr StatusName kStatusNames[] = {
    {PlayerObject::kChangeVehicle, u"KQP_STATUS_CHANGEVEHICLE"},
    {PlayerObject::kWaitCancel, u"KQP_STATUS_WAITCANCEL"},
    {PlayerObject::kEquipChange, u"KQP_STATUS_EQUIP_CHANGE"},
    {PlayerObject::kEquipBroken, u"KQP_STATUS_EQUIP_BROKEN"},
    {PlayerObject::kDeath, u"PKQ_STATUS_DEATH"},
    {PlayerObject::kDeathDown, u"PKQ_STATUS_DEATH_DOWN"},
    {PlayerObject::kRide, u"KQP_STATUS_RIDE"},
    {PlayerObject::kRideOk, u"KQP_STATUS_RIDE_OK"},
    {PlayerObject::kGetOff, u"KQP_STATUS_GETOFF"},
    {PlayerObject::kGetOffOk, u"KQP_STATUS_GETOFF_OK"},
    {PlayerObject::kRescue, u"KQP_STATUS_RESCUE"},
    {PlayerObject::kRescueOk, u"KQP_STATUS_RESCUE_OK"},
    {PlayerObject::kTransport, u"KQP_STATUS_TRANSPORT"},
    {PlayerObject::kTransportOk, u"KQP_STATUS_TRANSPORT_OK"},
    {PlayerObject::kAutoCruiseOk, u"KQP_STATUS_AUTOCRUISE_OK"},
    {PlayerObject::kAutoCruiseMain, u"KQP_STATUS_AUTOCRUISE_MAIN"},
    {PlayerObject::kChangeArea, u"PKQ_STATUS_CHANGEAREA"},
    {PlayerObject::kAttack, u"KQP_STATUS_ATTACK"},
    {PlayerObject::kDamage, u"KQP_STATUS_DAMAGE"},
    {PlayerObject::kDamageCritical, u"KQP_STATUS_DAMAGE_CRITICAL"},
    {PlayerObject::kEvade, u"KQP_STATUS_EVADE"},
    {PlayerObject::kShield, u"KQP_STATUS_SHIELD"},
    {PlayerObject::kGesture, u"KQP_STATUS_GESTURE"},
};

// The settled form while the cache has the player's looks, else the machine of its cached coordinates
// (-1 none, also when nothing is cached).
template <class Decide>
bool AskCache(const PlayerObject& player, Decide decide) {
    const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData();
    const auto id = static_cast<std::uint32_t>(player.playerId);
    LooksCacheEntry looks;
    // Cached looks win over cached coordinates. Without player data both lookups are skipped and
    // the default coordinates decide.
    if (data && data->PlayerCache().GetLooks(id, looks)) return decide(player.GetSettledForm());
    KQ_PlayerCoordData coord;
    if (data) data->PlayerCache().GetCoordData(id, coord);
    // 0xFFFFFFFF means no machine and becomes kHumanForm; another id, such as 57, is passed on as
    // the form number itself.
    return decide(coord._vehicleTmpID == 0xFFFFFFFF ? PlayerObject::kHumanForm
                                                    : static_cast<std::int32_t>(coord._vehicleTmpID));
}

}  // namespace

PlayerObject::PlayerObject() = default;
PlayerObject::~PlayerObject() = default;

namespace {

// Raw storage with the size and alignment of one PlayerObject. The new expression constructs the
// player in it.
struct PlayerObjectSlot {
    alignas(PlayerObject) std::byte bytes[sizeof(PlayerObject)];
};

// The mutex guards the pool in both operator new and operator delete.
struct PlayerObjectStore {
    std::mutex lock;
    QnNodePool<PlayerObjectSlot> slots;
};

// Never destroyed: a player object may still be freed while the program's statics are destroyed.
PlayerObjectStore& Store() {
    static PlayerObjectStore* const store = new PlayerObjectStore;
    return *store;
}

}  // namespace

void* PlayerObject::operator new(std::size_t bytes) {
    if (void* memory = operator new(bytes, std::nothrow)) return memory;
    throw std::bad_alloc();
}

void* PlayerObject::operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    // Only objects of exactly this size fit a slot. A larger derived class such as PlayerNpc,
    // which adds its entry, comes from the global heap.
    if (bytes != sizeof(PlayerObjectSlot)) return ::operator new(bytes, std::nothrow);
    // The function is noexcept, so an allocation failure while the store or pool grows must become
    // null here; escaping, it would end the program.
    try {
        PlayerObjectStore& store = Store();
        const std::lock_guard hold(store.lock);
        return store.slots.Make();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The size must match the one given to operator new, since it alone decides whether the memory
// returns to the pool or to the global heap.
void PlayerObject::operator delete(void* memory, std::size_t bytes) noexcept {
    if (!memory) return;
    if (bytes != sizeof(PlayerObjectSlot)) return ::operator delete(memory);
    PlayerObjectStore& store = Store();
    const std::lock_guard hold(store.lock);
    store.slots.Free(static_cast<PlayerObjectSlot*>(memory));
}

// The language calls this form when a constructor throws inside a nothrow new, and passes no size.
// In NewPlayerObject the memory is one PlayerObject.
void PlayerObject::operator delete(void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory, sizeof(PlayerObjectSlot));
}

// Reports the shown pose, not serverPose. The local position is relative to the world origin, so
// both must belong to the same moment.
void PlayerObject::GetServerCoord(Vect3DB& position, Vect3D& rotation) const {
    LocalToServerCoord(pose.translation, position);
    QuaternionToServerRot(pose.rotation, rotation);
}

// The history line is written for every call, but status changes only when the bit equals a listed
// one exactly. An unlisted value is logged as "?" and leaves the flags as they were.
void PlayerObject::AddStatus(PlayerObject* player, std::int32_t internal, std::uint32_t bit) {
    std::u16string& line = player->statusHistory[static_cast<std::size_t>(player->statusHistoryNext)];
    line = player->controlTimer
               ? platform::WideFormatString(
                     u"%1.10fsec [%06d][(Server)%06d]",
                     static_cast<double>(player->controlTimer->Control(tagQN_CONTROLTIMER::kRead)),
                     player->installedForm, player->requestedForm)
               : platform::WideFormatString(u"------------sec [%06d][(Server)%06d]", player->installedForm,
                                            player->requestedForm);
    const char16_t* name = u"?";
    for (const StatusName& entry : kStatusNames) {
        if (entry.bit == bit) {
            name = entry.name;
            player->status |= bit;
            break;
        }
    }
    line += name;
    if (internal != 0) line += u"（内部処理）";
    // The index wraps to 0 after the last line, so a full history overwrites its oldest entry
    // while the count stays at the maximum.
    player->statusHistoryNext = (player->statusHistoryNext + 1) % kStatusHistoryLines;
    if (player->statusHistoryCount < kStatusHistoryLines) ++player->statusHistoryCount;
}

void PlayerObject::AddStatusWithValue(PlayerObject* player, std::int32_t internal, std::uint32_t bit,
                                      std::int32_t value) {
    // There is one value field for all statuses, so a later call replaces it. statusValueHigh is
    // not touched here.
    player->statusValue = value;
    AddStatus(player, internal, bit);
}

void PlayerObject::AddStatusWithValue64(PlayerObject* player, std::int32_t internal, std::uint32_t bit,
                                        std::uint64_t value) {
    // 0x0000000500000007 is split into 7 here and 5 in statusValueHigh.
    player->statusValue = static_cast<std::int32_t>(value & 0xFFFFFFFF);
    player->statusValueHigh = static_cast<std::int32_t>(value >> 32);
    AddStatus(player, internal, bit);
}

bool PlayerObject::IsInHumanForm() const {
    return AskCache(*this, [](std::int32_t form) { return form == kHumanForm; });
}

// Not the opposite of IsInHumanForm: a player whose form is kNoBody gets false from both.
bool PlayerObject::IsInMachine() const {
    return AskCache(*this, [](std::int32_t form) { return form != kNoBody && form != kHumanForm; });
}

void PlayerObject::ReleaseHumanModel() {
    if (humanModel) humanModel->Release();
    humanModel.reset();
}

void PlayerObject::ReleaseMachineModel() {
    if (machineModel) machineModel->Clear();
    machineModel.reset();
}

void PlayerObject::ClearControlRoutines() {
    for (auto& layer : controlRoutines)
        for (PlayerRoutine& routine : layer) routine = nullptr;
}

// layer and slot must lie inside the table, as neither is checked.
void PlayerObject::SetActionSlot(int layer, int slot, PlayerRoutine routine, std::int32_t value) {
    actionSlots_[layer][slot].routine = routine;
    actionSlots_[layer][slot].value = value;
    // Most control sets fill their unused slots with the empty routine, which is never called.
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    // Slot 3 owns bit 0x08. A null or empty routine clears its bit, which is what lets
    // CallLiveActionSlots call without a null test.
    if (routine && routine != DoNothing)
        liveActionSlots_[layer] |= bit;
    else
        liveActionSlots_[layer] &= static_cast<std::uint8_t>(~bit);
}

// A slot routine may set or clear slots: each slot's bit is read as its turn comes.
void PlayerObject::CallLiveActionSlots(int layer) const {
    for (int slot = 0; slot < kActionSlots; ++slot)
        if (liveActionSlots_[layer] & (1u << slot)) actionSlots_[layer][slot].routine();
}

void PlayerObject::ClearActionSlots() {
    for (auto& layer : actionSlots_)
        for (PlayerActionSlot& slot : layer) slot = {};
    // The masks must be cleared with the slots, or a leftover bit would lead to a call through
    // null.
    for (std::uint8_t& live : liveActionSlots_) live = 0;
}

// Scales the direction to the given magnitude: (3, 0, 4) with 10 gives (6, 0, 8). The direction
// must not have zero length, since it is the divisor.
void PlayerObject::SetAcceleration(const tagQN_3DVECTOR& direction, float magnitude) {
    const float length = direction.Length();
    acceleration = {direction.x / length * magnitude, direction.y / length * magnitude,
                    direction.z / length * magnitude};
}

// Meaningful only while a player's TCB runs, because the current work is cast without a check.
// Null when the global is not set up.
PlayerObject* RunningPlayer() {
    return QN::g_pGlobal ? static_cast<PlayerObject*>(QN::g_pGlobal->pCurrentWork) : nullptr;
}

// Gives an empty pointer instead of throwing when memory runs out, so callers must test it.
std::unique_ptr<PlayerObject> NewPlayerObject() {
    return std::unique_ptr<PlayerObject>(new (std::nothrow) PlayerObject());
}

std::unique_ptr<PlayerLink> AllocSmallRecord() {
    return std::unique_ptr<PlayerLink>(new (std::nothrow) PlayerLink());
}
