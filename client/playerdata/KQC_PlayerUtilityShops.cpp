/*
 * Prices what a town shop sells and buys, tells whether a town facility admits the player's
 * nation, and books crimes on the player's status values. Both listings first get a percentage
 * from ShopRate, then read the shop template, then turn an item's base price into the shop's
 * price. The crime methods stop when the status values are not usable, note whether the player
 * already has a positive standing, add the points, and go through CountCrime only when there was
 * none before.
 */
#include <algorithm>

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

constexpr std::uint32_t kTemplateColour = ShopGoodsItem::kTemplateColour;
// A colour choice n stands for the 32 colour indices that start at n * 32, so choice 2 covers 64
// to 95.
constexpr std::uint32_t kColoursPerChoice = 32;
constexpr std::uint32_t kCrimeAccountAttribute = 19;

std::int32_t KindCode(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().ValidKind(templateId);
}

}  // namespace

// Rank and nationality go into the rate, so the result is tied to this player and not to the shop
// alone. Mode 1 goes with goods the shop sells, mode 0 with items it buys.
bool KQC_PlayerUtility::ShopRate(std::uint32_t townId, std::uint32_t shopId, std::int32_t mode,
                                 std::int32_t& rate) const {
    return registry_.CalcShopPrice(townId, shopId, rank_.Rank(), player_.nationality, mode, rate);
}

// Appends to groups without clearing it, so a caller that wants a fresh list passes an empty
// vector. Unknown goods positions and item templates are skipped, yet a group whose lines all drop
// out is still pushed without entries.
bool KQC_PlayerUtility::ListShopGoods(std::uint32_t townId, std::uint32_t shopId,
                                      std::vector<ShopGoodsGroup>& groups) const {
    std::int32_t rate = 0;
    if (!ShopRate(townId, shopId, 1, rate)) return false;
    const ShopInfoTemplate* shop = registry_.FindShopInfo(shopId);
    if (!shop) return false;
    for (std::uint32_t position : shop->goods) {
        const ShopGoodsEntry* goods = registry_.GetShopGoods(position);
        if (!goods) continue;
        ShopGoodsGroup group;
        group.groupName = goods->caption;
        group.value = static_cast<std::int32_t>(goods->value);
        for (const ShopGoodsItem& line : goods->goods) {
            const ItemTemplate* item = registry_.GetItemTemplate(line.templateId);
            if (!item) continue;
            // The product is formed in 64 bits to keep a large rate and basis from overflowing,
            // and the division comes last: rate 95 and basis 250 give 23750 / 100 = 237, with the
            // fraction dropped.
            const std::int64_t price = std::int64_t{rate} * item->salePriceBasis / 100;
            const auto add = [&](std::int32_t colourIndex, std::int32_t colourValue,
                                 const std::u16string& colourName) {
                group.entries.emplace_back(
                    static_cast<std::int32_t>(line.templateId), colourIndex, colourValue,
                    item->displayName.str() + colourName, price, KindCode(line.templateId),
                    static_cast<std::int32_t>(item->subType), 0, item->countable, item->lightItem);
            };
            // Such a line gives exactly one entry, with index and value 0, and a missing colour
            // record only leaves the name without its suffix. In the range below, an index without
            // a record gives no entry.
            if (line.colourId == kTemplateColour) {
                const IdNameRecord* colour = registry_.GetTemplateColorEntry(line.templateId, 0);
                add(0, 0, colour ? colour->name : std::u16string());
                continue;
            }
            const std::uint32_t first = line.colourId * kColoursPerChoice;
            for (std::uint32_t index = first; index < first + kColoursPerChoice; ++index) {
                const IdNameRecord* colour = registry_.GetTemplateColorEntry(line.templateId, index);
                if (colour)
                    add(static_cast<std::int32_t>(index),
                        registry_.GetTemplateColorValue(line.templateId, index), colour->name);
            }
        }
        groups.push_back(std::move(group));
    }
    return true;
}

