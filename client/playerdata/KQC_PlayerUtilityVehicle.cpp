/*
 * Answers questions about the vehicle the player wears, its weapons, ammunition, durability,
 * engine and improvements, and writes changed item records back to the store. Reads follow a chain
 * of containers: the worn place leads to the vehicle, the vehicle to its weapon and ammunition
 * containers, and activeWeaponIndex picks the weapon. Templates from the registry then supply the
 * fixed figures, while the plain record of an item holds its changing ones. Record changes go
 * through RewriteRecord, which fetches, alters and stores a record in one pass. Results come back
 * through reference parameters and mean something only when the method returns true.
 */
#include <algorithm>
#include <optional>

#include "client/masterdata/TemplateId.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/playerdata/SaturatingSum.h"
#include "serial/DumpPrint.h"

namespace {

// Positions inside the vehicle's own container: the entry at 0 is the container of weapons, the
// entry at 1 the container of ammunition.
constexpr std::uint32_t kWeaponContainer = 0;
constexpr std::uint32_t kAmmunitionContainer = 1;
// Durability slots that hold the maximum. A vehicle body keeps it in slot 6 and a weapon in slot
// 1, so the two constants can't be swapped, although both kinds of item keep the current value in
// the first slot.
constexpr std::uint32_t kBodyMaximum = 6;
constexpr std::uint32_t kWeaponMaximum = 1;
constexpr std::uint32_t kChangeSkillIndex = 11;
constexpr std::uint32_t kChangeSkillCap = 1300;
constexpr std::int32_t kImprovementTotalLimit = 7;

void LogWeaponRecordMissing(std::uint64_t itemId) {
    DumpPrint("-[ KQC_PlayerUtility::SetWearedWeaponDurability ] Not GetItemInfo Error %lld\n",
              static_cast<long long>(itemId));
}

// Only these two kinds may have their first auxiliary value read or changed as an ammunition
// count.
bool IsWeaponKind(std::uint32_t templateId) {
    const std::uint32_t kind = TemplateId::Kind(templateId);
    return kind == 28 || kind == 36;
}

}  // namespace

// Unknown groups and indices read as 0, so callers need no bounds check and a missing skill looks
// the same as an untrained one.
std::uint32_t KQC_PlayerUtility::SkillValue(std::uint32_t group, std::uint32_t index) const {
    if (group >= skills_.types.size()) return 0;
    const auto& values = skills_.types[group].values;
    return index < values.size() ? values[index] : 0;
}

// Negative numbers are refused before the casts, which would turn them into huge unsigned indices.
// A skill that doesn't exist counts as 0 and so still meets a requirement of 0.
bool KQC_PlayerUtility::Meets(std::int32_t group, std::int32_t index, std::int32_t required) const {
    if (group < 0 || index < 0) return false;
    return static_cast<std::int32_t>(
               SkillValue(static_cast<std::uint32_t>(group), static_cast<std::uint32_t>(index))) >= required;
}

// Works on a local copy: the change is applied to it, and nothing reaches the store until
// ReplaceItemFields reports kDone. A record that can't be read and a store that refuses it both
// end in the same log line and false. A null missingLine keeps this silent, for callers that log
// for themselves.
template <class Change>
bool KQC_PlayerUtility::RewriteRecord(std::uint64_t itemId, const char* missingLine, Change change) {
    KQ_ClientSimpleItem record;
    if (GetPlainRecord(itemId, record)) {
        change(record);
        std::int32_t result = 0;
        if (itemStore_.ReplaceItemFields(result, record) == PlayerItemStore::kDone) return true;
    }
    if (missingLine) DumpPrint("%s", missingLine);
    return false;
}

// The worn vehicle and its containers.

bool KQC_PlayerUtility::GetWornVehicleEntry(KQ_ItemIDPack& entry) const {
    const std::uint64_t worn = PlaceItemId(kWornPlace);
    std::vector<KQ_ItemIDPack> contents;
    if (worn == 0 || !GetContainerList(worn, contents) || contents.empty()) return false;
    entry = contents.front();
    return entry._itemID != 0;
}

