/*
 * Answers lookups into the master-data tables and fills those whose rows are found by position. A
 * template id splits into a kind, which picks a table, and an index, which is the row's position
 * in it; other tables go by plain position, by key or by group and entry. Getters return pointers
 * into the tables, or a fixed number for plain values, and a miss gives null or that number. The
 * positional readers empty their table before reading records, so pointers taken from it earlier
 * must not be used after a reload.
 */
#include "client/masterdata/TemplateRegistry.h"

#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateId.h"
#include "serial/DumpPrint.h"

// Changes no registry state: the switch is DumpMode, a variable outside the class, and it stays on
// until SetDumpOff or another assignment.
void SetDumpOn() { DumpMode = DumpModeOn; }
void SetDumpOff() { DumpMode = DumpModeOff; }

namespace {

// The bounds check behind every positional getter. A table not yet loaded is empty, so each
// position in it gives null. The pointer goes stale when the vector is refilled or grows.
template <class R, class A>
const R* AtPosition(const std::vector<R, A>& table, std::uint32_t position) {
    return position < table.size() ? &table[position] : nullptr;
}

template <class R, class A>
const R* KindRecord(const std::vector<R, A>& table, std::uint32_t kind, std::uint32_t templateId) {
    // Without this check an id of another kind would find an unrelated row: 120005 and 130005 both
    // have index 5, and only the kind, 12 or 13, tells them apart.
    if (TemplateId::Kind(templateId) != kind) return nullptr;
    return AtPosition(table, TemplateId::Index(templateId));
}

// Accepts only tables with KeyedTable's default rule for equal keys; a table declared to keep all
// rows of a key goes through Entry instead.
template <class R, auto Key>
const R* Find(const KeyedTable<R, Key>& table, std::uint32_t key) {
    return table.Find(key);
}

// Entry n of the rows of a key, in file order.
template <class R, auto Key>
const R* Entry(const KeyedTable<R, Key, SameKey::AllStay>& table, std::uint32_t key, std::uint32_t n) {
    // An entry counts from 0 among the rows of this key alone, not in the whole table. An n past
    // the last of them gives null.
    const std::span<const R> rows = table.All(key);
    return n < rows.size() ? &rows[n] : nullptr;
}

// Checks the group and then the entry, so a group number beyond the table and an entry beyond a
// short or empty group both give null.
template <class R>
const R* InGroup(const std::vector<std::vector<R>>& groups, std::uint32_t group, std::uint32_t entry) {
    const std::vector<R>* members = AtPosition(groups, group);
    return members ? AtPosition(*members, entry) : nullptr;
}

// Template ids 360000 to 369999 are shields; KindTemplate uses this to send them to the shield
// table.
constexpr std::uint32_t kShieldKind = 36;

}  // namespace

TemplateRegistry::TemplateRegistry() = default;

TemplateRegistry::~TemplateRegistry() = default;

