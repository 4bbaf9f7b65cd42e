#pragma once

#include <cstdint>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/LostCamp.h"
#include "client/itemwindows/ShopSource.h"
#include "client/playerdata/ShopListRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

// Where a shop window was opened and which shop it shows: the town and shop id, the camp that runs it
// (its id pack) and the NPC machine's source.
struct ShopPlace {
    static constexpr std::int32_t kFacility = 1, kCamp = 2, kNpcShop = 3;

    std::int32_t kind = 0;
    std::int32_t townId = -1;
    std::int32_t shopId = -1;
    KQ_ItemIDPack camp;
    ShopSource npc;
};

// The shop's goods for sale (window 269).
class ShopBuyWindow : public GameWindow, public CampServiceWindow {
  public:
    ShopBuyWindow() : GameWindow(window_id::kShopBuy) {}

    void Reset() override {
        place = {};
        goods.clear();
        shopKind = 0;
    }
    bool ServesCamp(const KQ_ItemIDPack& target) const override {
        return place.kind == ShopPlace::kCamp && place.camp == target;
    }
    void SetFacilitySource(std::int32_t townId, std::int32_t shopId) {
        place = {ShopPlace::kFacility, townId, shopId, {}, {}};
    }
    void SetCampSource(std::int32_t townId, std::int32_t shopId, const KQ_ItemIDPack& camp) {
        place = {ShopPlace::kCamp, townId, shopId, camp, {}};
    }
    void SetNpcShopSource(std::int32_t townId, std::int32_t shopId, std::int32_t playerId,
                          std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& position) {
        place = {ShopPlace::kNpcShop, townId, shopId, {}, {}};
        place.npc.SetNpcShop(playerId, vehicleTemplateId, position);
    }
    void SetGoods(const std::vector<ShopGoodsGroup>& list) { goods = list; }
    void SetShopKind(std::uint32_t kind) { shopKind = kind; }

    ShopPlace place;
    std::vector<ShopGoodsGroup> goods;
    std::uint32_t shopKind = 0;
};

// What the player can sell to a shop (window 270): three lists, from the two worn containers and the
// worn machine's cargo.
class ShopSellWindow : public GameWindow {
  public:
    ShopSellWindow() : GameWindow(window_id::kShopSell) {}

    void Reset() override {
        for (auto& list : itemLists) list.clear();
        shopKind = 0;
    }
    void CopyItemListA(const std::vector<SellItemEntry>& list) { itemLists[0] = list; }
    void CopyItemListB(const std::vector<SellItemEntry>& list) { itemLists[1] = list; }
    void CopyItemListC(const std::vector<SellItemEntry>& list) { itemLists[2] = list; }
    void SetShopKind(std::uint32_t kind) { shopKind = kind; }

    std::vector<SellItemEntry> itemLists[3];
    std::uint32_t shopKind = 0;
};