bool KQC_PlayerUtility::HasWornVehicle() const {
    KQ_ItemIDPack scratch;
    return GetWornVehicleEntry(scratch);
}

bool KQC_PlayerUtility::GetWornVehicle(SimpleItemInfo& info) const {
    KQ_ItemIDPack entry;
    return GetWornVehicleEntry(entry) && GetSimpleInfo(entry._itemID, info);
}

// The bounds test must stand before the indexing, because the container may hold fewer entries
// than the position asks for.
bool KQC_PlayerUtility::GetVehicleContainerItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info,
                                                    std::uint32_t position) const {
    std::vector<KQ_ItemIDPack> contents;
    return GetContainerList(vehicleId, contents) && position < contents.size() &&
           GetSimpleInfo(contents[position]._itemID, info);
}

bool KQC_PlayerUtility::GetWornVehicleContainerItemInfo(SimpleItemInfo& info, std::uint32_t position) const {
    SimpleItemInfo vehicle;
    return GetWornVehicle(vehicle) && GetVehicleContainerItemInfo(vehicle._item_id, info, position);
}

// Two levels down from the vehicle: the position counts within the weapon container, not within
// the vehicle's own container as in GetWornVehicleContainerItemInfo.
bool KQC_PlayerUtility::GetWornVehicleWeaponEntryInfo(SimpleItemInfo& info, std::uint8_t position) const {
    SimpleItemInfo weapons;
    KQ_ItemIDPack entry;
    return GetWornVehicleContainer0(weapons) && GetContainerEntry(entry, weapons._item_id, position) &&
           GetSimpleInfo(entry._itemID, info);
}

bool KQC_PlayerUtility::GetActiveWeaponEntry(KQ_ItemIDPack& entry) const {
    SimpleItemInfo weapons;
    return GetWornVehicleContainer0(weapons) && GetContainerEntry(entry, weapons._item_id, activeWeaponIndex);
}

// Weapons and ammunition.

bool KQC_PlayerUtility::GetVehicleWeaponSimpleItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info) const {
    SimpleItemInfo weapons;
    if (!GetVehicleContainerItemInfo(vehicleId, weapons, kWeaponContainer)) {
        DumpPrint(
            "-[ KQC_PlayerUtility::GetVehicleWeaponSimpleItemInfo ] Not GetVehicleContainerItemInfo Error\n");
        return false;
    }
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(weapons._item_id, contents)) {
        DumpPrint("-[ KQC_PlayerUtility::GetVehicleWeaponSimpleItemInfo ] Not GetContainerList Error\n");
        return false;
    }
    // An empty or absent weapon slot is an ordinary state, so it fails without a log line, unlike
    // the broken lookups around it.
    if (activeWeaponIndex >= contents.size() || contents[activeWeaponIndex]._itemID == 0) return false;
    if (!GetSimpleInfo(contents[activeWeaponIndex]._itemID, info)) {
        DumpPrint("-[ KQC_PlayerUtility::GetVehicleWeaponSimpleItemInfo ] Not GetSimpleItemInfo Error\n");
        return false;
    }
    return true;
}

bool KQC_PlayerUtility::GetEquipWeaponSimpleItemInfo(SimpleItemInfo& info) const {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) {
        DumpPrint("-[ KQC_PlayerUtility::GetEquipWeaponSimpleItemInfo ] Not GetWearedVehicle Error\n");
        return false;
    }
    return GetVehicleWeaponSimpleItemInfo(vehicle._item_id, info);
}

