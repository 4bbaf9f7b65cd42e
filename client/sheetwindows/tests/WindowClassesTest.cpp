#include <gtest/gtest.h>

#include <typeinfo>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/RadarWindow.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/FacilityWindows.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/itemwindows/JournalWindow.h"
#include "client/itemwindows/LogoutWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/DestinationWindow.h"
#include "client/sheetwindows/MachineWindow.h"
#include "client/sheetwindows/MiningWindow.h"
#include "client/sheetwindows/WindowsManager.h"

namespace {

template <class W>
bool IsA(std::int32_t id) {
    const GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id);
    return window && typeid(*window) == typeid(W) && window->Id() == id;
}

TEST(WindowClasses, TheCreationTableMakesTheBuiltClassesAndPlainWindowsForTheRest) {
    WindowsManager::GetInstance();
    GameWindowRegistry::GetInstance().CreateWindows();
    EXPECT_TRUE(IsA<JournalWindow>(window_id::kJournal));
    EXPECT_TRUE(IsA<TradeWindow>(window_id::kTrade));
    EXPECT_TRUE(IsA<BankWindow>(window_id::kBank));
    EXPECT_TRUE(IsA<HangarWindow>(window_id::kHangar));
    EXPECT_TRUE(IsA<RepairWindow>(window_id::kRepair));
    EXPECT_TRUE(IsA<FirstAidWindow>(window_id::kItemUse284));
    EXPECT_TRUE(IsA<FirstAidResultWindow>(285));
    EXPECT_TRUE(IsA<LootWindow>(window_id::kLoot));
    EXPECT_TRUE(IsA<LogoutWindow>(LogoutWindow::kId));
    EXPECT_TRUE(IsA<PutDownItemWindow>(window_id::kPutDown));
    EXPECT_TRUE(IsA<RadarWindow>(window_id::kRadar));
    EXPECT_TRUE(IsA<CommunityWindow>(CommunityWindow::kId));
    for (std::int32_t id : kDevelopWindowIds) EXPECT_TRUE(IsA<DevelopWindow>(id)) << id;
    for (std::int32_t id : {window_id::kLaunch, window_id::kReentry})
        EXPECT_TRUE(IsA<LaunchWindow>(id)) << id;
    EXPECT_TRUE(IsA<MachineWindow>(window_id::kMachine));
    EXPECT_TRUE(IsA<MiningWindow>(window_id::kMining));
    EXPECT_TRUE(IsA<ShopBuyWindow>(window_id::kShopBuy));
    EXPECT_TRUE(IsA<ShopSellWindow>(window_id::kShopSell));
    for (std::int32_t id : {246, 249, 286, 303}) EXPECT_TRUE(IsA<GameWindow>(id)) << id;
    GameWindowRegistry::Destroy();
    DestroyClientSession();
}

}  // namespace
