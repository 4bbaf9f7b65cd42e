/*
 * Turns an item into tooltip rows and makes the result the current tooltip. ShowItemTooltip reads
 * the cursor and looks the item up where its source says; one of four builders then fills a
 * TipValues, starting from CommonValues and adding what its own record knows. ShowTip picks the
 * row list by builder and by vehicle or not, and AddRow draws each row that applies. All of them
 * fill the one ItemTip held by the window registry, so its old lines have to go first. The
 * builders return 0 before ShowTip when the template is unknown, which leaves the last tooltip
 * untouched.
 */
#include "client/gamewindow/ItemTooltip.h"

#include <span>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "platform/text/WideFormat.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::uint32_t kTipFrame = 5011;
constexpr std::uint32_t kTipBackground = 1014;
constexpr std::uint32_t kWarningColour = 0xFFFF0000;
// The comparison is strict, so the damage row turns red from 90% on and 89% keeps the normal
// colour.
constexpr std::int32_t kRedDamageAbove = 89;
constexpr std::int16_t kPictureSize = 64;
constexpr std::int16_t kRankIconWidth = 32, kRankIconHeight = 16;
constexpr std::uint32_t kWeaponKind = 28, kShieldKind = 36;
constexpr char16_t kNotAvailable[] = u"not available";

// The session must exist before a tooltip is asked for: the pointer is dereferenced without a
// test.
ClientSession& Session() { return *GetClientSession(); }

// The rows of the item tooltip, each drawn by the look below.
enum class Line : std::uint8_t {
    // The values index kLooks, so a new row needs its look at the same position. Description has
    // to stay last because it sizes that table.
    Picture,
    Name,
    Weight,
    Value,
    Round,
    Damage,
    Equip,
    Grades,
    Engine,
    Rank,
    Description
};

// The fixed part of a row; the changing part comes from TipValues.
struct LineLook {
    const char16_t* label;
    std::int16_t height;
    // Shown for an empty value; null: the row is left out.
    const char16_t* whenEmpty;
};

// Rows with dashes keep their place when the value is empty, while Equip disappears. The null of
// Picture, Rank and Description is not consulted, since AddRow deals with those three before it
// looks at whenEmpty.
constexpr LineLook kLooks[static_cast<std::size_t>(Line::Description) + 1] = {
    {u"", kPictureSize, nullptr},  {u"Name", 16, u"-----"},
    {u"Weight", 16, u"-----"},     {u"Value", 16, u"-----"},
    {u"Round", 16, u"-----"},      {u"Damage", 16, u"-----"},
    {u"Equip", 16, nullptr},       {u"Power/Hit/Defense", 16, u"-----"},
    {u"Engine", 16, u"-----"},     {u"Rank", 16, nullptr},
    {u"Description", 21, nullptr},
};

// Which items of the category a row is for.
enum class For : std::uint8_t { All, NotMoney, Armament, Weapon, Countable };

// A row without a condition applies to every item of its category.
struct Row {
    Line line;
    For only = For::All;
};

// The builders, which differ in where they read the item from.
enum Builder : std::size_t { kTradeEntry, kWorldRecord, kOwnedItem, kTemplate, kBuilders };

using enum Line;
// Rows appear in list order. A listed row whose text the builder leaves empty still shows dashes
// if its look has them, so a list should name just the rows its builder can fill.
constexpr Row kOtherTrade[] = {{Picture},
                               {Name},
                               {Weight, For::NotMoney},
                               {Rank},
                               {Equip, For::Armament},
                               {Round, For::Weapon},
                               {Damage, For::Armament},
                               {Description}};
// There is no Round row here because the world record builder fills no rounds.
constexpr Row kOtherWorld[] = {
    {Picture},    {Name}, {Weight, For::NotMoney}, {Rank}, {Equip, For::Armament}, {Damage, For::Armament},
    {Description}};
// The only list with a Value row, which shows the count of a countable item.
constexpr Row kOtherOwned[] = {{Picture},
                               {Name},
                               {Weight, For::NotMoney},
                               {Rank},
                               {Value, For::Countable},
                               {Equip, For::Armament},
                               {Round, For::Weapon},
                               {Damage, For::Armament},
                               {Description}};