// Finds the ammunition item that suits the active weapon: the weapon's template names an
// ammunition template, and the ammunition container is searched for an item of it. This is the
// stock carried in the vehicle; the count kept on the weapon itself comes from
// GetWeaponAmmunitionNumber.
bool KQC_PlayerUtility::GetVehicleAmmunitionItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info) const {
    SimpleItemInfo weapon;
    if (!GetVehicleWeaponSimpleItemInfo(vehicleId, weapon)) return false;
    const WeaponTemplate* weaponTemplate =
        registry_.GetWeaponTemplate(static_cast<std::uint32_t>(weapon._item_template_id));
    if (!weaponTemplate) return false;
    SimpleItemInfo ammunition;
    if (!GetVehicleContainerItemInfo(vehicleId, ammunition, kAmmunitionContainer)) {
        DumpPrint("-[ KQC_PlayerUtility::GetVehicleAmmunitionItemInfo ] Not GetVehicleContainerItemInfo\n");
        return false;
    }
    if (!GetConItemInTemplateID(ammunition._item_id, weaponTemplate->ammunition, info)) {
        DumpPrint("-[ KQC_PlayerUtility::GetVehicleAmmunitionItemInfo ] Not GetConItemInTemplateID\n");
        return false;
    }
    return true;
}

bool KQC_PlayerUtility::GetEquipAmmunitionItemInfo(SimpleItemInfo& info) const {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) {
        DumpPrint("-[ KQC_PlayerUtility::GetEquipAmmunitionItemInfo ] Not GetWearedVehicle Error\n");
        return false;
    }
    return GetVehicleAmmunitionItemInfo(vehicle._item_id, info);
}

bool KQC_PlayerUtility::GetWeaponAmmunitionNumber(std::uint64_t itemId, std::int32_t& number) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) {
        DumpPrint("-[ KQC_PlayerUtility::GetWeaponAmmunitionNumber ] GetItemInfo Error \n");
        return false;
    }
    if (!IsWeaponKind(record._item_template_id)) {
        DumpPrint("-[ KQC_PlayerUtility::GetWeaponAmmunitionNumber ] not weapon : %u\n",
                  record._item_template_id);
        return false;
    }
    // For weapons the first auxiliary value is the ammunition count, which is why the kind is
    // checked first: on another item the same field would be returned as if it were a count.
    number = record.GetFirstAuxiliary();
    return true;
}

// The delta may be negative to use up ammunition. With 3 on the record, a delta of -5 logs the
// line and stores -2, so readers of the count must be ready for values below zero.
bool KQC_PlayerUtility::AddWeaponAmmunitionNumber(std::uint64_t itemId, std::int32_t delta) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(itemId, info)) {
        DumpPrint("-[ KQC_PlayerUtility::AddWeaponAmmunitionNumber ] weapon info not found.\n");
        return false;
    }
    if (!IsWeaponKind(static_cast<std::uint32_t>(info._item_template_id))) {
        DumpPrint("-[ KQC_PlayerUtility::AddWeaponAmmunitionNumber ] not weapon : %u\n",
                  static_cast<std::uint32_t>(info._item_template_id));
        return false;
    }
    return RewriteRecord(
        itemId, "-[ KQC_PlayerUtility::AddWeaponAmmunitionNumber ] weapon data not found.\n",
        [delta](KQ_ClientSimpleItem& record) {
            const std::int32_t count = SaturatingSum(record.GetFirstAuxiliary(), delta);
            // Kept as the server will count it: a negative count is stored all the same.
            if (count < 0)
                DumpPrint("-[ KQC_PlayerUtility::AddWeaponAmmunitionNumber ] count is under zero.\n");
            record.SetFirstAuxiliary(count);
        });
}

// Compares the count on the active weapon with what one use of the given attack slot requires.
// Exactly enough passes: 5 needed and 5 loaded is true. A failed lookup gives false too, so false
// doesn't by itself mean too little ammunition.
bool KQC_PlayerUtility::CheckEquipWeaponAmmunitionCount(std::uint32_t specialAttackSlot) const {
    SimpleItemInfo weapon;
    if (!GetEquipWeaponSimpleItemInfo(weapon)) {
        DumpPrint("-[ KQC_PlayerUtility::CheckEquipWeaponAmmunitionCount ] active weapon not found.\n");
        return false;
    }
    std::int32_t needed = 0;
    if (!registry_.GetRequiredAmmunition(static_cast<std::uint32_t>(weapon._item_template_id), needed,
                                         specialAttackSlot)) {
        DumpPrint("-[ KQC_PlayerUtility::CheckEquipWeaponAmmunitionCount ] can't get ammo info.\n");
        return false;
    }
    std::int32_t loaded = 0;
    if (!GetWeaponAmmunitionNumber(weapon._item_id, loaded)) {
        DumpPrint(
            "-[ KQC_PlayerUtility::CheckEquipWeaponAmmunitionCount ] can't get current count of ammo.\n");
        return false;
    }
    return loaded >= needed;
}

