#include "client/masterdata/TemplateReadTask.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "client/masterdata/FileReadAhead.h"
#include "client/masterdata/TemplateRegistry.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/task/QnTask.h"

namespace {

template <std::uint32_t Kind>
bool ReadItemKind(TemplateRegistry& registry, serialbuffer& buffer) {
    return registry.ReadItemTemplateFile(buffer, Kind);
}

template <bool (TemplateRegistry::*Read)(serialbuffer&)>
bool ReadTable(TemplateRegistry& registry, serialbuffer& buffer) {
    return (registry.*Read)(buffer);
}

using R = TemplateRegistry;

constexpr TemplateReadStep kSteps[] = {
#define KQ_ITEM_KIND_STEP(kind, name, classType, listCode) {u"" #name "Template.dat", ReadItemKind<kind>},
    KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_STEP) KQ_MACHINE_TEMPLATE_KINDS(KQ_ITEM_KIND_STEP)
#undef KQ_ITEM_KIND_STEP
        {u"VehicleEquipmentTemplate.dat", ReadTable<&R::ReadVehicleEquipmentTemplate>},
    {u"SpecialAttackTemplate.dat", ReadTable<&R::ReadSpecialAttack>},
    {u"ImprovedVehicleInfoTemplate.dat", ReadTable<&R::ReadImprovedVehicleInfo>},
    {u"MiningAbilityTemplate.dat", ReadTable<&R::ReadMiningAbility>},
    {u"TDConv_AppendItemInfoPackTemplate.dat", ReadTable<&R::ReadAppendItemInfoPack>},
    {u"ItemDescriptionInfo.dat", ReadTable<&R::ReadItemDescriptionInfo>},
    {u"ClothesLooksInfoTemplate.dat", ReadTable<&R::ReadClothesLooksInfo>},
    {u"TemplateColorInfo.dat", ReadTable<&R::ReadTemplateColorInfo>},
    {u"ClothesPriorityConv.dat", ReadTable<&R::ReadClothesPriorityConv>},
    {u"WearedContainerIndexConv.dat", ReadTable<&R::ReadWearedContainerIndexConv>},
    {u"VehicleProductionTemplate.dat", ReadTable<&R::ReadVehicleProduction>},
    {u"RawMaterialProductionTemplate.dat", ReadTable<&R::ReadRawMaterialProduction>},
    {u"WeaponProductionTemplate.dat", ReadTable<&R::ReadWeaponProduction>},
    {u"ClothesProductionTemplate.dat", ReadTable<&R::ReadClothesProduction>},
    {u"VehicleImprovementTemplate.dat", ReadTable<&R::ReadVehicleImprovement>},
    {u"VehicleImprovementLevelInfo.dat", ReadTable<&R::ReadVehicleImprovementLevelInfo>},
    {u"MiningTemplate.dat", ReadTable<&R::ReadMiningTemplate>},
    {u"TownInfoTemplate.dat", ReadTable<&R::ReadTownInfo>},
    {u"MineInfoTemplate.dat", ReadTable<&R::ReadMineInfo>},
    {u"ShopObjectTemplate.dat", ReadTable<&R::ReadShopObjectTemplate>},
    {u"FacilitySubCategoryInfo.dat", ReadTable<&R::ReadFacilitySubCategoryInfo>},
    {u"TownFacilityInfoTemplate.dat", ReadTable<&R::ReadTownFacilityInfo>},
    {u"ShopInfoTemplate.dat", ReadTable<&R::ReadShopInfo>},
    {u"ShopGoodsList.dat", ReadTable<&R::ReadShopGoodsList>},
    {u"FactoryInfoTemplate.dat", ReadTable<&R::ReadFactoryInfo>},
    {u"FactoryProductList.dat", ReadTable<&R::ReadFactoryProductList>},
    {u"MineBlockTemplate.dat", ReadTable<&R::ReadMineBlockTemplate>},
    {u"FacilityBasicInfoTemplate.dat", ReadTable<&R::ReadFacilityBasicInfo>},
    {u"RankNameInfo.dat", ReadTable<&R::ReadRankNameInfo>},
    {u"SkillNameInfo.dat", ReadTable<&R::ReadSkillNameInfo>},
    {u"AccountAttribute.dat", ReadTable<&R::ReadAccountAttribute>},
    {u"CrimeInfo.dat", ReadTable<&R::ReadCrimeInfo>},
    {u"CrimeConfig.dat", ReadTable<&R::ReadCrimeConfig>},
    {u"StringTable.dat", ReadTable<&R::ReadStringTable>},
    {u"ErrorMessageTable.dat", ReadTable<&R::ReadErrorMessageTable>},
};

std::u16string StepPath(std::uint32_t step) {
    return std::u16string(kTemplateDataFolder) + kSteps[step].fileName;
}

// A file this large takes longer to parse than the next one takes to read (the next is about as large,
// or small and soon read), so the next is read beside its parse; a smaller one's parse would mostly wait
// for the read, and the hand-over would cost more than it saves.
constexpr std::size_t kReadAheadBytes = 16 * 1024;

// Hands the step's file, whole, to its reader; a file that cannot be opened is skipped.
void LoadStep(TemplateReadWork& work) {
    // Bytes read in the frame before belong to this step only, whatever becomes of it.
    std::optional<FileBytes> readBefore = std::exchange(work.next, std::nullopt);
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!files) return;
    FileBytes bytes = readBefore ? std::move(*readBefore) : ReadWholeFile(*files, StepPath(work.step));
    if (!bytes) return;
    const bool readNext = bytes->size() >= kReadAheadBytes && work.step + 1 < std::size(kSteps);
    if (readNext) FileReadAhead::Get().Start(*files, StepPath(work.step + 1));
    serialbuffer buffer(std::move(*bytes));
    kSteps[work.step].read(*work.registry, buffer);
    if (readNext) work.next = FileReadAhead::Get().Wait();
}

}  // namespace

std::span<const TemplateReadStep> TemplateReadSteps() { return kSteps; }

tagQN_TCB* CreateTemplateReadTcb(tagQN_TASK* task, TemplateRegistry& registry, BusyCursor& cursor) {
    if (!task) return nullptr;
    return task->CreateTcbWith<TemplateReadWork>(
        u"TemplateRead", 0, TemplateRead,
        TemplateReadWork{0, &registry, &cursor, std::nullopt, std::make_unique<RowArena::Backing>()});
}

void TemplateRead() {
    auto& work = CurrentWork<TemplateReadWork>();
    // Set on every step, so a window that clears it meanwhile sees it come back until loading ends.
    work.cursor->SetBusyCursor(true);
    if (work.step >= std::size(kSteps)) {
        work.cursor->SetBusyCursor(false);
        QnDeleteCurrentTcb();
        return;
    }
    LoadStep(work);
    ++work.step;
}