// Goods known by template have no durability or rounds of their own, so neither row is listed.
constexpr Row kOtherTemplate[] = {
    {Picture}, {Name}, {Weight, For::NotMoney}, {Rank}, {Equip, For::Armament}, {Description}};
// Serves owned vehicles too (see kRowLists): both builders fill grades, engine and damage.
constexpr Row kVehicleTrade[] = {{Picture}, {Name},   {Weight}, {Rank},
                                 {Grades},  {Engine}, {Damage}, {Description}};
constexpr Row kVehicleWorld[] = {{Picture}, {Name}, {Weight}, {Rank}, {Damage}, {Description}};
constexpr Row kVehicleTemplate[] = {{Picture}, {Name}, {Weight}, {Rank}, {Description}};

// By category (other classes, vehicle classes) and builder.
constexpr std::span<const Row> kRowLists[2][kBuilders] = {
    {kOtherTrade, kOtherWorld, kOtherOwned, kOtherTemplate},
    {kVehicleTrade, kVehicleWorld, kVehicleTrade, kVehicleTemplate},
};

// What the rows show of one item.
struct TipValues {
    std::uint32_t templateId = 0;
    // For the picture and the rank icon, -1 means there is none, and AddRow then leaves the row
    // out.
    std::int32_t preview = -1;
    std::int32_t rankIcon = -1;
    // An empty text means no value; the look of the row decides between dashes and no row at all.
    std::u16string name, weight, value, round, damage, equip, grades, engine, description;
};

// Tests the template and not the values, so a row can apply and still be empty. CommonValues uses
// the same test to decide whether the equip text is worth working out.
bool RowApplies(For only, std::uint32_t templateId) {
    const std::uint32_t kind = kqItemTemplateUtil::KindOf(templateId);
    switch (only) {
        case For::All:
            return true;
        case For::NotMoney:
            return !kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId);
        case For::Armament:
            return kind == kWeaponKind || kind == kShieldKind;
        case For::Weapon:
            return kind == kWeaponKind;
        case For::Countable:
            return IsCountableItemTemplate(templateId) != 0;
    }
    return false;
}

// Returns a reference into values, which must outlive it. Picture, Rank and Description do not get
// here from AddRow.
const std::u16string& ValueOf(const TipValues& values, Line line) {
    switch (line) {
        case Name:
            return values.name;
        case Weight:
            return values.weight;
        case Value:
            return values.value;
        case Round:
            return values.round;
        case Damage:
            return values.damage;
        case Equip:
            return values.equip;
        case Grades:
            return values.grades;
        case Engine:
            return values.engine;
        default:
            return values.description;
    }
}

// The decimal number a text starts with (a minus sign first is taken); 0 without digits.
std::int64_t LeadingNumber(std::u16string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) ++at;
    std::int64_t number = 0;
    // The limit is tested before each step, so the number stays at or below 9,999,999,999,999 and
    // cannot overflow however long the text is. For "95%" the loop stops at the percent sign with
    // 95.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9' && number < 1'000'000'000'000; ++at)
        number = number * 10 + (text[at] - u'0');
    return negative ? -number : number;
}

// The column is the width of the cell, given apart from the width of the sprite drawn in it.
CUiTextPanelCell SpriteCell(std::int32_t sprite, std::int16_t width, std::int16_t height,
                            std::int16_t column) {
    CUiTextPanelCell cell;
    cell.sprite = sprite;
    cell.spriteWidth = width;
    cell.spriteHeight = height;
    cell.width = column;
    return cell;
}

