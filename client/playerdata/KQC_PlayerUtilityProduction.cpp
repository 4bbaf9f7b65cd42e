/*
 * Answers questions about production: what a container is making and until when, whether its
 * materials suffice, and what a factory offers. The running order is text kept in the container's
 * item name, and parsing it is the first step for section, times, state and the item view. For a
 * new order, one list of usable stacks is collected per material; the maximum count and the
 * shortage marks then rely on those lists matching the template's materials index by index.
 * Factory lists are built from templates and marked by the player's skills.
 */
#include <algorithm>

#include "client/masterdata/TemplateId.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

// Put into the pack's item id when a container was found but is in use. The id is 64 bits wide, so
// compare with this 32-bit pattern and not with -1.
constexpr std::uint64_t kNoFreeContainer = 0xFFFFFFFFull;

// Orders in sections 8 to 10 take their duration from vehicle improvement levels instead of
// production templates, and have no material lists here.
bool IsImprovementSection(std::int32_t section) { return section >= 8 && section <= 10; }

std::int32_t KindCode(std::uint32_t templateId) {
    return static_cast<std::int32_t>(TemplateId::Kind(templateId));
}

}  // namespace

// The production container and its order.

// The order is in the item's own fields, read alike from a container with or without numbered slots.
bool KQC_PlayerUtility::ReadProductionHeader(std::uint64_t containerId, ProductRequestHeader& header) const {
    KQ_ClientSimpleItem record;
    // False covers both a missing record and a name that does not parse as an order.
    return GetPlainRecord(containerId, record) && header.ParseProductOrderText(record._item_name);
}

bool KQC_PlayerUtility::GetProductionSection(std::uint64_t containerId, std::int32_t& section) const {
    ProductRequestHeader header;
    if (!ReadProductionHeader(containerId, header)) return false;
    section = header._section;
    return true;
}

// Gives the start, end and current time of the order; the outputs are written only on success.
// With start 1000, duration 600 and a clock at 900, now is 1000 and end is 1600.
bool KQC_PlayerUtility::GetProductionTimes(std::uint64_t containerId, std::int64_t& start, std::int64_t& end,
                                           std::int64_t& now) const {
    ProductRequestHeader header;
    if (!ReadProductionHeader(containerId, header)) return false;
    std::int64_t duration = 0;
    // The section decides which kind of template the product id refers to, so it has to be tested
    // before any lookup.
    if (IsImprovementSection(header._section)) {
        const VehicleImprovementTemplate* improvement =
            GetVehicleImprovementTemplate(header._product_template_id);
        const VehicleImprovementLevelInfo* level =
            improvement
                ? GetVehicleImprovementLevelInfo(*improvement, static_cast<std::uint8_t>(header._reserve))
                : nullptr;
        // Covers a missing improvement as well as a missing level, since level stays null in both
        // cases.
        if (!level) return false;
        duration = level->durationTriple.first;
    } else {
        const ProductionTemplate* production = registry_.FindProductionTemplate(header._product_template_id);
        if (!production) return false;
        duration = production->durationTriple.first;
    }
    start = header._product_time;
    end = start + duration;
    // The clock may read earlier than the start; holding now at the start keeps elapsed time from
    // going negative.
    now = std::max(Clock().currentTime, start);
    return true;
}

// Always returns true: having no production is reported as a state, not as a failure.
bool KQC_PlayerUtility::GetProductionState(std::uint64_t containerId, std::int32_t& state) const {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t now = 0;
    if (!GetProductionTimes(containerId, start, end, now)) {
        state = kNoProduction;
    } else {
        // The end moment itself counts as finished: with end 1600, 1599 is running and 1600 is
        // finished.
        state = now < end ? kProductionRunning : kProductionFinished;
    }
    return true;
}

bool KQC_PlayerUtility::IsProductionContainerIdle(std::uint64_t containerId) const {
    ContainerItemView view;
    // Idle means that no view can be built. Besides a missing order, this includes an unknown
    // container and an order whose product has no template.
    return !MakeContainerItemView(containerId, view);
}