// Calls visit with the table of an item or machine kind; a kind without a table gives
// the visit's empty result.
template <class Self, class Visit>
auto TemplateRegistry::VisitItemTable(Self& self, std::uint32_t kind, Visit&& visit) {
    // The kind lists expand to one case per kind, each calling visit with a table of its own row
    // type. The function has a single deduced return type, so visit must return the same type for
    // every table; that is why the pointer-returning lambdas below spell theirs out.
    switch (kind) {
#define KQ_VISIT_ITEM_KIND(kind, name, classType, listCode) \
    case kind:                                              \
        return visit(self.name##Templates_);
// Machine kinds share the id scheme with items but their members end in Machines_, hence the
// second macro. A kind in both lists would be a duplicate case and fail to compile.
#define KQ_VISIT_MACHINE_KIND(kind, name, classType, listCode) \
    case kind:                                                 \
        return visit(self.name##Machines_);
        KQ_ITEM_TEMPLATE_KINDS(KQ_VISIT_ITEM_KIND)
        KQ_MACHINE_TEMPLATE_KINDS(KQ_VISIT_MACHINE_KIND)
#undef KQ_VISIT_ITEM_KIND
#undef KQ_VISIT_MACHINE_KIND
        default:
            // ContainerTemplates_ only serves to name the return type here; nothing is visited.
            // The empty value is false for a reader and null for a getter.
            return decltype(visit(self.ContainerTemplates_)){};
    }
}

// The order of the records in the file becomes the index part of their ids, so the rows are kept
// exactly as read. An unknown kind answers false and leaves the buffer unread. The pool receives
// the records' texts and lists.
bool TemplateRegistry::ReadItemTemplateFile(serialbuffer& buffer, std::uint32_t kind) {
    return VisitItemTable(*this, kind,
                          [&](auto& table) { return ReadTemplateFile(buffer, table, &fields_); });
}

// Works for item and machine kinds alike, returning the row through its base class. The id for no
// template, 0xFFFFFFFF, has kind 429496, which matches no case, so callers may pass it and get
// null.
const ItemTemplate* TemplateRegistry::GetItemTemplate(std::uint32_t templateId) const {
    return VisitItemTable(*this, TemplateId::Kind(templateId), [&](const auto& table) -> const ItemTemplate* {
        return AtPosition(table, TemplateId::Index(templateId));
    });
}

const VehicleTemplate* TemplateRegistry::GetVehicleTemplate(std::uint32_t templateId) const {
    return VisitItemTable(*this, TemplateId::Kind(templateId),
                          [&](const auto& table) -> const VehicleTemplate* {
                              // Compares the exact row type: decay_t strips the const and the
                              // reference from the table's type first, without which value_type
                              // could not be named. Tables of other row types, even ones derived
                              // from VehicleTemplate, take the null return below.
                              if constexpr (std::is_same_v<typename std::decay_t<decltype(table)>::value_type,
                                                           VehicleTemplate>) {
                                  return AtPosition(table, TemplateId::Index(templateId));
                              }
                              return nullptr;
                          });
}

template <std::uint32_t Kind, class Record>
const Record* TemplateRegistry::KindTemplate(const RowVector<Record>& table, std::uint32_t templateId) const {
    // A shield is a weapon too: the weapon getter also answers with the shield's weapon part.
    if constexpr (std::is_same_v<Record, WeaponTemplate>) {
        // The test on Record keeps this branch out of the shield getter's own instantiation, which
        // would otherwise call itself without end. For id 360004 the weapon getter skips its own
        // table and returns shield row 4.
        if (TemplateId::Kind(templateId) == kShieldKind) return GetShieldTemplate(templateId);
    }
    // Kind is fixed by the getter, so an id of any other kind gives null instead of a row of the
    // wrong table.
    return KindRecord(table, Kind, templateId);
}

// Makes one typed getter for each item kind. Machine kinds get none from this macro; their rows
// are reached through GetItemTemplate or GetVehicleTemplate.
#define KQ_DEFINE_KIND_GETTER(kind, name, classType, listCode)                                    \
    const name##Template* TemplateRegistry::Get##name##Template(std::uint32_t templateId) const { \
        return KindTemplate<kind>(name##Templates_, templateId);                                  \
    }
KQ_ITEM_TEMPLATE_KINDS(KQ_DEFINE_KIND_GETTER)
#undef KQ_DEFINE_KIND_GETTER

const VehicleEquipmentTemplate* TemplateRegistry::FindVehicleEquipment(std::uint32_t id) const {
    return Find(vehicleEquipment_, id);
}

const SpecialAttackTemplate* TemplateRegistry::GetSpecialAttack(std::uint32_t number) const {
    // Only the low 16 bits count: 0x10002 reads row 2, and a row past 65535 cannot be reached. The
    // two getters below use the whole number.
    return AtPosition(specialAttacks_, number & 0xFFFF);
}

const ImprovedVehicleInfoTemplate* TemplateRegistry::GetImprovedVehicleInfo(std::uint32_t number) const {
    return AtPosition(improvedVehicleInfo_, number);
}

const MiningAbilityTemplate* TemplateRegistry::GetMiningAbility(std::uint32_t number) const {
    return AtPosition(miningAbilities_, number);
}

const AppendItemInfoPackTemplate* TemplateRegistry::FindAppendItemInfoPack(std::uint32_t id) const {
    return Find(appendItemInfoPacks_, id);
}

const ItemDescriptionInfo* TemplateRegistry::FindItemDescription(std::uint32_t id) const {
    return Find(itemDescriptions_, id);
}

// The map and the groups hold separate copies of the same records, so a row found here and the one
// from GetClothesLooksEntry have different addresses; compare their ids, not the pointers.
const ClothesLooksInfoTemplate* TemplateRegistry::FindClothesLooksInfo(std::uint32_t id) const {
    return Find(clothesLooksById_, id);
}

const ClothesLooksInfoTemplate* TemplateRegistry::GetClothesLooksEntry(std::uint32_t group,
                                                                       std::uint32_t entry) const {
    // The group is cut to its low byte, so 0x103 means group 3, while the entry is used whole.
    // Entries stand in file order within the group.
    return InGroup(clothesLooksByGroup_, group & 0xFF, entry);
}

const TemplateColorInfo* TemplateRegistry::FindTemplateColorInfo(std::uint32_t id) const {
    return Find(templateColors_, id);
}

std::uint8_t TemplateRegistry::GetClothesPriority(std::uint32_t number) const {
    const std::uint8_t* value = AtPosition(clothesPriority_, number & 0xFF);
    // A missing row and a stored 0 look the same to the caller.
    return value ? *value : 0;
}

std::uint8_t TemplateRegistry::GetWearedContainerIndex(std::uint32_t number) const {
    const std::uint8_t* value = AtPosition(wearedContainerIndex_, number & 0xFF);
    // The fallback is 255 and not 0 as for the priority, so a missing row stays distinct from
    // container index 0.
    return value ? *value : 255;
}

// Searches vehicles, raw materials, weapons and clothes in that order and stops at the first hit.
// If an id stands in more than one table, the earlier table hides the later ones, so the order is
// part of the result.
const ProductionTemplate* TemplateRegistry::FindProductionTemplate(std::uint32_t id) const {
    if (const ProductionTemplate* found = FindVehicleProduction(id)) return found;
    if (const ProductionTemplate* found = FindRawMaterialProduction(id)) return found;
    if (const ProductionTemplate* found = FindWeaponProduction(id)) return found;
    return FindClothesProduction(id);
}

const VehicleProductionTemplate* TemplateRegistry::FindVehicleProduction(std::uint32_t id) const {
    return Find(vehicleProduction_, id);
}

const RawMaterialProductionTemplate* TemplateRegistry::FindRawMaterialProduction(std::uint32_t id) const {
    return Find(rawMaterialProduction_, id);
}

const WeaponProductionTemplate* TemplateRegistry::FindWeaponProduction(std::uint32_t id) const {
    return Find(weaponProduction_, id);
}

const ClothesProductionTemplate* TemplateRegistry::FindClothesProduction(std::uint32_t id) const {
    return Find(clothesProduction_, id);
}

const VehicleImprovementTemplate* TemplateRegistry::FindVehicleImprovement(std::uint32_t id) const {
    return Find(vehicleImprovements_, id);
}

const VehicleImprovementLevelInfo* TemplateRegistry::GetVehicleImprovementLevel(std::uint32_t improvementId,
                                                                                std::uint8_t level) const {
    // Levels count from 1 and entries from 0: level 3 reads entry 2. Level 0 is caught first
    // because subtracting 1 would wrap to 4294967295. The level is taken from the row's place in
    // the file among those of the same improvement, so reordering these rows changes levels.
    return level == 0 ? nullptr : Entry(improvementLevels_, improvementId, level - 1u);
}

const MiningTemplate* TemplateRegistry::FindMiningTemplate(std::uint32_t id) const {
    return Find(mining_, id);
}

const TownInfoTemplate* TemplateRegistry::GetTownInfo(std::uint32_t number) const {
    return AtPosition(towns_, number);
}

const TownFacilityInfoTemplate* TemplateRegistry::GetTownFacility(std::uint32_t townId,
                                                                  std::uint32_t entry) const {
    // The entry is the row's place among the rows of this town, counted from 0 in file order.
    return Entry(townFacilities_, townId, entry);
}

// Shop, factory and basic records share this one table, so the row returned may be of a derived
// class; FindShopInfo and FindFacilityInfoType3 test for that.
const FacilityBasicInfoTemplate* TemplateRegistry::FindFacilityInfo(std::uint8_t facilityType,
                                                                    std::uint32_t id) const {
    return facilities_.Find(facilityType, id);
}

// A basic record may hold a shop's or a factory's key; it is not handed out as one.
const ShopInfoTemplate* TemplateRegistry::FindShopInfo(std::uint32_t id) const {
    // The cast passes a null from the lookup through, so a missing id and a row of another class
    // both give null.
    return dynamic_cast<const ShopInfoTemplate*>(FindFacilityInfo(FacilityBasicInfoTemplate::kShopType, id));
}

const FactoryInfoTemplate* TemplateRegistry::FindFacilityInfoType3(std::uint32_t id) const {
    return dynamic_cast<const FactoryInfoTemplate*>(
        FindFacilityInfo(FacilityBasicInfoTemplate::kFactoryType, id));
}

const ShopGoodsEntry* TemplateRegistry::GetShopGoods(std::uint32_t number) const {
    return AtPosition(shopGoods_, number);
}

const FactoryProductEntry* TemplateRegistry::GetFactoryProduct(std::uint32_t number) const {
    return AtPosition(factoryProducts_, number);
}

const MineInfoTemplate* TemplateRegistry::GetMineInfo(std::uint32_t number) const {
    return AtPosition(mines_, number);
}

const MineBlockTemplate* TemplateRegistry::FindMineBlock(std::uint32_t id) const {
    return Find(mineBlocks_, id);
}

const ShopObjectTemplate* TemplateRegistry::FindShopObject(std::uint32_t id) const {
    return Find(shopObjects_, id);
}

const FacilitySubCategoryInfo* TemplateRegistry::GetFacilitySubCategory(std::uint32_t category,
                                                                        std::uint32_t entry) const {
    // Both numbers are cut to 16 bits before the bounds checks, so 0x10001 reads as 1.
    return InGroup(facilitySubCategories_, category & 0xFFFF, entry & 0xFFFF);
}

const RankNameInfo* TemplateRegistry::GetRankName(std::uint32_t rank) const {
    // Only the low byte of the rank counts: rank 256 reads row 0 again.
    return AtPosition(rankNames_, rank & 0xFF);
}

const SkillNameInfo* TemplateRegistry::GetSkillName(std::uint32_t group, std::uint32_t entry) const {
    // The group is not masked: a negative one converted to unsigned becomes a huge number, fails
    // the bounds check and gives null.
    return InGroup(skillNames_, group, entry);
}

bool TemplateRegistry::HasAccountAttribute(std::uint32_t attribute, std::uint32_t position) const {
    const AccountAttribute* row = AtPosition(accountAttributes_, attribute);
    // The order of the tests matters: the row must exist before its flags are measured, and the
    // position must fit before a flag is read. Anything missing counts as not having the
    // attribute.
    return row && position < row->flags.size() && row->flags[position] != 0;
}

std::uint32_t TemplateRegistry::GetCrimeInfo(std::uint32_t number) const {
    const std::uint32_t* value = AtPosition(crimeInfo_, number);
    // Zero also stands for a number past the end of the table, so the caller cannot tell it from a
    // stored zero.
    return value ? *value : 0;
}

std::uint32_t TemplateRegistry::GetCrimeConfig(std::uint32_t number) const {
    const std::uint32_t* value = AtPosition(crimeConfig_, number);
    return value ? *value : 0;
}

const std::u16string* TemplateRegistry::FindString(std::uint32_t id) const {
    const StringTableRecord* row = strings_.Find(id);
    // Points at the text inside the table's row, without copying it. Null means no such id, which
    // differs from a row whose text is empty.
    return row ? &row->text : nullptr;
}

const ErrorMessageEntry* TemplateRegistry::GetErrorMessage(std::uint32_t errorCode) const {
    // The error code is itself the row's position, so the file needs a row for each code up to the
    // highest, in order.
    return AtPosition(errorMessages_, errorCode);
}

// The tables read straight into the registry: a damaged file leaves the rows read before the damage.
bool TemplateRegistry::ReadSpecialAttack(serialbuffer& b) {
    // Like the other positional readers, this replaces the whole table and does not add to it. If
    // even the header cannot be read, the old rows stay.
    return ReadTemplateFile(b, specialAttacks_, &fields_);
}
bool TemplateRegistry::ReadImprovedVehicleInfo(serialbuffer& b) {
    return ReadTemplateFile(b, improvedVehicleInfo_, &fields_);
}
bool TemplateRegistry::ReadMiningAbility(serialbuffer& b) {
    return ReadTemplateFile(b, miningAbilities_, &fields_);
}
bool TemplateRegistry::ReadClothesPriorityConv(serialbuffer& b) {
    // Plain bytes hold no texts or lists, so no field pool is passed.
    return ReadU8TableFile(b, clothesPriority_);
}
bool TemplateRegistry::ReadWearedContainerIndexConv(serialbuffer& b) {
    return ReadU8TableFile(b, wearedContainerIndex_);
}
bool TemplateRegistry::ReadTownInfo(serialbuffer& b) { return ReadTemplateFile(b, towns_, &fields_); }
bool TemplateRegistry::ReadMineInfo(serialbuffer& b) { return ReadTemplateFile(b, mines_, &fields_); }
bool TemplateRegistry::ReadShopGoodsList(serialbuffer& b) {
    return ReadTemplateFile(b, shopGoods_, &fields_);
}
bool TemplateRegistry::ReadFactoryProductList(serialbuffer& b) {
    return ReadTemplateFile(b, factoryProducts_, &fields_);
}
bool TemplateRegistry::ReadRankNameInfo(serialbuffer& b) { return ReadTemplateFile(b, rankNames_, &fields_); }
bool TemplateRegistry::ReadAccountAttribute(serialbuffer& b) {
    return ReadTemplateFile(b, accountAttributes_, &fields_);
}
// The values are stored as bare 32-bit numbers, whose position in the file is the number
// GetCrimeInfo takes.
bool TemplateRegistry::ReadCrimeInfo(serialbuffer& b) { return ReadU32TableFile(b, crimeInfo_); }
bool TemplateRegistry::ReadCrimeConfig(serialbuffer& b) { return ReadU32TableFile(b, crimeConfig_); }
bool TemplateRegistry::ReadErrorMessageTable(serialbuffer& b) {
    return ReadTemplateFile(b, errorMessages_, &fields_);
}