// Draws one row in one of three ways: a sprite row for Picture and Rank, wrapped text for
// Description, and label with value for the rest.
void AddRow(ItemTip& tip, const TipValues& values, Line line) {
    const LineLook& look = kLooks[static_cast<std::size_t>(line)];
    switch (line) {
        case Picture:
            // Without a preview no empty 64-pixel row is left at the top.
            if (values.preview != -1)
                tip.AddLine(SpriteCell(values.preview, kPictureSize, kPictureSize, kPictureSize), {},
                            look.height);
            return;
        case Rank:
            if (values.rankIcon != -1) {
                CUiTextPanelCell label;
                label.text = look.label;
                tip.AddLine(label,
                            SpriteCell(values.rankIcon, kRankIconWidth, kRankIconHeight, kRankIconWidth),
                            look.height);
            }
            return;
        case Description:
            AddTextRows(tip, values.description, look.label, look.height);
            return;
        default:
            break;
    }
    const std::u16string& value = ValueOf(values, line);
    // Only a row without replacement text vanishes here; the others go on and show dashes.
    if (value.empty() && !look.whenEmpty) return;
    CUiTextPanelCell label, shown;
    label.text = look.label;
    shown.text = value.empty() ? std::u16string(look.whenEmpty) : value;
    // Tests the value itself and not the text shown, so dashes are never red: an empty value reads
    // as 0. "90%" reads as 90, which is above 89, and turns red.
    const bool warns = (line == Damage && LeadingNumber(value) > kRedDamageAbove) ||
                       (line == Equip && value == kNotAvailable);
    if (warns) shown.colour = kWarningColour;
    tip.AddLine(label, shown, look.height);
}

// Falls back to the second name when the display name is empty.
std::u16string TemplateName(const ItemTemplate& itemTemplate) {
    return itemTemplate.displayName.empty() ? itemTemplate.secondName.str() : itemTemplate.displayName.str();
}

std::u16string Number(std::uint64_t value) {
    return platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(value));
}

std::u16string Percent(std::int32_t value) { return platform::WideFormatString(u"%d%%", value); }

// The icon depends on the player's nationality as well as on the item: the numbers cross over,
// nationality 1 taking set 2 and nationality 2 taking set 1. A required rank below 1 or another
// nationality gives -1, and the Rank row is left out.
std::int32_t RankIcon(const ItemTemplate& itemTemplate) {
    const std::int32_t rank = itemTemplate.requiredRank;
    if (rank < 1) return -1;
    std::int32_t set = 0;
    switch (Session().PlayerRecord().nationality) {
        case 1:
            set = 2;
            break;
        case 2:
            set = 1;
            break;
        default:
            return -1;
    }
    return HudPort::Get().GetRankIcon(set, rank);
}

// "available" when a mount slot of the worn vehicle takes the weapon, "not available" when none does; empty
// without a vehicle or its equipment.
std::u16string EquipText(std::uint32_t weaponTemplate) {
    SimpleItemInfo vehicle;
    // An empty result removes the Equip row, since its look has no replacement text. That keeps
    // "cannot tell" apart from "not available", which is shown in red.
    if (!Session().GetWornVehicle(vehicle)) return {};
    const auto vehicleId = static_cast<std::uint32_t>(vehicle._item_template_id);
    const VehicleTemplate* vehicleTemplate = Session().Registry().GetVehicleTemplate(vehicleId);
    if (!vehicleTemplate) return {};
    const VehicleEquipmentTemplate* equipment =
        Session().Registry().FindVehicleEquipment(vehicleTemplate->equipmentId);
    if (!equipment) return {};
    // The position in weaponMounts is the slot number the registry is asked about; the first slot
    // that takes the weapon settles the answer.
    for (std::size_t slot = 0; slot < equipment->weaponMounts.size(); ++slot) {
        if (Session().Registry().CanMountWeapon(vehicleId, static_cast<std::uint8_t>(slot), weaponTemplate))
            return u"available";
    }
    return kNotAvailable;
}

// Empty, and so dashes, for a template that is no weapon or a weapon without ammunition capacity.
// A weapon that has capacity but no rounds left shows "0".
std::u16string RoundText(std::uint32_t templateId, std::int32_t rounds) {
    const WeaponTemplate* weapon = Session().Registry().GetWeaponTemplate(templateId);
    if (!weapon || static_cast<std::int32_t>(weapon->ammunitionCapacity) <= 0) return {};
    return platform::WideFormatString(u"%d", rounds);
}

// The order is power, hit, defence, as in the row's label. 255 in the first place means no grades
// at all and gives dashes; {0, 7, 0} becomes "F/ Exc/ F". A later grade outside 0 to 7 leaves its
// place blank.
std::u16string GradesText(const std::uint8_t (&grades)[3]) {
    if (grades[0] == 255) return {};
    std::u16string words[3];
    for (int i = 0; i < 3; ++i) GetGradeAbbreviation(grades[i], words[i]);
    return platform::WideFormatString(u"%s/ %s/ %s", words[0].c_str(), words[1].c_str(), words[2].c_str());
}

