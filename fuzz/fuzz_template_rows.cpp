// Every master-data row class read from untrusted bytes, as a table file row is.
#include "client/masterdata/TemplateRegistry.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/RecordFuzz.h"

namespace {

using Rows = fuzz::RecordSet<
    TemplateRecord, AccountAttribute, AmmunitionTemplate, AppendItemInfo, AppendItemInfoPackTemplate,
    BackGroundItemTemplate, CampTemplate, ClothesLooksInfoTemplate, ClothesTemplate, CodeParamEntry,
    CodeParamRecord, ContainerTemplate, DevelopmentToolTemplate, DyeTemplate, EngineTemplate,
    ErrorMessageEntry, EventItemTemplate, FacilityBasicInfoTemplate, FacilitySubCategoryInfo,
    FactoryInfoTemplate, FactoryProductEntry, FarmProductTemplate, FuelTemplate, I32TripleRecord,
    IdNameRecord, IdValueRecord, ImprovedVehicleInfoTemplate, ItemDescriptionInfo, ItemTemplate,
    MarineProductTemplate, MineBlockTemplate, MineInfoTemplate, MiningAbilityTemplate, MiningTemplate,
    MoneyTemplate, OreTemplate, masterdata::ProductionItemEntry, ProductionMaterial, ProductionTemplate,
    QuestValues, RankNameInfo, RawMaterialTemplate, ShieldTemplate, ShopGoodsEntry, ShopGoodsItem,
    ShopInfoTemplate, ShopObjectTemplate, ShopPriceRow, SkillNameInfo, SkillRequirement, SkillRequirementInfo,
    SpecialAttackTemplate, StockFarmProductTemplate, StringTableRecord, TargetTemplate, TemplateColorInfo,
    TownFacilityInfoTemplate, TownInfoTemplate, U32PairRecord, VecContainerTemplate, Vector3Record,
    VehicleEquipmentTemplate, VehicleImprovementLevelInfo, VehicleImprovementTemplate, VehicleProductionPart,
    VehicleProductionTemplate, VehicleTemplate, WeaponCodePair, WeaponProductionPart,
    WeaponProductionTemplate, WeaponTemplate, WreckageTemplate>;

}  // namespace

// The input is handed on whole: no byte is taken off here to choose a row class, and an empty
// input is not turned away first as in the table loader target. Rows::Fuzz therefore has to cope
// with a size of 0, which libFuzzer does try.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Rows::Fuzz(data, size);
    // libFuzzer gives a meaning only to 0 and -1, and -1 would keep the input out of the corpus.
    return 0;
}

// The seeds come from the same Rows list as the target, so a row class added to that list is
// passed to both at once and the two cannot drift apart.
std::vector<std::string> KqFuzzSeeds() { return Rows::Seeds(); }
