/*
 * Guards the link between window ids and the classes and abilities behind them, and the rule by
 * which two shop windows accept a camp. The first two tests have the registry create its windows
 * from the creation table, look them up by id, and then destroy the registry and the client
 * session, because both are shared by the whole process. One compares exact classes, the other
 * asks for abilities. The last test needs no registry: it builds its two windows directly and puts
 * them through the same sequence of reset, open and ask.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowTable.h"
#include "client/gamewindow/NotificationWindow.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/RadarWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/ContainerWindow.h"
#include "client/itemwindows/DevelopWindow.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/HelpWindow.h"
#include "client/itemwindows/JournalWindow.h"
#include "client/itemwindows/LogoutWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/MessageLogWindow.h"
#include "client/itemwindows/ProductionListWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/itemwindows/SkillManagementWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/CharacterWindow.h"
#include "client/sheetwindows/ChatInputWindow.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "client/sheetwindows/FacilityPositionWindow.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/sheetwindows/MachineWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/MiningWindow.h"
#include "client/sheetwindows/OptionPage202.h"
#include "client/sheetwindows/PositionWindow.h"
#include "client/sheetwindows/ShuttleWindow.h"
#include "client/sheetwindows/SkillWindow.h"
#include "client/sheetwindows/StatusManagementWindow.h"
#include "client/sheetwindows/TeamPages.h"
#include "client/sheetwindows/TeleportWindows.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "client/sheetwindows/WindowsManager.h"

namespace {

// True only when the window's class is exactly W: typeid gives the dynamic type of the object,
// whereas dynamic_cast would also accept a class derived from W. The null test must come first,
// because typeid on a dereferenced null pointer throws. The window must also report the id it was
// found under.
template <class W>
bool IsA(std::int32_t id) {
    const GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(id);
    return window && typeid(*window) == typeid(W) && window->Id() == id;
}

TEST(WindowClasses, TheCreationTableMakesEachRowsOwnClassAndNoPlainWindow) {
    // The result is dropped; the call is made so that the manager is in place before the windows
    // are created.
    WindowsManager::GetInstance();
    GameWindowRegistry::GetInstance().CreateWindows();
    for (const GameWindowRow& row : GameWindowTable()) {
        const GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(row.id);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(window, nullptr) << row.id;
        // Covers rows that the list below does not name: a row added to the table without a class
        // of its own fails here.
        EXPECT_NE(typeid(*window), typeid(GameWindow)) << "window " << row.id << " is a plain game window";
    }
    // From here on each id is tied to one exact class, so two rows that swapped their classes
    // would fail even though neither is a plain window.
    EXPECT_TRUE(IsA<JournalWindow>(window_id::kJournal));
    EXPECT_TRUE(IsA<TalkWindow>(TalkWindow::kId));
    EXPECT_TRUE(IsA<CenteredLogWindow>(CenteredLogWindow::kId));
    EXPECT_TRUE(IsA<HelpWindow>(HelpWindow::kId));
    EXPECT_TRUE(IsA<MainMenuWindow>(MainMenuWindow::kId));
    EXPECT_TRUE(IsA<TradeWindow>(window_id::kTrade));
    EXPECT_TRUE(IsA<BankWindow>(window_id::kBank));
    EXPECT_TRUE(IsA<HangarWindow>(window_id::kHangar));
    EXPECT_TRUE(IsA<RepairWindow>(window_id::kRepair));
    EXPECT_TRUE(IsA<FirstAidWindow>(window_id::kItemUse284));
    EXPECT_TRUE(IsA<FirstAidResultWindow>(285));
    EXPECT_TRUE(IsA<FirstAidNoticeWindow>(286));
    EXPECT_TRUE(IsA<LootWindow>(window_id::kLoot));
    EXPECT_TRUE(IsA<LogoutWindow>(LogoutWindow::kId));
    EXPECT_TRUE(IsA<PutDownItemWindow>(window_id::kPutDown));
    EXPECT_TRUE(IsA<RadarWindow>(window_id::kRadar));
    EXPECT_TRUE(IsA<NotificationWindow>(NotificationWindow::kId));
    EXPECT_TRUE(IsA<PlayerActionConfirmWindow>(PlayerActionConfirmWindow::kWindowId));
    EXPECT_TRUE(IsA<WeaponWindow>(window_id::kWeapon));
    EXPECT_TRUE(IsA<CommunityWindow>(CommunityWindow::kId));
    // This id has its own class while the three ids below share DevelopWindow. As the match is
    // exact, neither class would pass for the other.
    EXPECT_TRUE(IsA<DevelopWindow212>(window_id::kDevelop));
    for (std::int32_t id : {window_id::kDevelopB, window_id::kDevelopC, window_id::kDevelopD})
        EXPECT_TRUE(IsA<DevelopWindow>(id)) << id;
    // Four ids with four separate classes, each carrying its id in its name. The amount dialogs
    // 279 to 283 further down follow the same pattern.
    EXPECT_TRUE(IsA<ProductionListWindow213>(213));
    EXPECT_TRUE(IsA<ProductionListWindow223>(223));
    EXPECT_TRUE(IsA<ProductionListWindow227>(227));
    EXPECT_TRUE(IsA<ProductionListWindow231>(231));
    EXPECT_TRUE(IsA<LaunchWindow>(window_id::kLaunch));
    EXPECT_TRUE(IsA<ReentryWindow>(window_id::kReentry));
    EXPECT_TRUE(IsA<MachineWindow>(window_id::kMachine));
    EXPECT_TRUE(IsA<CharacterWindow>(CharacterWindow::kId));
    EXPECT_TRUE(IsA<MiningWindow>(window_id::kMining));
    EXPECT_TRUE(IsA<MiningConfirmWindow>(MiningConfirmWindow::kId));
    EXPECT_TRUE(IsA<ShopBuyWindow>(window_id::kShopBuy));
    EXPECT_TRUE(IsA<ShopSellWindow>(window_id::kShopSell));
    EXPECT_TRUE(IsA<BackpackWindow>(window_id::kBackpack));
    EXPECT_TRUE(IsA<ContainerWindow>(window_id::kContainer));
    EXPECT_TRUE(IsA<AmountDialogWindow279>(279));
    EXPECT_TRUE(IsA<AmountDialogWindow280>(280));
    EXPECT_TRUE(IsA<AmountDialogWindow281>(281));
    EXPECT_TRUE(IsA<AmountDialogWindow282>(282));
    EXPECT_TRUE(IsA<AmountDialogWindow283>(283));
    EXPECT_TRUE(IsA<ChatInputWindow>(ChatInputWindow::kId));
    EXPECT_TRUE(IsA<TeamOrganizeWindow>(TeamOrganizeWindow::kId));
    EXPECT_TRUE(IsA<TeamDisbandWindow>(TeamDisbandWindow::kId));
    EXPECT_TRUE(IsA<TeamWindow>(TeamWindow::kId));
    EXPECT_TRUE(IsA<TeamInvitationSentWindow>(TeamInvitationSentWindow::kId));
    EXPECT_TRUE(IsA<TeamChatWindow>(TeamChatWindow::kId));
    EXPECT_TRUE(IsA<TeamInvitationWindow>(TeamInvitationWindow::kId));
    EXPECT_TRUE(IsA<SkillWindow>(window_id::kSkill));
    EXPECT_TRUE(IsA<StatusManagementWindow>(StatusManagementWindow::kId));
    EXPECT_TRUE(IsA<SkillManagementWindow>(SkillManagementWindow::kId));
    EXPECT_TRUE(IsA<OptionWindow>(OptionWindow::kId));
    EXPECT_TRUE(IsA<OptionPage202>(OptionPage202::kId));
    EXPECT_TRUE(IsA<OptionPage203>(OptionPage203::kId));
    EXPECT_TRUE(IsA<KeyConfigPage>(KeyConfigPage::kId));
    EXPECT_TRUE(IsA<OptionPage204>(OptionPage204::kId));
    EXPECT_TRUE(IsA<OptionPage206>(OptionPage206::kId));
    EXPECT_TRUE(IsA<OptionPage207>(OptionPage207::kId));
    EXPECT_TRUE(IsA<OptionPage208>(OptionPage208::kId));
    EXPECT_TRUE(IsA<DebugInfoWindow>(DebugInfoWindow::kId));
    EXPECT_TRUE(IsA<PositionWindow>(PositionWindow::kId));
    EXPECT_TRUE(IsA<TeleportCoordinateWindow>(TeleportCoordinateWindow::kId));
    EXPECT_TRUE(IsA<TeleportWindow>(TeleportWindow::kId));
    EXPECT_TRUE(IsA<FacilityPositionWindow>(FacilityPositionWindow::kId));
    // The windows go first and the session after them, so no window of the registry is left when
    // the session is destroyed. Without this the next test would start with the windows of this
    // one.
    GameWindowRegistry::Destroy();
    DestroyClientSession();
}

// The windows other code finds by an ability, each with the ids it looks for; a window of the table that
// lost its ability would leave its caller doing nothing.
template <class Ability>
bool Has(std::int32_t id) {
    // Turning the typed pointer into a bool gives every instantiation the same signature, whatever
    // the ability, so that they all fit the function pointer in the case table below.
    return GameWindowRegistry::GetInstance().Find<Ability>(id) != nullptr;
}

TEST(WindowClasses, EveryWindowAnAbilityIsAskedOfHasItOnceTheTableIsMade) {
    WindowsManager::GetInstance();
    GameWindowRegistry::GetInstance().CreateWindows();
    struct Case {
        const char* ability;
        // Holds one instantiation of Has per row; the ability is a type and could not be stored in
        // the table itself.
        bool (*has)(std::int32_t);
        std::vector<std::int32_t> ids;
    };
    // An id may stand in several rows and must then have each of those abilities: 255 is asked for
    // the preview, the picture and the busy state, and 272 for four abilities. When a window gains
    // or loses one that callers look for, its row here has to change too.
    const Case cases[] = {
        {"turned preview", Has<PreviewDragSource>, {224, 254, 255, 260, 262, 264}},
        {"picture", Has<PictureWindow>, {224, 254, 255}},
        {"paying", Has<PayingWindow>, {219, 269, 275, 276, 277, 278}},
        {"confirming", Has<ConfirmingWindow>, {270, 291, 292, 293}},
        {"NPC trade", Has<NpcTradeWindow>, {272}},
        {"busy", Has<BusyWindow>, {219, 253, 255, 266}},
        {"character sheet", Has<CharacterSheetWindow>, {254}},
        {"title", Has<TitledWindow>, {271, 272}},
        {"message line", Has<MessageLineWindow>, {271, 272}},
        {"log text", Has<LogTextWindow>, {295}},
        {"radar range", Has<RadarRangeWindow>, {253}},
        {"pending mode", Has<PendingModeWindow>, {244, 266}},
        {"new item", Has<NewItemWindow>, {266}},
        {"hand-in offer", Has<HandInOfferWindow>, {272}},
        {"transfer partner", Has<TransferPartnerWindow>, {273}},
    };
    // The checks are not fatal, so one run reports every missing pair of ability and id, and the
    // clean-up below is still reached.
    for (const Case& c : cases)
        for (std::int32_t id : c.ids) EXPECT_TRUE(c.has(id)) << c.ability << " window " << id;
    GameWindowRegistry::Destroy();
    DestroyClientSession();
}

TEST(WindowClasses, TheShopAndTheRepairShopServeOnlyTheCampTheyWereOpenedAt) {
    // The two numbers together identify the camp; the cases below change one of them at a time.
    const KQ_ItemIDPack camp{9100, 340001};
    ShopBuyWindow shop;
    RepairWindow repair;
    struct Case {
        const char* what;
        // A plain function pointer, so the two openers below must not capture anything; the camp
        // is handed to them as an argument instead.
        void (*open)(ShopBuyWindow&, RepairWindow&, const KQ_ItemIDPack&);
        KQ_ItemIDPack asked;
        bool serves;
    };
    // Opens both windows for the same camp. Apart from the camp, the arguments equal those of
    // atFacility, so the source is all that differs between the two.
    const auto atCamp = [](ShopBuyWindow& s, RepairWindow& r, const KQ_ItemIDPack& c) {
        s.SetCampSource(3, 1, c);
        r.SetCampSource({500, 410001}, 20, u"Buggy", c);
    };
    // The camp parameter is unnamed because it is not used; it is there only to match the
    // signature in Case.
    const auto atFacility = [](ShopBuyWindow& s, RepairWindow& r, const KQ_ItemIDPack&) {
        s.SetFacilitySource(3, 1);
        r.SetFacilitySource({500, 410001}, 20, u"Buggy");
    };
    // Both numbers must match: 9101 with 340001 fails on the first, 9100 with 340002 on the
    // second. The last case asks for the very camp that passes in the first, but the windows were
    // opened at a facility and so must refuse it.
    const Case cases[] = {
        {"opened at the camp", atCamp, camp, true},
        {"another camp", atCamp, {9101, 340001}, false},
        {"the same id of another template", atCamp, {9100, 340002}, false},
        {"opened at a town facility", atFacility, camp, false},
    };
    for (const Case& c : cases) {
        // Both windows live through all the cases, so they are reset each time to keep a camp set
        // by one case out of the next.
        shop.Reset();
        repair.Reset();
        c.open(shop, repair, camp);
        EXPECT_EQ(shop.ServesCamp(c.asked), c.serves) << c.what;
        EXPECT_EQ(repair.ServesCamp(c.asked), c.serves) << c.what;
    }
    shop.Reset();
    repair.Reset();
    // Comparing packs alone would not do here: a window whose stored camp is empty would match the
    // empty pack it is asked for. Having no camp must count as a refusal by itself.
    EXPECT_FALSE(shop.ServesCamp({}));
    EXPECT_FALSE(repair.ServesCamp({})) << "a reset window serves no camp, not even the empty pack";
}

}  // namespace