// A negative template means no engine. That and an unknown template both end as dashes in the
// Engine row.
std::u16string EngineText(std::int32_t engineTemplate) {
    if (engineTemplate < 0) return {};
    const ItemTemplate* engine =
        Session().Registry().GetItemTemplate(static_cast<std::uint32_t>(engineTemplate));
    return engine ? TemplateName(*engine) : std::u16string();
}

std::u16string DescriptionText(std::uint32_t templateId) {
    const ItemDescriptionInfo* description = Session().Registry().FindItemDescription(templateId);
    return description ? description->description.str() : std::u16string();
}

// The values every builder shares; the builder adds its own before the rows go in.
TipValues CommonValues(const ItemTemplate& itemTemplate, std::uint32_t templateId, std::int32_t variant,
                       std::uint64_t count) {
    // The name stays empty here: each builder has to set it, because owned items find their name
    // in another way than items known by template and colour.
    TipValues values;
    values.templateId = templateId;
    values.preview = GameWindowRegistry::GetInstance().PreviewCache().GetPreview(templateId, variant);
    values.rankIcon = RankIcon(itemTemplate);
    const bool vehicle = kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
    // A vehicle is weighed as a single piece whatever count the caller passes.
    FormatItemWeight(itemTemplate, vehicle ? 1 : count, values.weight);
    // Searching the mounts is limited to the templates whose lists can show the Equip row; shields
    // are checked in the same way as weapons.
    if (RowApplies(For::Armament, templateId)) values.equip = EquipText(templateId);
    values.description = DescriptionText(templateId);
    return values;
}

// The last step of every builder. By now all lookups that can fail are done, so it always shows
// the tip and returns 1.
std::int32_t ShowTip(const TipValues& values, Builder builder, const KQ_ItemIDPack& item, std::int16_t x,
                     std::int16_t y, const ItemTip::Source* source) {
    ItemTip& tip = GameWindowRegistry::GetInstance().GetItemTip();
    tip.Setup(kTipFrame, kTipBackground, nullptr);
    // The tip is shared by all items, so without this the rows of the previous item would stay
    // above the new ones.
    tip.ClearLines();
    tip.item = item;
    // With a null source this function leaves the tip's source field alone.
    if (source) tip.source = *source;
    const bool vehicle = kqItemTemplateUtil::Instance().IsVehicleTemplate(values.templateId);
    // The vehicle test picks the list and the builder the column; the condition of each row then
    // filters by template.
    for (const Row& row : kRowLists[vehicle ? 1 : 0][builder]) {
        if (RowApplies(row.only, values.templateId)) AddRow(tip, values, row.line);
    }
    // The qualified name calls the panel's own SetVisible, not an override in ItemTip.
    tip.CUiTextPanel::SetVisible(true);
    tip.SetPosition(x, y);
    // Keeps a pointer to the registry's tip, not a copy, so the next ShowTip changes the same
    // object.
    CUiManager::GetInstance().toolTip = &tip;
    return 1;
}

// The index is converted to unsigned, so -1 would ask for entry 4,294,967,295; a caller that uses
// -1 for "no colour" has to replace it first.
std::int32_t ColourVariant(std::uint32_t templateId, std::int32_t colourIndex) {
    return Session().Registry().GetTemplateColorValue(templateId, static_cast<std::uint32_t>(colourIndex));
}

std::int32_t BuildWorldRecordTooltip(const KQ_SpaceCoordItem& record, std::int16_t x, std::int16_t y) {
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(record.TemplateID);
    if (!itemTemplate) return 0;
    // The first material attribute is the colour index; it chooses both the picture variant and
    // the coloured name.
    const std::int32_t colourIndex = record.Material.GetAttribute(0);
    TipValues values =
        CommonValues(*itemTemplate, record.TemplateID, ColourVariant(record.TemplateID, colourIndex),
                     static_cast<std::uint64_t>(record.ItemCount));
    GetItemNameText(static_cast<std::int32_t>(record.TemplateID), colourIndex, values.name);
    // Worked out for every item, but only weapons, shields and vehicles have a Damage row to show
    // it.
    values.damage = Percent(WorldItemDamagePercent(record.Durability, record.DurabilityMax));
    constexpr ItemTip::Source kSource = ItemTip::kWorldRecord;
    return ShowTip(values, kWorldRecord, {record.ItemID, record.TemplateID}, x, y, &kSource);
}