bool KQC_PlayerUtility::GetVehicleWeaponValues(std::uint64_t vehicleId, std::int32_t& a, std::int32_t& b,
                                               std::uint32_t specialAttackSlot) const {
    SimpleItemInfo weapon;
    return GetVehicleWeaponSimpleItemInfo(vehicleId, weapon) &&
           registry_.GetWeaponAttackPair(static_cast<std::uint32_t>(weapon._item_template_id), a, b,
                                         specialAttackSlot);
}

// The vehicle's base time plus the weapon's own, scaled by skill. Without a worn vehicle there is
// no base and the call fails.
bool KQC_PlayerUtility::GetWeaponChangeTime(std::uint32_t weaponTemplateId, std::int32_t& time) const {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) return false;
    const VehicleTemplate* vehicleTemplate =
        registry_.GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    if (!vehicleTemplate) return false;
    std::uint32_t base = vehicleTemplate->weaponChangeTime;
    // Both 0 and 0xFFFFFFFF stand for no weapon, so the vehicle's time is used alone. Any other id
    // must have a template.
    if (weaponTemplateId != 0xFFFFFFFF && weaponTemplateId != 0) {
        const WeaponTemplate* weapon = registry_.GetWeaponTemplate(weaponTemplateId);
        if (!weapon) return false;
        base += weapon->changeTime;
    }
    // The cap keeps the factor from falling below 1.0, since more skill would go on shortening the
    // time.
    const std::uint32_t skill = std::min(SkillValue(0, kChangeSkillIndex), kChangeSkillCap);
    // Runs in a straight line from 1.5 at skill 0 to 1.0 at skill 1300. Skill 650 gives 1.25, so a
    // base of 2000 becomes 2500. The cast to an integer below drops any fraction.
    const double factor = skill * -0.5 * (1.0 / kChangeSkillCap) + 0.5 + 1.0;
    time = static_cast<std::int32_t>(static_cast<std::int64_t>(factor * base));
    return true;
}

bool KQC_PlayerUtility::GetWeaponDurability(std::uint64_t itemId, std::int32_t& durability) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) {
        LogWeaponRecordMissing(itemId);
        return false;
    }
    durability = record.GetFirstDurability();
    return true;
}

// Reads the maximum from the weapon's slot; GetItemDurabilityPair is the counterpart for vehicle
// bodies.
bool KQC_PlayerUtility::GetWeaponDurabilityAndMax(std::uint64_t itemId, std::int32_t& current,
                                                  std::int32_t& maximum) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) {
        LogWeaponRecordMissing(itemId);
        return false;
    }
    current = record.GetFirstDurability();
    maximum = record.GetDurability(kWeaponMaximum);
    return true;
}

bool KQC_PlayerUtility::SetWeaponDurability(std::uint64_t itemId, std::int32_t value) {
    // Null is passed because the line logged on failure carries the item id, which RewriteRecord's
    // fixed text can't.
    if (RewriteRecord(itemId, nullptr,
                      [value](KQ_ClientSimpleItem& record) { record.SetFirstDurability(value); }))
        return true;
    LogWeaponRecordMissing(itemId);
    return false;
}

bool KQC_PlayerUtility::ChangeWeaponDurability(std::uint64_t itemId, std::int32_t delta) {
    std::int32_t durability = 0;
    if (!GetWeaponDurability(itemId, durability)) {
        DumpPrint("-[ KQC_PlayerUtility::ChangeWeaponDurability ] GetWeaponDurability Error \n");
    } else if (!SetWeaponDurability(itemId, SaturatingSum(durability, delta))) {
        DumpPrint("-[ KQC_PlayerUtility::ChangeWeaponDurability ] SetWeaponDurability Error \n");
    }
    return true;
}