// Free when no production is recorded and whatever it holds is a container or a vehicle.
bool KQC_PlayerUtility::GetFreeProductionContainer(KQ_ItemIDPack& pack) const {
    std::vector<std::uint64_t> ids;
    SimpleItemInfo container;
    // Only the first id is considered. Failing here leaves pack as the caller passed it, unlike
    // the failure at the end, so rely on the return value.
    if (!GetWornSlot7ItemIds(ids) || ids.empty() || !GetSimpleInfo(ids.front(), container)) return false;
    pack = KQ_ItemIDPack(container._item_id, static_cast<std::uint32_t>(container._item_template_id));
    std::vector<KQ_ItemIDPack> contents;
    const auto holdsItems = [](const KQ_ItemIDPack& entry) {
        return kqItemTemplateUtil::Instance().TemplateHoldsItems(entry._templateID);
    };
    // A list that cannot be read counts as empty, and an empty list passes too, because all_of is
    // true for no elements.
    if (IsProductionContainerIdle(container._item_id) &&
        (!GetContainerList(container._item_id, contents) ||
         std::all_of(contents.begin(), contents.end(), holdsItems)))
        return true;
    pack._itemID = kNoFreeContainer;
    return false;
}

// Describes the container together with the item it is producing. It fails when the item is not a
// container, holds no readable order or names an unknown product; the header may already be filled
// in by then.
bool KQC_PlayerUtility::MakeContainerItemView(std::uint64_t containerId, ContainerItemView& view) const {
    SimpleItemInfo container;
    if (!GetSimpleInfo(containerId, container)) return false;
    const auto containerTemplate = static_cast<std::uint32_t>(container._item_template_id);
    const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(containerTemplate);
    if (classType != kqItemTemplateUtil::ClassContainer &&
        classType != kqItemTemplateUtil::ClassVectorContainer)
        return false;
    if (!ReadProductionHeader(containerId, view.header)) return false;
    const std::uint32_t productId = view.header._product_template_id;
    const ItemTemplate* product = registry_.GetItemTemplate(productId);
    if (!product) return false;
    view.containerPack = KQ_ItemIDPack(container._item_id, containerTemplate);
    view.productName = product->displayName;
    view.classType = kqItemTemplateUtil::Instance().ClassType(productId);
    view.subType = static_cast<std::int32_t>(product->subType);
    SimpleItemInfo productStack;
    // The default pack is used as long as the container holds no item of the product's template.
    view.productPack =
        GetConItemInTemplateID(containerId, productId, productStack)
            ? KQ_ItemIDPack(productStack._item_id, static_cast<std::uint32_t>(productStack._item_template_id))
            : KQ_ItemIDPack();
    // Despite its name, count receives the production state here, not a quantity.
    GetProductionState(containerId, view.count);
    return true;
}

// Materials.

bool KQC_PlayerUtility::CheckProductionMaterials(std::uint64_t containerId, std::uint8_t& present) const {
    // The return value tells whether the check could be made and present tells its outcome, so
    // present is meaningful only after true. What is looked for depends on the order's section.
    ProductRequestHeader header;
    if (!ReadProductionHeader(containerId, header)) return false;
    const std::uint32_t productId = header._product_template_id;
    SimpleItemInfo found;
    const auto holds = [&](std::uint32_t templateId) {
        return GetConItemInTemplateID(containerId, templateId, found);
    };
    const auto holdsProductOrPart = [&](const WeaponProductionTemplate* production) {
        if (!production) return false;
        // Sections 3 and 4 are satisfied by the product itself or by any one of its variants.
        present = holds(productId) ||
                  std::any_of(production->variants.begin(), production->variants.end(),
                              [&](const WeaponProductionPart& part) { return holds(part.variantTemplate); });
        return true;
    };
    switch (header._section) {
        case 1:
            present = holds(productId);
            return true;
        case 2: {
            const ProductionTemplate* production = registry_.FindProductionTemplate(productId);
            if (!production || production->secondItems.empty()) return false;
            std::uint64_t count = 0;
            GetTemplateCountInContainer(containerId, productId, count);
            // At least the ordered number times the first second item's count is needed: an order
            // of 3 with a count of 5 needs 15, and 16 also passes.
            present = count >= static_cast<std::uint64_t>(header._product_number) *
                                   production->secondItems.front().count;
            return true;
        }
        case 3:
            return holdsProductOrPart(registry_.FindClothesProduction(productId));
        case 4:
            return holdsProductOrPart(registry_.FindWeaponProduction(productId));
        case 5: {
            const ProductionTemplate* production = registry_.FindProductionTemplate(productId);
            // The second material is read by index below, so a shorter list has to be refused.
            if (!production || production->materials.size() < 2) return false;
            const ProductionMaterial& second = production->materials[1];
            // Seventy per cent, rounded down: a count of 25 gives 175 / 10, so 17. The factor is
            // widened to 64 bits first so that the multiplication cannot overflow.
            const std::uint64_t need =
                static_cast<std::uint64_t>(static_cast<std::int64_t>(second.count) * 7 / 10);
            std::uint64_t count = 0;
            GetTemplateCountInContainer(containerId, second.materialTemplate, count);
            // Only the exact amount passes; having more than needed counts as not present.
            present = count == need;
            return true;
        }
        default:
            return false;
    }
}

