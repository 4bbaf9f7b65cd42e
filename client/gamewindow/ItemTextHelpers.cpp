/*
 * Turns item ids, counts, weights and grades into the text that item lists and windows show, and
 * works out an owned item's durability percentage. Facts about an owned item come from the client
 * session by item id, and facts about its type from the template data by template id. The text
 * functions clear or replace their output, so old text does not survive a failed lookup. Names
 * come from the coloured text first and fall back to the plain template name, with vehicles
 * handled apart.
 */
#include "client/gamewindow/ItemTextHelpers.h"

#include "client/core/GameWindowIds.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RemainPercent.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kWeaponKind = 28;
constexpr std::uint32_t kShieldKind = 36;

struct GradeWords {
    const char16_t* word;
    const char16_t* abbreviation;
};
constexpr GradeWords kGrades[] = {{u"Fair", u"F"},
                                  {u"Good", u"G"},
                                  {u"Very Good", u"VG"},
                                  {u"Wonderful", u"W"},
                                  {u"Super Wonderful", u"SW"},
                                  {u"Excellent", u"E"},
                                  {u"Great Excellent", u"GE"},
                                  {u"Exceptional", u"Exc"}};
constexpr std::int32_t kFirstAspect = 8;
constexpr const char16_t* kAspects[] = {u"Power", u"Hit accunracy", u"Defense"};

// Returns 1 and the picked word, or 0 and an empty string for an index outside the table. In
// kGrades, index 2 picks "Very Good" or "VG", while -1 and 8 return 0.
template <class Words, class Pick>
std::int32_t WordAt(const Words& words, std::int32_t index, Pick pick, std::u16string& out) {
    out.clear();
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(words))) return 0;
    out = pick(words[static_cast<std::size_t>(index)]);
    return 1;
}

// An unknown template gives an empty string; a template without a display name gives its second
// name.
std::u16string TemplateName(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = GetClientSession()->Registry().GetItemTemplate(templateId);
    if (!itemTemplate) return {};
    return itemTemplate->displayName.empty() ? itemTemplate->secondName.str()
                                             : itemTemplate->displayName.str();
}

bool IsVehicle(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

}  // namespace

std::int32_t GetOwnedItemDamagePercent(const KQ_ItemIDPack& item) {
    std::int32_t value = 0;
    std::int32_t maximum = 0;
    const std::uint32_t kind = kqItemTemplateUtil::KindOf(item._templateID);
    bool read = false;
    // The kind picks the session query. Items that are neither weapon, shield nor vehicle have
    // none and go on as 0 of 0.
    if (kind == kWeaponKind || kind == kShieldKind) {
        read = GetClientSession()->GetWeaponDurabilityAndMax(item._itemID, value, maximum);
    } else if (IsVehicle(item._templateID)) {
        read = GetClientSession()->GetItemDurabilityPair(item._itemID, value, maximum);
    }
    // Both values are reset so that nothing a failed query wrote reaches the percentage.
    if (!read) value = maximum = 0;
    return ComputeRemainPercent(value, maximum);
}

// The id is signed so that -1 can stand for no item. An item that is not countable also gets an
// empty cell, whereas a countable one with count 0 shows "0".
void FormatItemAmountCell(std::int32_t templateId, std::uint64_t count, std::u16string& out) {
    out.clear();
    if (templateId == -1) return;
    if (IsCountableItemTemplate(static_cast<std::uint32_t>(templateId)))
        out = platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(count));
}

void FormatItemCountCell(std::u16string& out, const KQ_ItemIDPack& item) {
    out.clear();
    std::uint64_t count = 0;
    // A count that cannot be read leaves the cell empty, unlike ItemTableView::AddItem, which
    // treats it as 0.
    if (GetClientSession()->GetItemCount(item._itemID, count))
        FormatItemAmountCell(static_cast<std::int32_t>(item._templateID), count, out);
}

void FormatItemWeight(const ItemTemplate& itemTemplate, std::uint64_t count, std::u16string& out) {
    const auto unit = static_cast<std::int32_t>(itemTemplate.weight);
    // Light items are shown in grams, others in whole kilograms. The division comes before the
    // multiplication: weight 2500 with count 3 gives 2 * 3, "6 kg", while a light item of 250 with
    // count 4 gives "1000 g".
    const std::int64_t perUnit = itemTemplate.lightItem ? unit : unit / 1000;
    out = platform::WideFormatString(
        u"%I64u", static_cast<unsigned long long>(count * static_cast<std::uint64_t>(perUnit)));
    out += itemTemplate.lightItem ? u" g" : u" kg";
}

void GetDevelopWindowIds(std::vector<std::int32_t>& out) {
    out.clear();
    out.insert(out.end(), std::begin(kDevelopWindowIds), std::end(kDevelopWindowIds));
}

std::int32_t GetGradeWord(std::int32_t grade, std::u16string& out) {
    return WordAt(
        kGrades, grade, [](const GradeWords& words) { return words.word; }, out);
}

std::int32_t GetGradeAbbreviation(std::int32_t grade, std::u16string& out) {
    return WordAt(
        kGrades, grade, [](const GradeWords& words) { return words.abbreviation; }, out);
}

std::int32_t GetAspectWord(std::int32_t kind, std::u16string& out) {
    // Aspect kinds start at 8: kind 8 becomes index 0, "Power", and 10 becomes index 2, "Defense".
    // Kinds 7 and 11 fall outside the table and return 0.
    return WordAt(
        kAspects, kind - kFirstAspect, [](const char16_t* word) { return word; }, out);
}

void GetItemNameText(std::int32_t templateId, std::int32_t colourIndex, std::u16string& out) {
    out.clear();
    const auto id = static_cast<std::uint32_t>(templateId);
    if (IsVehicle(id)) {
        GetItemTemplateNameText(id, out);
        return;
    }
    // The coloured text must be both found and non-empty to be used; otherwise the plain template
    // name replaces it.
    if (GetClientSession()->Registry().GetTemplateColorText(id, out,
                                                            static_cast<std::uint32_t>(colourIndex)) &&
        !out.empty())
        return;
    out = TemplateName(id);
}

void GetOwnedItemNameText(const KQ_ItemIDPack& item, std::u16string& out) {
    out.clear();
    if (IsVehicle(item._templateID)) {
        GetItemTemplateNameText(item._templateID, out);
        return;
    }
    // Here the lookup's success alone decides, with no test for empty text, and the template name
    // is used only when the lookup fails.
    if (GetClientSession()->GetItemColorText(item._itemID, out)) return;
    out = TemplateName(item._templateID);
}