// A durability of zero or below means worn out. A weapon whose record can't be read is treated as
// unusable too.
bool KQC_PlayerUtility::IsUseableWeapon(std::uint64_t itemId) const {
    std::int32_t durability = 0;
    if (!GetWeaponDurability(itemId, durability)) {
        DumpPrint("-[ KQC_PlayerUtility::IsUseableWeapon ] Error \n");
        return false;
    }
    return durability > 0;
}

// The body, tools, engine, skills and improvements.

bool KQC_PlayerUtility::GetBodyDurability(std::int32_t& durability) const {
    SimpleItemInfo vehicle;
    KQ_ClientSimpleItem record;
    if (!GetWornVehicle(vehicle)) return false;
    if (!GetPlainRecord(vehicle._item_id, record)) {
        DumpPrint("-[ KQC_PlayerUtility::GetBodyDurability ] GetItemInfo Error \n");
        return false;
    }
    durability = record.GetFirstDurability();
    return true;
}

bool KQC_PlayerUtility::GetBodyDurabilityMax(std::int32_t& maximum) const {
    SimpleItemInfo vehicle;
    KQ_ClientSimpleItem record;
    if (!GetWornVehicle(vehicle)) return false;
    if (!GetPlainRecord(vehicle._item_id, record)) {
        DumpPrint("-[ KQC_PlayerUtility::GetBodyDurabilityMax ] GetItemInfo Error \n");
        return false;
    }
    maximum = record.GetDurability(kBodyMaximum);
    return true;
}

// Uses the vehicle body's slot for the maximum, so pass it a vehicle; a weapon keeps its maximum
// elsewhere. Nothing here checks the kind of item.
bool KQC_PlayerUtility::GetItemDurabilityPair(std::uint64_t itemId, std::int32_t& current,
                                              std::int32_t& maximum) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) return false;
    current = record.GetFirstDurability();
    maximum = record.GetDurability(kBodyMaximum);
    return true;
}

bool KQC_PlayerUtility::GetWornVehicleDurabilityPair(std::int32_t& current, std::int32_t& maximum) const {
    SimpleItemInfo vehicle;
    return GetWornVehicle(vehicle) && GetItemDurabilityPair(vehicle._item_id, current, maximum);
}

// The sum isn't held to the body's maximum or to zero: a durability of 30 with a delta of -50 is
// stored as -20.
bool KQC_PlayerUtility::ChangeBodyDurability(std::uint64_t vehicleId, std::int32_t delta) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(vehicleId, info)) return false;
    return RewriteRecord(vehicleId, "-[ KQC_PlayerUtility::GetBodyDurability ] GetItemInfo Error \n",
                         [delta](KQ_ClientSimpleItem& record) {
                             record.SetFirstDurability(SaturatingSum(record.GetFirstDurability(), delta));
                         });
}

// Restores the body: the current durability is set to the maximum already on the record, and the
// maximum itself stays as it is. A record at 40 of 100 becomes 100 of 100.
bool KQC_PlayerUtility::SetBodyDurabilityMax(std::uint64_t vehicleId) {
    return RewriteRecord(
        vehicleId, "-[ KQC_PlayerUtility::SetBodyDurabilityMax ] GetItemInfo Error \n",
        [](KQ_ClientSimpleItem& record) { record.SetFirstDurability(record.GetDurability(kBodyMaximum)); });
}

bool KQC_PlayerUtility::SetWornVehicleBodyDurabilityMax() {
    SimpleItemInfo vehicle;
    return GetWornVehicle(vehicle) && SetBodyDurabilityMax(vehicle._item_id);
}