// Adds the first stack of the template that alone covers the need. Stacks are not combined: with
// 10 needed, stacks of 6 and 7 give no selection.
bool KQC_PlayerUtility::SelectMaterialStack(std::uint64_t containerId, std::uint32_t templateId,
                                            std::int64_t needed, MaterialList& list) const {
    std::vector<KQ_ItemIDPack> contents;
    const ItemTemplate* itemTemplate = registry_.GetItemTemplate(templateId);
    if (!GetContainerList(containerId, contents) || !itemTemplate) return false;
    for (const KQ_ItemIDPack& entry : contents) {
        KQ_ClientSimpleItem record;
        if (entry._templateID != templateId || !GetPlainRecord(entry._itemID, record) ||
            record._item_count < needed)
            continue;
        MaterialSelection selection;
        selection.templateId = templateId;
        selection.name = itemTemplate->displayName;
        selection.kindCode = KindCode(templateId);
        selection.groupValue = static_cast<std::int32_t>(itemTemplate->subType);
        selection.itemId = entry._itemID;
        selection.count = static_cast<std::uint64_t>(record._item_count);
        selection.needed = static_cast<std::uint64_t>(needed);
        list.push_back(std::move(selection));
        return true;
    }
    return false;
}

// Adds every stack of the given kind whose subtype is among the accepted values and which alone
// covers the need, so the list offers alternatives. No accepted values means no match, and a value
// given twice adds the stack twice.
bool KQC_PlayerUtility::SelectMaterialsByKind(std::uint64_t containerId, std::uint32_t kind,
                                              std::int64_t needed, std::span<const std::uint32_t> groupValues,
                                              MaterialList& list) const {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents)) return false;
    for (const KQ_ItemIDPack& entry : contents) {
        SimpleItemInfo info;
        if (!GetSimpleInfo(entry._itemID, info)) continue;
        const auto templateId = static_cast<std::uint32_t>(info._item_template_id);
        // The kind is read from the id itself, so templates of other kinds are never looked up.
        const ItemTemplate* itemTemplate =
            TemplateId::Kind(templateId) == kind ? registry_.GetItemTemplate(templateId) : nullptr;
        if (!itemTemplate) continue;
        for (std::uint32_t value : groupValues) {
            KQ_ClientSimpleItem record;
            if (value != itemTemplate->subType || !GetPlainRecord(entry._itemID, record) ||
                record._item_count < needed)
                continue;
            MaterialSelection selection;
            selection.templateId = templateId;
            selection.name = itemTemplate->displayName;
            selection.kindCode = static_cast<std::int32_t>(kind);
            selection.groupValue = static_cast<std::int32_t>(value);
            selection.itemId = entry._itemID;
            selection.count = static_cast<std::uint64_t>(record._item_count);
            selection.needed = static_cast<std::uint64_t>(needed);
            list.push_back(std::move(selection));
        }
    }
    // Tests the whole list, so it answers for this call only if the caller passed an empty one.
    return !list.empty();
}

