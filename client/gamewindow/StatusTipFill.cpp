/*
 * Fills a status tip with the rows for an object in the world or a facility of a town, returning 1
 * when it is filled and 0 when a needed record is missing. For world objects the template id
 * decides the path: low ids are looked up as NPCs, the rest as space items, whose class and kind
 * then choose the rows. The text helpers fall back to dashes, a placeholder or an empty string, so
 * a missing name does not stop the fill. Both entry points clear the tip before any lookup, so a 0
 * can leave it partly filled.
 */
#include <string>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/ShopObjectFacility.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcService.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiText.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kValueColour = 0xFFE7E1CA;
constexpr std::uint32_t kNpcColour = 0xFFD2CE73;
constexpr std::uint32_t kVehicleColour = 0xFFDBB6A3;
constexpr std::uint32_t kItemColour = 0xFF98CFA0;
constexpr std::uint32_t kCampColour = 0xFFCCB8D3;
constexpr std::uint32_t kFacilityColour = 0xFFCCB8D3;
constexpr std::int16_t kRow = 13, kTallRow = 21, kWeightRow = 16;
constexpr std::int16_t kPictureSize = 64, kPictureColumn = 66;
// Template ids below this take the NPC path; 10000 itself is already looked up as a space item.
constexpr std::uint32_t kNpcTemplatesBelow = 10000;
constexpr std::int32_t kMoneyKind = 50, kTargetKind = 33, kCampKind = 34;
// Shown where a row has no value, such as an unknown nation or an item that is not countable.
constexpr char16_t kNone[] = u"----";

ClientSession& Session() { return *GetClientSession(); }

std::u16string FactionText(std::uint32_t nationality) {
    switch (nationality) {
        case 1:
            return u"TESSALY FORCE";
        case 2:
            return u"VORN";
        default:
            return kNone;
    }
}

// Camps and targets carry the nationality that owns them; other templates have none.
std::uint32_t TemplateNationality(std::uint32_t templateId) {
    const TemplateRegistry& registry = Session().Registry();
    // Camp first, target second: both lookups yield a CampTemplate, so one pointer serves for
    // either, and a result of 0 ends up as dashes in FactionText.
    const CampTemplate* owner = registry.GetCampTemplate(templateId);
    if (!owner) owner = registry.GetTargetTemplate(templateId);
    return owner ? owner->nationality : 0;
}

std::u16string DamageText(const KQ_SpaceCoordItem& record) {
    return platform::WideFormatString(u"%d%%",
                                      WorldItemDamagePercent(record.Durability, record.DurabilityMax));
}

// The owner of a vehicle lying in the world: asked of the server once per fill while it is not cached.
std::u16string OwnerText(const KQ_SpaceCoordItem& record) {
    // A record with the all-ones player id, or one that CheckRequirementAgainstPlayer returns true
    // for, shows dashes and sends no request.
    if (record.PlayerID == 0xFFFFFFFF || CheckRequirementAgainstPlayer(record)) return kNone;
    CachedSimplePlayerInfo cached;
    if (!Session().PlayerCache().GetSimplePlayerInfo(record.PlayerID, cached)) {
        // The name is not known yet, so the owner stays empty in this fill and a later fill has to
        // look in the cache again.
        CreateRequestSimplePlayerInfoTcb(record.PlayerID);
        return {};
    }
    // An entry can be in the cache before its answer is; the row stays empty then, without another
    // request.
    if (!cached.received) return {};
    return cached.info.Name.empty() ? u"<Unknown>" : cached.info.Name;
}

// The description text of a town facility: its information, sub-category and string-table text; empty when
// a link is missing. found tells whether the facility information was there.
std::u16string FacilityDescription(const TownFacilityInfoTemplate& facility, bool& found) {
    const TemplateRegistry& registry = Session().Registry();
    const FacilityBasicInfoTemplate* info =
        registry.FindFacilityInfo(static_cast<std::uint8_t>(facility.facilityType), facility.facilityId);
    // Set before the later links are followed, so a missing sub-category or text still counts as
    // found and yields just an empty description.
    found = info != nullptr;
    if (!info) return {};
    const FacilitySubCategoryInfo* sub =
        registry.GetFacilitySubCategory(info->facilityType, info->subCategory);
    if (!sub) return {};
    const std::u16string* text = registry.FindString(sub->textId);
    return text ? *text : std::u16string();
}

std::u16string CampDescription(std::uint32_t templateId) {
    const TownFacilityInfoTemplate* facility = FindShopObjectFacility(Session().Registry(), templateId);
    // FacilityDescription needs the flag, but a camp ignores it: without facility information the
    // camp tip still gets its other rows.
    bool found = false;
    return facility ? FacilityDescription(*facility, found) : std::u16string();
}

std::int32_t FillNpc(StatusTip& tip, std::uint64_t objectId) {
    BackNpcData npc;
    // The NPC lookup takes 32 bits, so the upper half of the object id is dropped.
    if (!LookupBackNpcRecord(static_cast<std::uint32_t>(objectId), npc)) return 0;
    tip.SetLeftTextColor(kNpcColour);
    tip.AddTextLine(u"Name", npc.name, kRow);
    tip.AddTextLine(u"Nation", FactionText(npc.nationality), kRow);
    return 1;
}