// Tells whether the worn vehicle's remaining durability, as a percentage of its maximum, is at or
// under the tool's limit. A maximum of 0 is refused first, since it is the divisor below.
bool KQC_PlayerUtility::IsDevelopmentToolWithinDamage(std::uint64_t toolId) const {
    SimpleItemInfo tool;
    if (!GetSimpleInfo(toolId, tool)) return false;
    const DevelopmentToolTemplate* toolTemplate =
        registry_.GetDevelopmentToolTemplate(static_cast<std::uint32_t>(tool._item_template_id));
    std::int32_t current = 0;
    std::int32_t maximum = 0;
    if (!toolTemplate || !GetWornVehicleDurabilityPair(current, maximum) || maximum == 0) return false;
    // Compared unsigned: a negative share is never within the limit.
    const std::int64_t percent = std::int64_t{current} * 100 / maximum;
    return percent >= 0 && percent <= std::int64_t{toolTemplate->durabilityLimit};
}

// The tool must allow the vehicle's class and also fit its type, which is judged from the
// template's subtype together with the kind taken from the template id. Passing one test alone is
// not enough.
bool KQC_PlayerUtility::IsDevelopmentToolForWornVehicle(std::uint64_t toolId) const {
    SimpleItemInfo tool;
    SimpleItemInfo vehicle;
    KQ_ClientSimpleItem record;
    if (!GetSimpleInfo(toolId, tool) || !GetWornVehicle(vehicle) || !GetPlainRecord(vehicle._item_id, record))
        return false;
    const DevelopmentToolTemplate* toolTemplate =
        registry_.GetDevelopmentToolTemplate(static_cast<std::uint32_t>(tool._item_template_id));
    const auto vehicleTemplateId = static_cast<std::uint32_t>(vehicle._item_template_id);
    const VehicleTemplate* vehicleTemplate = registry_.GetVehicleTemplate(vehicleTemplateId);
    if (!toolTemplate || !vehicleTemplate || !toolTemplate->AllowsVehicleClass(vehicleTemplate->classByte1))
        return false;
    return toolTemplate->FitsVehicleType(vehicleTemplate->subType, TemplateId::Kind(vehicleTemplateId));
}

// The class comes from the template id on the item's record, so an id without a plain record is
// never a vehicle.
bool KQC_PlayerUtility::IsVehicleItem(std::uint64_t itemId) const {
    KQ_ClientSimpleItem record;
    return GetPlainRecord(itemId, record) &&
           kqItemTemplateUtil::Instance().ClassType(record._item_template_id) ==
               kqItemTemplateUtil::ClassVehicle;
}

// Hands the template a lookup into skill group 0, so the vehicle's own rules decide which skills
// to compare. An unknown template also gives false, the same answer as a vehicle within the
// player's ability.
bool KQC_PlayerUtility::IsLimitAbility(std::uint32_t vehicleTemplateId) const {
    const VehicleTemplate* vehicle = registry_.GetVehicleTemplate(vehicleTemplateId);
    if (!vehicle) {
        DumpPrint("-[ KQC_PlayerUtility::IsLimitAbility ] template id is not found.\n");
        return false;
    }
    return vehicle->IsBeyondAbility([this](std::uint8_t index) { return SkillValue(0, index); });
}

// An unknown attack counts as not met.
bool KQC_PlayerUtility::MeetsSpecialAttackRequirements(std::uint32_t specialAttackIndex) const {
    const SpecialAttackTemplate* attack = registry_.GetSpecialAttack(specialAttackIndex);
    return attack && MeetsSkillRequirements(attack->skillRequirements);
}

// Combines two templates: the engine supplies the point and the vehicle scales it. The entry is
// assigned only at the very end, so any failure leaves the caller's value alone.
bool KQC_PlayerUtility::GetVehicleEngineEntry(std::uint64_t itemId, Vector3Record& entry, std::uint8_t index,
                                              bool secondFactor) const {
    SimpleItemInfo info;
    KQ_ClientSimpleItem record;
    // The class test matters because the record's durability 17 is used below as an engine
    // template id, a reading that applies to vehicles only.
    if (!GetSimpleInfo(itemId, info) ||
        kqItemTemplateUtil::Instance().ClassType(static_cast<std::uint32_t>(info._item_template_id)) !=
            kqItemTemplateUtil::ClassVehicle ||
        !GetPlainRecord(itemId, record))
        return false;
    const EngineTemplate* engine =
        registry_.GetEngineTemplate(static_cast<std::uint32_t>(record.GetDurability17()));
    if (!engine) return false;
    const VehicleTemplate* vehicle =
        registry_.GetVehicleTemplate(static_cast<std::uint32_t>(info._item_template_id));
    if (!vehicle) return false;
    const std::optional<Vector3Record> point = vehicle->ScaledEnginePoint(*engine, index, secondFactor);
    if (!point) return false;
    entry = *point;
    return true;
}

