/*
 * Answers combat questions about a weapon from two sources: the own player's data for the own
 * machine, and the cached action state and looks for other players. Either way a template id leads
 * to the registry, whose template holds range, arc and special attacks. The timing getters share
 * one path that picks the source, falls back to a long time when the value cannot be read, and
 * scales the result to seconds. Only the own player's timings depend on skill.
 */
#include "client/player/WeaponValues.h"

#include <algorithm>
#include <cmath>

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/records/SpecialAttackTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {

constexpr std::int32_t kTextEquipWeapon = 381;
constexpr std::int32_t kTextWeaponBroken = 382;
constexpr std::int32_t kTextEmpty = 427;
// The status value that holds the skill the timings use.
constexpr std::size_t kTimingSkillStatus = 11;
constexpr float kRangeOfOthers = 1.1f;
// The values that stand for a timing that cannot be read: a weapon not known, and an attack not known.
constexpr std::uint32_t kUnknownWeaponTiming = 10000;
// For another player the two fallbacks become 11 and 110 seconds, so an unreadable timing comes
// out long instead of as 0.
constexpr std::uint32_t kUnknownAttackTiming = 100000;

// The special-attack slot of an attack number; the normal attack asks for the weapon alone.
std::uint32_t SlotOf(std::int32_t attack) { return static_cast<std::uint32_t>(attack - 1); }

const WeaponTemplate* ActiveWeaponTemplate() {
    const KQC_PlayerUtility& data = OwnPlayerData();
    KQ_ItemIDPack entry;
    if (!data.GetActiveWeaponEntry(entry)) return nullptr;
    return data.Registry().GetWeaponTemplate(entry._templateID);
}

// The weapon another player has selected: the index of its cached action state (0 when none is cached)
// into the weapon list of its cached looks; false without looks or for an index beyond the list.
bool SelectedWeaponOf(const PlayerObject& player, std::uint32_t& weaponId) {
    const KQC_PlayerCache& cache = OwnPlayerData().PlayerCache();
    const auto id = static_cast<std::uint32_t>(player.playerId);
    ActionState action;
    const std::uint32_t index = cache.GetActionState(id, action) ? action.weaponIndex : 0;
    LooksCacheEntry looks;
    // Index and weapon list come from separate cache entries that may disagree, so the index is
    // checked before it is used.
    if (!cache.GetLooks(id, looks) || index >= looks.vehicle._equipment_list.size()) return false;
    weaponId = looks.vehicle._equipment_list[index];
    return true;
}

bool IsOwn(const PlayerObject& player) { return &player == GetGameState()->GetOwnPlayer(); }

// The attack's timing value in milliseconds, or the value that stands for an unknown one.
std::uint32_t TimingValue(const PlayerObject& player, std::int32_t attack, bool second) {
    const KQC_PlayerUtility& data = OwnPlayerData();
    std::int32_t values[2] = {};
    if (IsOwn(player)) {
        const ObjectDataManager* objects = GetGameState()->objectDataManager;
        const bool read = objects && data.GetVehicleWeaponValues(objects->MachineItemId(), values[0],
                                                                 values[1], SlotOf(attack));
        // The flag is the index: false picks the first value, true the second. Missing object data
        // and a failed read share one fallback here, while for other players an unknown attack has
        // its own.
        return read ? static_cast<std::uint32_t>(values[second]) : kUnknownWeaponTiming;
    }
    std::uint32_t weaponId = 0;
    if (!SelectedWeaponOf(player, weaponId)) return kUnknownWeaponTiming;
    if (!data.Registry().GetWeaponAttackPair(weaponId, values[0], values[1], SlotOf(attack)))
        return kUnknownAttackTiming;
    return static_cast<std::uint32_t>(values[second]);
}

float WeaponValue(const PlayerObject* player, std::int32_t attack, bool second) {
    if (!player || player->installedForm == PlayerObject::kHumanForm) return 0.0f;
    const bool own = IsOwn(*player);
    return WeaponTimingSeconds(TimingValue(*player, attack, second), own, own ? OwnTimingSkill() : 0);
}

}  // namespace

bool IsInFiringArc(const WeaponTemplate& weapon, const tagQN_3DVECTOR& direction) {
    // The limit is an angle in radians. A wider angle has a smaller cosine, so inside means a
    // forward component at or above it: a limit of 60 degrees gives 0.5, so 0.6 passes and 0.4
    // fails. The limits for side and height are tested separately and both must hold.
    if (std::cos(weapon.ArcLimitX(direction.x)) > direction.y) return false;
    return std::cos(weapon.ArcLimitZ(direction.z)) <= direction.y;
}

bool IsTargetInFiringArc(const tagQN_3DQST& own, const tagQN_3DQST& target) {
    const WeaponTemplate* weapon = ActiveWeaponTemplate();
    if (!weapon) return false;
    const tagQN_3DVECTOR local = ToLocalPose(own, target).translation;
    // A zero vector has no direction to normalize, so this case is settled first.
    if (local == tagQN_3DVECTOR{}) return true;
    return IsInFiringArc(*weapon, local.Normalized());
}