void FillWorldItemRows(StatusTip& tip, const KQ_SpaceCoordItem& record, const ItemTemplate& itemTemplate) {
    const std::u16string name = itemTemplate.displayName.str();
    const std::int32_t classType = kqItemTemplateUtil::Instance().ClassType(record.TemplateID);
    const std::int32_t kind = kqItemTemplateUtil::Instance().ValidKind(record.TemplateID);
    std::uint32_t labelColour = kItemColour;
    // Vehicles are handled before the kind switch, whatever their kind, and show the display name
    // as code and the second name as name.
    if (kqItemTemplateUtil::IsVehicleClass(classType)) {
        tip.SetLeftTextColor(kVehicleColour);
        tip.AddTextLine(u"Code", name.empty() ? std::u16string(kNone) : name, kRow);
        tip.AddTextLine(u"Name", itemTemplate.secondName.str(), kRow);
        tip.AddTextLine(u"Nation", FactionText(TemplateNationality(record.TemplateID)), kRow);
        tip.AddTextLine(u"Owner", OwnerText(record), kTallRow);
        tip.AddTextLine(u"Damage", DamageText(record), kRow);
        return;
    }
    // The kind matters just for the item class: a class that is neither vehicle nor item gets its
    // name and nothing more.
    if (classType != kqItemTemplateUtil::ClassItem) {
        tip.SetLeftTextColor(labelColour);
        tip.AddTextLine(u"Name", name, kRow);
        return;
    }
    switch (kind) {
        case kMoneyKind: {
            tip.SetLeftTextColor(labelColour);
            std::u16string amount;
            // For money the stack count is the amount, so it gets no name or weight row.
            UiFormatGroupedNumber(amount, static_cast<std::uint64_t>(record.ItemCount));
            tip.AddTextLine(u"TS$", amount, kRow);
            return;
        }
        case kTargetKind:
            tip.SetLeftTextColor(labelColour);
            tip.AddTextLine(u"Name", name, kRow);
            tip.AddTextLine(u"Nation", FactionText(TemplateNationality(record.TemplateID)), kRow);
            tip.AddTextLine(u"Damage", DamageText(record), kRow);
            return;
        case kCampKind: {
            tip.SetLeftTextColor(kCampColour);
            tip.AddTextLine(u"Name", name, kRow);
            AddTextRows(tip, CampDescription(record.TemplateID), u"", kTallRow);
            tip.AddTextLine(u"Nation", FactionText(TemplateNationality(record.TemplateID)), kRow);
            // Ownership is told by comparing ids with the local player; for another owner a fixed
            // word is shown instead of asking the server for the name.
            const bool own = record.PlayerID == Session().PlayerRecord().playerID;
            tip.AddTextLine(u"Owner", own ? Session().PlayerRecord().name : u"<Other>", kTallRow);
            tip.AddTextLine(u"Damage", DamageText(record), kRow);
            return;
        }
        default: {
            tip.SetLeftTextColor(labelColour);
            tip.AddTextLine(u"Name", name, kRow);
            std::u16string weight;
            FormatItemWeight(itemTemplate, static_cast<std::uint64_t>(record.ItemCount), weight);
            tip.AddTextLine(u"Weight", weight, kWeightRow);
            const std::u16string value =
                itemTemplate.countable
                    ? platform::WideFormatString(u"%d", static_cast<std::int32_t>(record.ItemCount))
                    : std::u16string(kNone);
            tip.AddTextLine(u"Value", value, kRow);
            return;
        }
    }
}

}  // namespace

std::int32_t FillObjectStatusTip(StatusTip& tip, std::uint64_t objectId, std::uint32_t templateId) {
    tip.Clear();
    // Kind and ids are set before the lookups, so they name the object even when 0 is returned.
    tip.kind = StatusTip::kWorldObject;
    tip.objectId = objectId;
    tip.templateId = static_cast<std::int32_t>(templateId);
    tip.SetRightTextColor(kValueColour);
    if (templateId < kNpcTemplatesBelow) return FillNpc(tip, objectId);
    SpaceItemEntry entry;
    if (!Session().SpaceItems().GetSpaceCoordItemEx(objectId, entry)) return 0;
    const KQ_SpaceCoordItem& record = entry.item;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(record.TemplateID);
    if (!itemTemplate) return 0;
    std::int32_t colourValue = -1;
    // Set back to -1 on failure, whatever the call left in it; the cast below turns -1 into
    // 0xFFFFFFFF.
    if (!Session().GetSpaceItemColorValue(objectId, colourValue)) colourValue = -1;
    const std::int32_t variant = Session().Registry().GetTemplateColorValue(
        record.TemplateID, static_cast<std::uint32_t>(colourValue));
    CUiTextPanelCell picture;
    picture.sprite = GameWindowRegistry::GetInstance().PreviewCache().GetPreview(record.TemplateID, variant);
    picture.spriteWidth = picture.spriteHeight = kPictureSize;
    picture.width = kPictureColumn;
    // The picture is added before the text rows, in a column 2 wider than the 64 of the sprite.
    tip.AddLine(picture, {}, kPictureSize);
    FillWorldItemRows(tip, record, *itemTemplate);
    return 1;
}

std::int32_t FillFacilityStatusTip(StatusTip& tip, std::int32_t townId, std::int32_t facilityIndex) {
    tip.Clear();
    const TownFacilityInfoTemplate* facility = Session().Registry().GetTownFacility(
        static_cast<std::uint32_t>(townId), static_cast<std::uint32_t>(facilityIndex));
    if (!facility) return 0;
    tip.SetLeftTextColor(kFacilityColour);
    tip.SetRightTextColor(kValueColour);
    tip.AddTextLine(u"Name", facility->name, kRow);
    bool found = false;
    AddTextRows(tip, FacilityDescription(*facility, found), u"", kTallRow);
    // The name row has been added by now, but without facility information the tip is given no
    // kind, town or index here and counts as not filled.
    if (!found) return 0;
    tip.kind = StatusTip::kTownFacility;
    tip.townId = townId;
    tip.facilityIndex = facilityIndex;
    return 1;
}