// Null means either an unknown vehicle or one without improvements, so callers must test the
// pointer before passing the template on by reference.
const VehicleImprovementTemplate* KQC_PlayerUtility::GetVehicleImprovementTemplate(
    std::uint32_t vehicleTemplateId) const {
    const VehicleTemplate* vehicle = registry_.GetVehicleTemplate(vehicleTemplateId);
    if (!vehicle || !vehicle->HasImprovement()) return nullptr;
    return registry_.FindVehicleImprovement(vehicle->improvementId);
}

const VehicleImprovementLevelInfo* KQC_PlayerUtility::GetVehicleImprovementLevelInfo(
    const VehicleImprovementTemplate& improvement, std::uint8_t level) const {
    return registry_.GetVehicleImprovementLevel(improvement.id, level);
}

// The three levels share one durability field, a nibble each. The order is not straight: kinds 8,
// 9 and 10 read nibbles 0, 2 and 1. Any other kind gives 255, a value no nibble can hold.
std::int32_t KQC_PlayerUtility::GetPackedImprovementValue(std::uint32_t kind,
                                                          const KQ_ClientSimpleItem& record) {
    switch (kind) {
        case 8:
            return record.GetDurability18Nibble0();
        case 9:
            return record.GetDurability18Nibble2();
        case 10:
            return record.GetDurability18Nibble1();
        default:
            return 255;
    }
}

// The result tells only whether the record was read. An unknown kind still returns true, with
// level 255, so check the level before using it as an index.
bool KQC_PlayerUtility::GetVehicleImprovementLevel(std::uint64_t vehicleId, std::uint32_t kind,
                                                   std::int32_t& level) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(vehicleId, record)) return false;
    level = GetPackedImprovementValue(kind, record);
    return true;
}

// The limit applies to the three levels together: 3 + 2 + 2 reaches 7 and is at the limit, while 3
// + 2 + 1 is not.
bool KQC_PlayerUtility::IsImprovementTotalAtLimit(const KQ_ClientSimpleItem& record) {
    return record.GetDurability18Nibble0() + record.GetDurability18Nibble1() +
               record.GetDurability18Nibble2() >=
           kImprovementTotalLimit;
}

bool KQC_PlayerUtility::GetImprovementLevelValue(std::uint32_t kind, IdValueRecord& value,
                                                 const VehicleImprovementTemplate& improvement,
                                                 std::uint8_t level) const {
    // Level 0 means not improved, so there is no value to look up.
    if (level == 0) return false;
    const VehicleImprovementLevelInfo* info = GetVehicleImprovementLevelInfo(improvement, level);
    const IdValueRecord* found = info ? info->KindValue(kind) : nullptr;
    if (!found) return false;
    value = *found;
    return true;
}

// Splits five auxiliary values in slot order: 0 and 1 go to a and b, 2 to 4 fill the triple. All
// outputs stay untouched when the item has no plain record.
bool KQC_PlayerUtility::GetItemAuxiliaryValues(const KQ_ItemIDPack& item, std::int32_t& a, std::int32_t& b,
                                               I32TripleRecord& triple) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(item._itemID, record)) return false;
    a = record.GetAuxiliary(0);
    b = record.GetAuxiliary(1);
    triple.first = record.GetAuxiliary(2);
    triple.second = record.GetAuxiliary(3);
    triple.third = record.GetAuxiliary(4);
    return true;
}