float GetActiveWeaponRange() {
    const ObjectDataManager* objects = GetGameState()->objectDataManager;
    if (!objects) return 0.0f;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo weapon;
    if (!data.GetVehicleWeaponSimpleItemInfo(objects->MachineItemId(), weapon)) return 0.0f;
    const WeaponTemplate* weaponTemplate =
        data.Registry().GetWeaponTemplate(static_cast<std::uint32_t>(weapon._item_template_id));
    return weaponTemplate ? static_cast<float>(weaponTemplate->range) : 0.0f;
}

float GetPlayerWeaponRange(const PlayerObject* player) {
    if (!player || player->installedForm == PlayerObject::kHumanForm) return 0.0f;
    std::uint32_t weaponId = 0;
    if (!SelectedWeaponOf(*player, weaponId)) return 0.0f;
    const WeaponTemplate* weapon = OwnPlayerData().Registry().GetWeaponTemplate(weaponId);
    // A template range of 200 gives 220 here, while GetActiveWeaponRange returns it unscaled.
    return weapon ? static_cast<float>(weapon->range) * kRangeOfOthers : 0.0f;
}

std::int32_t CheckActiveWeaponUsable() {
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    // Human form is answered first and without a message. Each later check posts one journal line
    // and returns, so a call posts at most one. A missing own player does not end the call here
    // but goes on to the weapon checks.
    if (own && own->IsInHumanForm()) return 4;
    const KQC_PlayerUtility& data = OwnPlayerData();
    SimpleItemInfo weapon;
    if (!data.GetEquipWeaponSimpleItemInfo(weapon)) {
        WindowsPort::Get().PostJournalInfo(ResourceText(kTextEquipWeapon));
        return 1;
    }
    if (!data.IsUseableWeapon(weapon._item_id)) {
        WindowsPort::Get().PostJournalInfo(ResourceText(kTextWeaponBroken));
        return 2;
    }
    if (!data.CheckEquipWeaponAmmunitionCount(PlayerTemplateRegistry::kNoSpecialAttack)) {
        WindowsPort::Get().PostJournalInfo(ResourceText(kTextEmpty));
        return 3;
    }
    return 0;
}

void ListUsableAttacks(std::vector<std::int32_t>& attacks) {
    // Cleared before the early returns, so the caller gets an empty list rather than the result of
    // a previous call.
    attacks.clear();
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    if (!own || own->installedForm == PlayerObject::kHumanForm) return;
    const KQC_PlayerUtility& data = OwnPlayerData();
    KQ_ItemIDPack entry;
    if (!data.GetActiveWeaponEntry(entry)) return;
    const WeaponTemplate* weapon = data.Registry().GetWeaponTemplate(entry._templateID);
    if (!weapon) return;
    std::int32_t durability = 0;
    data.GetWeaponDurability(entry._itemID, durability);
    // The normal attack needs ammunition only; durability is weighed for the special attacks
    // alone.
    if (data.CheckEquipWeaponAmmunitionCount(PlayerTemplateRegistry::kNoSpecialAttack)) attacks.push_back(0);
    // Slot i is reported as attack i + 1, which keeps 0 for the normal attack: with that one and
    // slots 0 and 2 usable, the list is 0, 1, 3.
    for (std::uint32_t i = 0; i < weapon->specialAttacks.size(); ++i) {
        const std::uint16_t id = weapon->specialAttacks[i];
        if (WeaponTemplate::IsEmptySpecialAttackSlot(id) || !data.MeetsSpecialAttackRequirements(id))
            continue;
        if (!data.CheckEquipWeaponAmmunitionCount(i)) continue;
        const SpecialAttackTemplate* special = data.Registry().GetSpecialAttack(id);
        // A negative durability is raised to 0 first, as the cast would turn -1 into 4294967295.
        if (special && special->DurabilitySuffices(static_cast<std::uint32_t>(std::max(durability, 0))))
            attacks.push_back(static_cast<std::int32_t>(i + 1));
    }
}

float GetWeaponValueFirst(const PlayerObject* player, std::int32_t attack) {
    return WeaponValue(player, attack, false);
}

float GetWeaponValueSecond(const PlayerObject* player, std::int32_t attack) {
    return WeaponValue(player, attack, true);
}

float WeaponTimingSeconds(std::uint32_t milliseconds, bool own, std::int32_t skill) {
    // The factor falls from 1.1 at skill 0 to 0.9 at 1300. At 650 it is 1.0, so 2000 milliseconds
    // give 2.0 seconds; for another player they give 2.2.
    const float factor = own ? 1.1f - 0.2f * static_cast<float>(skill) / 1300.0f : 1.1f;
    return static_cast<float>(milliseconds) * 0.001f * factor;
}

std::int32_t OwnTimingSkill() {
    const std::vector<std::int32_t>& values = OwnPlayerData().Status().statuses.values;
    // A status list too short to hold the skill counts as skill 0, which gives the largest factor,
    // 1.1.
    return kTimingSkillStatus < values.size() ? values[kTimingSkillStatus] : 0;
}