void KQC_PlayerUtility::CollectProductionMaterial(std::uint64_t containerId, std::vector<MaterialList>& lists,
                                                  const ProductionMaterial& material) const {
    MaterialList list;
    // The all-ones template means that any item of the right kind and subtype will do; any other
    // value names one exact template.
    if (material.materialTemplate == 0xFFFFFFFF) {
        SelectMaterialsByKind(containerId, material.itemKind, material.count, material.acceptedSubTypes,
                              list);
    } else {
        SelectMaterialStack(containerId, material.materialTemplate, material.count, list);
    }
    // A material without a usable stack adds no list, which is how the caller notices that
    // something is missing.
    if (!list.empty()) lists.push_back(std::move(list));
}

// Collects one list per material, in the template's order. Pass lists empty: success is judged by
// the total number of lists.
bool KQC_PlayerUtility::CollectProductionMaterials(std::uint64_t containerId, std::uint32_t productionId,
                                                   std::vector<MaterialList>& lists,
                                                   std::int32_t section) const {
    if (IsImprovementSection(section)) return false;
    const ProductionTemplate* production = registry_.FindProductionTemplate(productionId);
    if (!production) return false;
    for (const ProductionMaterial& material : production->materials)
        CollectProductionMaterial(containerId, lists, material);
    // Equal sizes mean no material was skipped, so lists[i] belongs to materials[i]. After false
    // the indexes may be shifted: if the second of three materials is missing, lists[1] belongs to
    // the third.
    return lists.size() == production->materials.size();
}

const ProductionTemplate* KQC_PlayerUtility::ProductionFor(std::uint32_t productionId,
                                                           std::size_t listCount) const {
    const ProductionTemplate* production = registry_.FindProductionTemplate(productionId);
    // Equal lengths are what let the callers index materials with a list index without going out
    // of range.
    return production && production->materials.size() == listCount ? production : nullptr;
}

// Finds the smallest whole number of products that the selected stacks allow. Needs of 4 and 3
// with stacks of 20 and 9 give 5 and 3, so the result is 3.
bool KQC_PlayerUtility::GetMaxProductionCount(std::uint32_t productionId,
                                              const std::vector<MaterialList>& lists,
                                              std::int32_t& count) const {
    count = 0;
    const ProductionTemplate* production = ProductionFor(productionId, lists.size());
    if (!production) return false;
    for (std::size_t j = 0; j < lists.size(); ++j) {
        const std::int64_t required = production->materials[j].count;
        if (required <= 0) continue;  // a material that needs nothing sets no limit
        for (const MaterialSelection& selection : lists[j]) {
            const std::int64_t quotient = static_cast<std::int64_t>(selection.count) / required;
            // A count of 0 doubles as "no limit yet", so the first positive quotient is taken as
            // it is. The cap keeps a huge stack within the 32-bit result.
            if (quotient > 0 && (count == 0 || quotient < count))
                count = static_cast<std::int32_t>(std::min<std::int64_t>(quotient, INT32_MAX));
        }
    }
    return true;
}

// Checks each stack against an order of the given number. For 3 products needing 5 each, the need
// is 15: a stack of 12 is flagged short and keeps its old needed value, while one of 20 gets 15.
bool KQC_PlayerUtility::MarkShortMaterials(std::uint32_t productionId, std::uint32_t number,
                                           std::vector<MaterialList>& lists) const {
    const ProductionTemplate* production = ProductionFor(productionId, lists.size());
    if (!production) return false;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::int64_t need = static_cast<std::int64_t>(number) * production->materials[i].count;
        for (MaterialSelection& selection : lists[i]) {
            if (static_cast<std::int64_t>(selection.count) < need) {
                selection.shortFlag = 1;
            } else {
                // Cleared explicitly, so the same lists can be checked again after the number is
                // changed.
                selection.shortFlag = 0;
                selection.needed = static_cast<std::uint64_t>(need);
            }
        }
    }
    return true;
}

// Factories.