// The entry the shown trade list window (272) holds for the item.
bool FindTradeListEntry(const KQ_ItemIDPack& item, TradeItemEntry& out) {
    // FindShown limits this to a trade list on screen; without one there is no entry and out is
    // not written here.
    const auto* list = GameWindowRegistry::GetInstance().FindShown<TradeEntryWindow>(window_id::kTradeList);
    return list && list->FindTradeEntry(item, out);
}

// The inventory count less what the shown trade list holds of the item, unless it holds all of it.
std::uint64_t ShownInventoryCount(const KQ_ItemIDPack& item) {
    std::uint64_t count = 0;
    if (!Session().GetItemCount(item._itemID, count)) count = 0;
    TradeItemEntry entry;
    // With 50 owned and 20 listed the tooltip shows 30. With all 50 listed, 50 > 50 fails and 50
    // stays. The test also keeps the unsigned subtraction from wrapping when the list holds more
    // than the store reports.
    if (FindTradeListEntry(item, entry) && static_cast<std::int64_t>(count) > entry.count)
        count -= static_cast<std::uint64_t>(entry.count);
    return count;
}

std::int32_t BuildInventoryTooltip(const KQ_ItemIDPack& item, std::int16_t x, std::int16_t y) {
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
    if (!itemTemplate) return 0;
    std::int32_t variant = -1;
    // A failed lookup falls back to variant -1, whatever the call left in the variable.
    if (!Session().GetItemColorValue(item._itemID, variant)) variant = -1;
    const bool countable = IsCountableItemTemplate(item._templateID) != 0;
    // Items that are not countable weigh as one piece, and the trade list is not asked about them.
    const std::uint64_t count = countable ? ShownInventoryCount(item) : 1;
    TipValues values = CommonValues(*itemTemplate, item._templateID, variant, count);
    GetOwnedItemNameText(item, values.name);
    // The same reduced count feeds the weight and the Value row, so the two agree.
    if (countable) values.value = Number(count);
    KQ_ClientSimpleItem record;
    std::int32_t result = 0;
    // The tooltip is shown even when the store has no record. Rounds, grades, engine and damage
    // then stay empty, and those of their rows that apply show dashes.
    const bool known =
        Session().ItemStore().GetItemInfo(result, item._itemID, record) == PlayerItemStore::kDone;
    if (known) {
        values.round = RoundText(item._templateID, record.GetFirstAuxiliary());
        if (kqItemTemplateUtil::Instance().IsVehicleTemplate(item._templateID)) {
            // The kinds 8, 9 and 10 are power, hit accuracy and defence, the order GradesText
            // expects. The narrowing to a byte turns -1 into 255, which GradesText takes as no
            // grades when it comes first.
            const std::uint8_t grades[3] = {
                static_cast<std::uint8_t>(KQC_PlayerUtility::GetPackedImprovementValue(8, record)),
                static_cast<std::uint8_t>(KQC_PlayerUtility::GetPackedImprovementValue(9, record)),
                static_cast<std::uint8_t>(KQC_PlayerUtility::GetPackedImprovementValue(10, record))};
            values.grades = GradesText(grades);
            values.engine = EngineText(record.GetDurability17());
        }
        values.damage = Percent(GetOwnedItemDamagePercent(item));
    }
    constexpr ItemTip::Source kSource = ItemTip::kInventory;
    return ShowTip(values, kOwnedItem, item, x, y, &kSource);
}

std::int32_t BuildTemplateTooltip(const KQ_ItemIDPack& item, std::int32_t colourIndex, std::int16_t x,
                                  std::int16_t y) {
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
    if (!itemTemplate) return 0;
    // Must come before ColourVariant, which would turn -1 into a huge unsigned index; the name
    // uses the corrected index too.
    if (colourIndex == -1) colourIndex = 0;
    TipValues values =
        CommonValues(*itemTemplate, item._templateID, ColourVariant(item._templateID, colourIndex), 1);
    GetItemNameText(static_cast<std::int32_t>(item._templateID), colourIndex, values.name);
    constexpr ItemTip::Source kSource = ItemTip::kTemplateOnly;
    return ShowTip(values, kTemplate, item, x, y, &kSource);
}