// Every lookup that can make this fail comes before the list is cleared, so a false return leaves
// the caller's items as they were. True with an empty list means the container holds nothing this
// shop accepts.
bool KQC_PlayerUtility::ListSellableItems(std::uint32_t townId, std::uint32_t shopId,
                                          std::uint64_t containerId,
                                          std::vector<SellItemEntry>& items) const {
    std::int32_t rate = 0;
    if (!ShopRate(townId, shopId, 0, rate)) return false;
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents)) return false;
    const ShopInfoTemplate* shop = registry_.FindShopInfo(shopId);
    if (!shop) return false;
    items.clear();
    for (const KQ_ItemIDPack& entry : contents) {
        const std::int32_t kind = KindCode(entry._templateID);
        const bool accepted = std::find(shop->acceptedKinds.begin(), shop->acceptedKinds.end(), kind) !=
                              shop->acceptedKinds.end();
        const ItemTemplate* item = registry_.GetItemTemplate(entry._templateID);
        if (!accepted || !item) continue;
        SellItemEntry line;
        line.templateId = static_cast<std::int32_t>(entry._templateID);
        line.itemId = entry._itemID;
        line.name = item->displayName;
        line.price = std::int64_t{rate} * item->purchasePriceBasis / 100;
        line.countable = item->countable;
        line.lightItem = item->lightItem;
        line.subType = static_cast<std::int32_t>(item->subType);
        line.kindCode = kind;
        std::uint64_t count = 0;
        // An item whose count can't be read stays in the list with count 0.
        line.count = GetItemCount(entry._itemID, count) ? static_cast<std::int32_t>(count) : 0;
        items.push_back(std::move(line));
    }
    return true;
}

bool KQC_PlayerUtility::IsTownFacilityOpenToNation(std::uint32_t townId, std::uint32_t facilityNumber) const {
    const TownFacilityInfoTemplate* facility = registry_.GetTownFacility(townId, facilityNumber);
    const std::uint32_t nation = player_.nationality;
    // The nation is used as an index below, so it must be under 3 and also inside this facility's
    // own flags. An unknown facility counts as closed.
    if (!facility || nation >= 3 || nation >= facility->nationFlags.size()) return false;
    return facility->nationFlags[nation] != 0;
}

// A player who was no criminal becomes one: the count grows and the callback hears the new points.
void KQC_PlayerUtility::CountCrime(StatusValues& values) {
    values.Add(StatusValues::kCrimeCount, 1);
    // Read after the caller has added its points, so the callback gets the new value. The pointer
    // refers to a local and is good only during the call.
    const std::int32_t points = values.GetValue4();
    onCrime(&points);
}

// Account types without the attribute collect nothing. For a crime worth 5, a player whose value
// is already positive gets 5, and anyone else gets 6 and has the crime counted.
void KQC_PlayerUtility::AddCrimePoints(std::uint32_t crimeNumber, std::uint32_t accountType) {
    if (!registry_.HasAccountAttribute(accountType, kCrimeAccountAttribute)) return;
    StatusValues values = StatusValueList();
    if (!values.Usable()) return;
    const auto points = static_cast<std::int32_t>(registry_.GetCrimeInfo(crimeNumber));
    if (values.IsValue4Positive()) {
        values.Add(StatusValues::kCrimePoints, points);
        return;
    }
    values.Add(StatusValues::kCrimePoints, points + 1);
    CountCrime(values);
}

void KQC_PlayerUtility::AddCrimeValue(std::int32_t points) {
    StatusValues values = StatusValueList();
    if (!values.Usable()) return;
    // Must be read before the points are added, because afterwards the test would see the new
    // points and a first crime would go uncounted.
    const bool wasCriminal = values.IsValue4Positive();
    values.Add(StatusValues::kCrimePoints, points);
    if (!wasCriminal) CountCrime(values);
}