bool KQC_PlayerUtility::BuildFactoryProductList(std::uint32_t factoryId, std::uint32_t listNumber,
                                                std::vector<ProductionGroup>& groups) const {
    const FactoryInfoTemplate* factory = registry_.FindFacilityInfoType3(factoryId);
    // List numbers run from 0 to 2. This is tested before groups is cleared, so a refused call
    // leaves the caller's groups intact.
    if (!factory || listNumber > 2) return false;
    groups.clear();
    const CompactList<std::uint32_t>* positions = factory->ProductPositions(listNumber);
    // A factory without this list is a success with no groups.
    if (!positions) return true;
    for (std::uint32_t position : *positions) {
        const FactoryProductEntry* entry = registry_.GetFactoryProduct(position);
        if (!entry) continue;
        std::vector<ProductionProductEntry> lines;
        for (std::uint32_t templateId : entry->products) {
            const ItemTemplate* itemTemplate = registry_.GetItemTemplate(templateId);
            if (!itemTemplate) continue;
            ProductionProductEntry line;
            line.templateId = static_cast<std::int32_t>(templateId);
            line.name = itemTemplate->displayName;
            line.kindCode = KindCode(templateId);
            line.subType = static_cast<std::int32_t>(itemTemplate->subType);
            lines.push_back(std::move(line));
        }
        const auto groupId = static_cast<std::int32_t>(entry->value);
        // Entries with the same value are merged into one group, which keeps its first caption and
        // its first position. The linear search preserves the order in which groups appear.
        const auto same = std::find_if(groups.begin(), groups.end(), [groupId](const ProductionGroup& group) {
            return group.groupId == groupId;
        });
        if (same != groups.end()) {
            same->entries.insert(same->entries.end(), lines.begin(), lines.end());
        } else {
            groups.push_back({std::move(lines), entry->caption.str(), groupId});
        }
    }
    return true;
}

bool KQC_PlayerUtility::MeetsProductionSkills(std::span<const SkillRequirementInfo> requirements) const {
    // Every requirement has to be met, but one with a negative skill group asks for nothing. An
    // empty set of requirements passes.
    return std::all_of(
        requirements.begin(), requirements.end(), [this](const SkillRequirementInfo& requirement) {
            return requirement.skillGroup < 0 ||
                   Meets(requirement.skillGroup, requirement.skillIndex, requirement.requiredValue);
        });
}

bool KQC_PlayerUtility::BuildFactoryProductListForNation(std::uint32_t factoryId,
                                                         std::vector<ProductionGroup>& groups) const {
    // The player's nationality serves as the list number, so its range of 0 to 2 applies here too.
    if (!BuildFactoryProductList(factoryId, player_.nationality, groups)) return false;
    for (ProductionGroup& group : groups) {
        for (ProductionProductEntry& line : group.entries) {
            const ProductionTemplate* production =
                registry_.FindProductionTemplate(static_cast<std::uint32_t>(line.templateId));
            // Only lines the player has the skills for are marked with 1. A product without a
            // production template stays in the list unmarked.
            if (production && MeetsProductionSkills(production->skillRequirements)) line.value = 1;
        }
    }
    return true;
}

bool KQC_PlayerUtility::MeetsVehicleProductionSkills(std::uint32_t vehicleProductionId) const {
    const VehicleProductionTemplate* production = registry_.FindVehicleProduction(vehicleProductionId);
    // An unknown production fails the check, and the null test must come first because the
    // requirements are read through the pointer.
    return production && MeetsProductionSkills(production->vehiclePart.skillRequirements);
}

bool KQC_PlayerUtility::GetVehicleProductionMaterialInfo(std::uint32_t vehicleProductionId,
                                                         VehicleProductionMaterialInfo& info) const {
    const VehicleProductionTemplate* production = registry_.FindVehicleProduction(vehicleProductionId);
    // At least two materials are required, since the amount and name come from the second one.
    if (!production || production->materials.size() < 2) return false;
    const ProductionMaterial& second = production->materials[1];
    // The same share as in section 5 of CheckProductionMaterials, also rounded down: a count of 25
    // gives 17 in both. Change them together, because the check accepts only the exact amount.
    info.amount = static_cast<std::int32_t>(static_cast<std::int64_t>(second.count) * 70 / 100);
    info.templateId = second.materialTemplate;
    // The result is that of the name lookup; the amount and template id are already set, even if
    // it fails.
    return registry_.GetTemplateColorText(second.materialTemplate, info.name,
                                          PlayerTemplateRegistry::kNoColourIndex);
}