// The template must match as well as the item ID, so a cached entry of the same ID but another
// template is not shown. out is written only on success.
bool FindLootRecord(const KQ_ItemIDPack& item, KQ_SpaceCoordItem& out) {
    SpaceItemEntry entry;
    if (!Session().LootCache().FindRecord(item._itemID, entry) || entry.item.TemplateID != item._templateID)
        return false;
    out = entry.item;
    return true;
}

}  // namespace

std::int32_t WorldItemDamagePercent(std::int32_t durability, std::int32_t maximum) {
    // Avoids the division by zero and treats an item without a maximum as fully damaged.
    if (maximum == 0) return 100;
    // 30 of 40 gives 100 - 75 = 25. The division drops the fraction of what is left, so damage
    // rounds up: 399 of 400 leaves 99 and shows 1. The product needs 64 bits because a durability
    // of 30,000,000 times 100 no longer fits in 32.
    return static_cast<std::int32_t>(100 - std::int64_t{durability} * 100 / maximum);
}

std::int32_t BuildItemTooltip(const TradeItemEntry& entry, std::int16_t x, std::int16_t y) {
    // Both fields have to be blank. An entry with an item ID but template -1 goes on and is left
    // to the template lookup.
    if (entry.templateId == -1 && entry.itemId == 0) return 0;
    const auto templateId = static_cast<std::uint32_t>(entry.templateId);
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
    if (!itemTemplate) return 0;
    TipValues values = CommonValues(*itemTemplate, templateId, ColourVariant(templateId, entry.colour),
                                    static_cast<std::uint64_t>(entry.count));
    GetItemNameText(entry.templateId, entry.colour, values.name);
    // The entry brings the percentage, rounds, grades and engine with it, so the player's item
    // store is not asked; the item may belong to the trade partner.
    values.damage = Percent(entry.durabilityPercent);
    values.round = RoundText(templateId, entry.ammunition);
    values.grades = GradesText(entry.improvements);
    values.engine = EngineText(entry.durability17);
    // Offers and trade list entries both end here, and this call does not know which one it
    // serves, so it passes no source.
    return ShowTip(values, kTradeEntry, {entry.itemId, templateId}, x, y, nullptr);
}

std::int32_t ShowItemTooltip(const KQ_ItemIDPack& item, std::int32_t source, std::int32_t extra) {
    const platform::AppWindow* window = QN::g_pGlobal ? QN::g_pGlobal->pWindow : nullptr;
    // Without a window the tip goes to a default Point instead of failing.
    const platform::Point cursor = window ? window->CursorClientPosition() : platform::Point{};
    const auto x = static_cast<std::int16_t>(cursor.x), y = static_cast<std::int16_t>(cursor.y);
    // source is a plain number. One that matches no case reaches the final return 0 with nothing
    // shown.
    switch (static_cast<TooltipSource>(source)) {
        case TooltipSource::kSpaceItem: {
            SpaceItemEntry entry;
            if (!Session().SpaceItems().GetSpaceCoordItemEx(item._itemID, entry)) return 0;
            return BuildWorldRecordTooltip(entry.item, x, y);
        }
        case TooltipSource::kInventory:
            return BuildInventoryTooltip(item, x, y);
        case TooltipSource::kTemplateOnly:
            // The only source that reads extra, as the colour index.
            return BuildTemplateTooltip(item, extra, x, y);
        case TooltipSource::kLootItem: {
            KQ_SpaceCoordItem record;
            return FindLootRecord(item, record) ? BuildWorldRecordTooltip(record, x, y) : 0;
        }
        case TooltipSource::kPartnerOffer: {
            TradeItemEntry entry;
            const SwapItemState* swap = Session().GetSwapItemState();
            // The condition is the whole "swap && found" expression, so a missing exchange state
            // gives 0 just like an item that was not offered.
            return swap && swap->FindOfferedItem(item, entry) ? BuildItemTooltip(entry, x, y) : 0;
        }
        case TooltipSource::kTradeList: {
            TradeItemEntry entry;
            return FindTradeListEntry(item, entry) ? BuildItemTooltip(entry, x, y) : 0;
        }
    }
    return 0;
}
