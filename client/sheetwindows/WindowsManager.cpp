/*
 * Gives the rest of the game one object through which to show, hide, update and question the game
 * windows without handling their classes. Creating the manager names the window makers to the
 * registry; LoadGameUi later loads a layout and has the registry create the windows from them. No
 * window pointer is kept between calls: each use looks the window up by id, so a window that
 * doesn't exist turns a command into a no-op and a question into a neutral answer. Many methods
 * only forward to a free function of the same name, called with a leading :: so that the method
 * doesn't call itself.
 */
#include "client/sheetwindows/WindowsManager.h"

#include "client/core/GameWindowIds.h"
#include "client/core/LongLived.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/ItemWindowUpdates.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/LostCamp.h"
#include "client/gamewindow/MapTcbs.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/PictureTcbs.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/RadarWindow.h"
#include "client/gamewindow/ServerMessage.h"
#include "client/gamewindow/ThumbnailTcbs.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/BankMoneyWindow.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/ContainerWindow.h"
#include "client/itemwindows/DevelopWindow.h"
#include "client/itemwindows/FirstAidWindows.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/HelpWindow.h"
#include "client/itemwindows/JournalWindow.h"
#include "client/itemwindows/LogoutWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/MachineJobWindows.h"
#include "client/itemwindows/MessageLogWindow.h"
#include "client/itemwindows/ProductPreviewWindow.h"
#include "client/itemwindows/ProductPreviewWindow224.h"
#include "client/itemwindows/ProductionListWindow.h"
#include "client/itemwindows/ProductionWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/QuestHandInWindow.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/itemwindows/SkillManagementWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/itemwindows/WeaponListWindow.h"
#include "client/sheetwindows/CharacterPictureWindow.h"
#include "client/sheetwindows/CharacterWindow.h"
#include "client/sheetwindows/ChatInputWindow.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/CoordinateListWindow.h"
#include "client/sheetwindows/DebugConsoleWindow.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "client/sheetwindows/DestinationListWindow.h"
#include "client/sheetwindows/FacilityPositionWindow.h"
#include "client/sheetwindows/ItemMovedJournal.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/sheetwindows/MachineWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/sheetwindows/MiningWindow.h"
#include "client/sheetwindows/OptionPage202.h"
#include "client/sheetwindows/PositionWindow.h"
#include "client/sheetwindows/ShuttleWindow.h"
#include "client/sheetwindows/SkillWindow.h"
#include "client/sheetwindows/StatusManagementWindow.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "client/sheetwindows/TeamPages.h"
#include "client/sheetwindows/TeleportWindows.h"
#include "client/sheetwindows/TransferWindow.h"
#include "client/sheetwindows/WeaponWindow.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLoadingPass.h"

namespace {

// ShowFirstAidResult opens one of these two, and NameWindowClasses gives them different classes:
// 285 can take a repaired percentage, 286 is shown without one.
constexpr std::int32_t kUseSucceededWindow = 285;
constexpr std::int32_t kUseFailedWindow = 286;
// Looked up as an NpcTradeWindow by the trade-list methods, so what they do depends on the class
// of the window found and not on the id alone.
constexpr std::int32_t kQuestHandInWindow = 272;

// Asked for at each use and not held in a static here, so this code doesn't touch the registry
// before a call needs it.
GameWindowRegistry& Registry() { return GameWindowRegistry::GetInstance(); }

// The one value for which LoadGameUi takes the Ts files; every other value, 0 and 2 alike, takes
// the Vorn files.
constexpr std::int32_t kFirstNationality = 1;

// The input method's candidate list as the game shows it: black text on green columns, the numbers
// centred, the selected candidate on an amber bar; one pixel left of the caret, and 6 pixels lower when
// it has to stand above the caret.
constexpr std::uint32_t kCandidateFrame = 1014;
// Goes to Setup twice, as its second and its third argument, so a change here alters both.
constexpr std::uint32_t kCandidateSprites = 5011;
// The colours are written 0xAARRGGBB, FF in the top byte being opaque: the bar's 0xFFFFC800 is red
// 255, green 200, blue 0, and the number column's 0xFF70C500 is a darker green than the 0xFF80FF00
// beside it.
constexpr std::uint32_t kCandidateText = 0xFF000000;
constexpr std::uint32_t kCandidateNumberBackground = 0xFF70C500;
constexpr std::uint32_t kCandidateBackground = 0xFF80FF00;
constexpr std::uint32_t kCandidateBar = 0xFFFFC800;
constexpr std::int16_t kCandidateOffsetX = -1;
constexpr std::int16_t kCandidateOffsetY = 6;

// Gives the shared input method listener the game's own candidate list. In the calls below "left"
// is the number column and "right" the candidates, so the centring touches the numbers only.
// LoadGameUi runs this last, once the layout has loaded, and again on each later load.
void StyleGameCandidateList() {
    CUiImeListener& listener = CUiManager::GetInstance().GetImeListener();
    // The old list goes before Setup runs, so a second load of the UI builds a new one and doesn't
    // work on the list made under the previous layout.
    listener.DestroyCandidateList();
    CUiImeCandidateList& candidates = listener.GetCandidateList();
    candidates.Setup(kCandidateFrame, kCandidateSprites, kCandidateSprites, nullptr);
    candidates.SetLeftTextColor(kCandidateText);
    candidates.SetRightTextColor(kCandidateText);
    candidates.SetLeftBackgroundColor(kCandidateNumberBackground);
    candidates.SetRightBackgroundColor(kCandidateBackground);
    candidates.SetLeftAlignment(CUiTextPanel::kCentre);
    candidates.SetHighlightBarColor(kCandidateBar);
    candidates.SetHighlightTextColor(kCandidateText);
    candidates.SetOffset(kCandidateOffsetX, kCandidateOffsetY);
}

// The typed lookup behind the helpers below. It may give null, so each caller tests the pointer
// before using it, and none keeps it for a later call.
template <class W>
W* Find(std::int32_t id) {
    return Registry().Find<W>(id);
}

FirstAidWindow* FirstAid() { return Find<FirstAidWindow>(window_id::kItemUse284); }
// A hangar window that exists but is hidden counts as absent here. The three hangar wait methods
// therefore leave a closed hangar's state alone.
HangarWindow* ShownHangar() {
    auto* hangar = Find<HangarWindow>(window_id::kHangar);
    return hangar && hangar->IsShown() ? hangar : nullptr;
}
LootWindow* Loot() { return Find<LootWindow>(window_id::kLoot); }
TradeWindow* Trade() { return Find<TradeWindow>(window_id::kTrade); }

// Clears the selection of the develop windows that are in the given mode. Only kMoveWaiting also
// gives the controls back and returns the window to idle; a window in another mode keeps that mode
// and just loses its selection.
void ClearDevelopSelections(std::int32_t mode) {
    for (std::int32_t id : kDevelopWindowIds) {
        auto* develop = Find<DevelopWindow>(id);
        // The mode works as a filter: with 2 passed, a window in mode 1 is skipped, so the end of
        // one kind of operation doesn't wipe a selection that belongs to the other.
        if (!develop || develop->mode != mode) continue;
        // Done before the selection is cleared and the window refreshed, so that both run on a
        // window that is already idle.
        if (mode == DevelopWindow::kMoveWaiting) {
            develop->EnableControls();
            develop->mode = DevelopWindow::kIdle;
        }
        develop->ClearSelection();
        develop->Refresh();
    }
}

// Maker for a class that knows its own id, as WeaponWindow does by passing kId to its base. The id
// parameter is unused but has to stay, because SetWindowFactory is given this function and
// MakeWithId alike.
template <class W>
std::unique_ptr<GameWindow> Make(std::int32_t) {
    return std::make_unique<W>();
}
// Maker for a class that serves several ids. The instance learns from the argument which of the
// windows it is, so such a class can't be registered with Make.
template <class W>
std::unique_ptr<GameWindow> MakeWithId(std::int32_t id) {
    return std::make_unique<W>(id);
}

// The rows of the creation table whose classes live in the window folders.
void NameWindowClasses() {
    // Each row only stores a function under an id; no window is built here. The id must be the one
    // used in later lookups, and the class must fit the type asked for there, as Find is called
    // with both.
    GameWindowRegistry::SetWindowFactory(window_id::kJournal, Make<JournalWindow>);
    GameWindowRegistry::SetWindowFactory(TalkWindow::kId, Make<TalkWindow>);
    GameWindowRegistry::SetWindowFactory(CenteredLogWindow::kId, Make<CenteredLogWindow>);
    GameWindowRegistry::SetWindowFactory(HelpWindow::kId, Make<HelpWindow>);
    GameWindowRegistry::SetWindowFactory(MainMenuWindow::kId, Make<MainMenuWindow>);
    GameWindowRegistry::SetWindowFactory(MapWindow::kId, Make<MapWindow>);
    GameWindowRegistry::SetWindowFactory(MapViewWindow261::kId, Make<MapViewWindow261>);
    GameWindowRegistry::SetWindowFactory(MapViewWindow262::kId, Make<MapViewWindow262>);
    GameWindowRegistry::SetWindowFactory(MapViewWindow263::kId, Make<MapViewWindow263>);
    GameWindowRegistry::SetWindowFactory(MapViewWindow264::kId, Make<MapViewWindow264>);
    GameWindowRegistry::SetWindowFactory(CommunityWindow::kId, Make<CommunityWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kHangar, Make<HangarWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kRepair, Make<RepairWindow>);
    // One class stands behind all the develop ids. ClearDevelopSelections walks the same list, so
    // an id added to it is both created and cleared without a change here.
    for (std::int32_t id : kDevelopWindowIds)
        GameWindowRegistry::SetWindowFactory(id, MakeWithId<DevelopWindow>);
    GameWindowRegistry::SetWindowFactory(DevelopWindow212::kId, Make<DevelopWindow212>);
    GameWindowRegistry::SetWindowFactory(DismantleWindow::kId, Make<DismantleWindow>);
    GameWindowRegistry::SetWindowFactory(ImprovementConfirmWindow::kId, Make<ImprovementConfirmWindow>);
    GameWindowRegistry::SetWindowFactory(ImprovementChoiceWindow::kId, Make<ImprovementChoiceWindow>);
    GameWindowRegistry::SetWindowFactory(ProductionListWindow213::kId, Make<ProductionListWindow213>);
    GameWindowRegistry::SetWindowFactory(ProductionListWindow223::kId, Make<ProductionListWindow223>);
    GameWindowRegistry::SetWindowFactory(ProductionListWindow227::kId, Make<ProductionListWindow227>);
    GameWindowRegistry::SetWindowFactory(ProductionListWindow231::kId, Make<ProductionListWindow231>);
    GameWindowRegistry::SetWindowFactory(ProductPreviewWindow214::kId, Make<ProductPreviewWindow214>);
    GameWindowRegistry::SetWindowFactory(ProductPreviewWindow224::kId, Make<ProductPreviewWindow224>);
    GameWindowRegistry::SetWindowFactory(ProductPreviewWindow228::kId, Make<ProductPreviewWindow228>);
    GameWindowRegistry::SetWindowFactory(ProductPreviewWindow232::kId, Make<ProductPreviewWindow232>);
    GameWindowRegistry::SetWindowFactory(window_id::kBackpack, Make<BackpackWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kContainer, Make<ContainerWindow>);
    GameWindowRegistry::SetWindowFactory(AmountDialogWindow279::kId, Make<AmountDialogWindow279>);
    GameWindowRegistry::SetWindowFactory(AmountDialogWindow280::kId, Make<AmountDialogWindow280>);
    GameWindowRegistry::SetWindowFactory(AmountDialogWindow281::kId, Make<AmountDialogWindow281>);
    GameWindowRegistry::SetWindowFactory(AmountDialogWindow282::kId, Make<AmountDialogWindow282>);
    GameWindowRegistry::SetWindowFactory(AmountDialogWindow283::kId, Make<AmountDialogWindow283>);
    GameWindowRegistry::SetWindowFactory(window_id::kBank, Make<BankWindow>);
    // Withdrawal and deposit are two windows of one class, told apart by the id handed to the
    // constructor.
    for (std::int32_t id : {BankMoneyWindow::kWithdrawId, BankMoneyWindow::kDepositId})
        GameWindowRegistry::SetWindowFactory(id, MakeWithId<BankMoneyWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kTrade, Make<TradeWindow>);
    GameWindowRegistry::SetWindowFactory(QuestHandInWindow::kId, Make<QuestHandInWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kItemUse284, Make<FirstAidWindow>);
    // Success and failure of a first aid use have separate classes; only the first is given the
    // repaired percentage.
    GameWindowRegistry::SetWindowFactory(kUseSucceededWindow, Make<FirstAidResultWindow>);
    GameWindowRegistry::SetWindowFactory(kUseFailedWindow, Make<FirstAidNoticeWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kLoot, Make<LootWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kMachine, Make<MachineWindow>);
    GameWindowRegistry::SetWindowFactory(CharacterWindow::kId, Make<CharacterWindow>);
    GameWindowRegistry::SetWindowFactory(CharacterPictureWindow::kId, Make<CharacterPictureWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kMining, Make<MiningWindow>);
    GameWindowRegistry::SetWindowFactory(MiningConfirmWindow::kId, Make<MiningConfirmWindow>);
    GameWindowRegistry::SetWindowFactory(DebugInfoWindow::kId, Make<DebugInfoWindow>);
    GameWindowRegistry::SetWindowFactory(PositionWindow::kId, Make<PositionWindow>);
    GameWindowRegistry::SetWindowFactory(TeleportCoordinateWindow::kId, Make<TeleportCoordinateWindow>);
    GameWindowRegistry::SetWindowFactory(TeleportWindow::kId, Make<TeleportWindow>);
    GameWindowRegistry::SetWindowFactory(FacilityPositionWindow::kId, Make<FacilityPositionWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kWeapon, Make<WeaponWindow>);
    GameWindowRegistry::SetWindowFactory(WeaponListWindow::kId, Make<WeaponListWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kShopBuy, Make<ShopBuyWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kShopSell, Make<ShopSellWindow>);
    GameWindowRegistry::SetWindowFactory(TransferWindow::kId, Make<TransferWindow>);
    GameWindowRegistry::SetWindowFactory(ChatInputWindow::kId, Make<ChatInputWindow>);
    GameWindowRegistry::SetWindowFactory(TeamOrganizeWindow::kId, Make<TeamOrganizeWindow>);
    GameWindowRegistry::SetWindowFactory(TeamDisbandWindow::kId, Make<TeamDisbandWindow>);
    GameWindowRegistry::SetWindowFactory(TeamWindow::kId, Make<TeamWindow>);
    GameWindowRegistry::SetWindowFactory(TeamInvitationSentWindow::kId, Make<TeamInvitationSentWindow>);
    GameWindowRegistry::SetWindowFactory(TeamChatWindow::kId, Make<TeamChatWindow>);
    GameWindowRegistry::SetWindowFactory(TeamInvitationWindow::kId, Make<TeamInvitationWindow>);
    GameWindowRegistry::SetWindowFactory(window_id::kPutDown, Make<PutDownItemWindow>);
    GameWindowRegistry::SetWindowFactory(LogoutWindow::kId, Make<LogoutWindow>);
    GameWindowRegistry::SetWindowFactory(LaunchWindow::kId, Make<LaunchWindow>);
    GameWindowRegistry::SetWindowFactory(ReentryWindow::kId, Make<ReentryWindow>);
    GameWindowRegistry::SetWindowFactory(CoordinateListWindow::kId, Make<CoordinateListWindow>);
    GameWindowRegistry::SetWindowFactory(AutopilotWindow::kId, Make<AutopilotWindow>);
    GameWindowRegistry::SetWindowFactory(RescueWindow::kId, Make<RescueWindow>);
    GameWindowRegistry::SetWindowFactory(TransportWindow::kId, Make<TransportWindow>);
    GameWindowRegistry::SetWindowFactory(SkillWindow::kId, Make<SkillWindow>);
    GameWindowRegistry::SetWindowFactory(StatusManagementWindow::kId, Make<StatusManagementWindow>);
    GameWindowRegistry::SetWindowFactory(SkillManagementWindow::kId, Make<SkillManagementWindow>);
    GameWindowRegistry::SetWindowFactory(OptionWindow::kId, Make<OptionWindow>);
    GameWindowRegistry::SetWindowFactory(OptionPage202::kId, Make<OptionPage202>);
    GameWindowRegistry::SetWindowFactory(OptionPage203::kId, Make<OptionPage203>);
    GameWindowRegistry::SetWindowFactory(OptionPage204::kId, Make<OptionPage204>);
    GameWindowRegistry::SetWindowFactory(KeyConfigPage::kId, Make<KeyConfigPage>);
    GameWindowRegistry::SetWindowFactory(OptionPage206::kId, Make<OptionPage206>);
    GameWindowRegistry::SetWindowFactory(OptionPage207::kId, Make<OptionPage207>);
    GameWindowRegistry::SetWindowFactory(OptionPage208::kId, Make<OptionPage208>);
}

}  // namespace

// The makers are named inside the creating function, before the manager exists. Whoever gets the
// manager can therefore call CreateGameWindows or LoadGameUi at once, with the creation table
// already filled.
WindowsManager& WindowsManager::GetInstance() {
    static LongLivedSlot<WindowsManager> manager;
    return manager.Get([] {
        NameWindowClasses();
        return std::make_unique<WindowsManager>();
    });
}

// Tells whether the window has been created, not whether it can be seen; IsWindowShown answers the
// latter.
bool WindowsManager::HasWindow(std::int32_t id) const { return Registry().GetWindow(id) != nullptr; }
// A missing window gives 0, which a caller can't tell from a window of no height; HasWindow
// separates the two cases.
std::int32_t WindowsManager::WindowHeight(std::int32_t id) const {
    const GameWindow* window = Registry().GetWindow(id);
    return window ? window->GetRect().height : 0;
}
// Without the :: the name would find this method first and the call would recurse without end. The
// same holds for the other forwards that share a name with their free function.
bool WindowsManager::IsWindowShown(std::int32_t id) const { return ::IsWindowShown(id); }
void WindowsManager::ShowWindow(std::int32_t id) {
    if (GameWindow* window = Registry().GetWindow(id)) window->Show();
}
void WindowsManager::HideWindow(std::int32_t id) { ::HideWindow(id); }
void WindowsManager::RefreshWindow(std::int32_t id) { ::RefreshWindow(id); }
void WindowsManager::ResetWindow(std::int32_t id) {
    if (GameWindow* window = Registry().GetWindow(id)) window->Reset();
}
// Only closes the windows, whereas CloseGameUi below also clears the faces. LoadGameUi uses this
// milder close and then loads the new files.
void WindowsManager::CloseAllWindows() { Registry().CloseAll(); }
void WindowsManager::CloseGameUi() { Registry().CloseAllAndClearFaces(); }
void WindowsManager::ActivateWindow(std::int32_t id) {
    // An unknown id must stop here: handing null to the registry's ActivateWindow is a request in
    // its own right, which HideRadarWindow makes on purpose.
    if (GameWindow* window = Registry().GetWindow(id)) Registry().ActivateWindow(window);
}
void WindowsManager::EnableWindowInput() { Registry().EnableInput(); }
// The first value of the NPC trade's state names the NPC.
bool WindowsManager::GetTradeListTradeState(std::int32_t& state) const {
    const auto* trade = Registry().Find<const NpcTradeWindow>(kQuestHandInWindow);
    // The caller's state is left as it was on this path, so it may be read only after a true
    // result.
    if (!trade) return false;
    state = trade->TradeState().npcId;
    return true;
}
// A window 272 without the NPC trade's class is only hidden.
void WindowsManager::CloseTradeListWindow() {
    // A real NPC trade is ended by its own CancelTrade, so that the trade is called off and not
    // merely put out of sight.
    if (auto* trade = Registry().Find<NpcTradeWindow>(kQuestHandInWindow))
        trade->CancelTrade();
    else
        ::HideWindow(kQuestHandInWindow);
}
void WindowsManager::CreateGameWindows() {
    // Creation comes first because the reset works on the windows that exist by then.
    Registry().CreateWindows();
    Registry().ResetWindows();
}
// Replaces the whole game UI. The order matters: the old windows close, the files load, the log is
// emptied, the windows are created, and the candidate list is styled. When the files don't load,
// false is returned with the old windows already closed, but with the log, the window set and the
// candidate list not yet touched.
bool WindowsManager::LoadGameUi(std::int32_t nationality) {
    Registry().CloseAll();
    const bool first = nationality == kFirstNationality;
    // Both choices hang on the same flag, so the faces and the layout come from one set.
    // Nationality 1 gives the Ts pair, nationality 2 the Vorn pair; a mixed pair can't arise.
    if (!UiLoadScene(first ? kFaceTsFile : kFaceVornFile, first ? kLayoutTsFile : kLayoutVornFile))
        return false;
    // Emptied before the windows are created, so that none of them starts out with messages from
    // before the load.
    GetMessageLog().Clear();
    CreateGameWindows();
    StyleGameCandidateList();
    return true;
}
void WindowsManager::RestoreWindowPictures() {
    ::RestoreWindowPictures();
    // The page is brought into step with the full-screen state only while it is shown; a hidden
    // page is passed over here.
    if (auto* graphics = Registry().FindShown<OptionPage202>(OptionPage202::kId))
        graphics->SyncFullScreenState();
}
void WindowsManager::CreateSetWindowAreaMapEarthInfoTcb() { ::CreateSetWindowAreaMapEarthInfoTcb(); }
void WindowsManager::CreateGetAreaMapInfoWaitTcb() { ::CreateGetAreaMapInfoWaitTcb(); }
void WindowsManager::CreateGetGlobalMapInfoWaitTcb() { ::CreateGetGlobalMapInfoWaitTcb(); }
void WindowsManager::CloseMachineWindows() {
    // The main menu window does the closing. While it doesn't exist, this call closes nothing.
    if (auto* menu = Find<MainMenuWindow>(MainMenuWindow::kId)) menu->CloseMachineWindows();
}
// Opens no window itself: it gives the main menu's machine buttons back, and opening a window
// stays a separate step.
void WindowsManager::OpenMachineWindows() {
    if (auto* menu = Find<MainMenuWindow>(MainMenuWindow::kId)) menu->EnableMachineButtons();
}
void WindowsManager::RebuildMachineSheet() {
    if (auto* machine = Find<MachineWindow>(MachineWindow::kId)) {
        // The boarding step runs first so that the general refresh after it shows the sheet as
        // boarding left it.
        machine->RefreshAfterBoarding();
        machine->Refresh();
    }
}
void WindowsManager::EndMachineReload(bool succeeded) {
    if (auto* machine = Find<MachineWindow>(MachineWindow::kId)) machine->EndReload(succeeded);
}
// weaponIndex is a weapon index and not a row of the weapon window. The window converts between
// them itself, because its row 1 belongs to the shield mount; a caller must not convert
// beforehand. If the window doesn't exist, the selection is dropped and not remembered.
void WindowsManager::SetWeaponChangePending(std::int32_t weaponIndex, std::uint32_t templateId) {
    if (auto* weapons = Find<WeaponWindow>(WeaponWindow::kId))
        weapons->SetPendingFromWeaponIndex(weaponIndex, templateId);
}
// The weapon window has to exist as well, though only the list is asked. Without it the answer is
// false even if the list reports a change.
bool WindowsManager::IsWeaponListChangingWeapon() const {
    const auto* list = Find<WeaponListWindow>(WeaponListWindow::kId);
    return list && Registry().GetWindow(WeaponWindow::kId) && list->IsChangingWeapon();
}
void WindowsManager::EndDressUp() {
    // A picture window that is idle stays open; only one still busy is hidden.
    if (auto* dressUp = Find<CharacterPictureWindow>(CharacterPictureWindow::kId);
        dressUp && !dressUp->IsIdle())
        dressUp->Hide();
    // The character's picture is reloaded only for a character window the player can see. This
    // check stands apart from the one above, so it also runs when no dress-up window was found.
    if (IsWindowShown(CharacterWindow::kId)) CreateReloadPictureCharaTcb(CharacterWindow::kId, 1);
}
void WindowsManager::EndMachineShieldChange() {
    if (auto* machine = Find<MachineWindow>(MachineWindow::kId)) machine->ClearShieldChangePending();
}

void WindowsManager::SetBusyCursor(std::int32_t on) { ::SetBusyCursor(on); }

void WindowsManager::CheckOverweight(std::int32_t post) { ::CheckOverweight(post); }
// Weight has no update of its own here: the character window's values are refreshed together.
void WindowsManager::UpdateWeightDisplay() { RefreshCharacterWindowValues(); }

void WindowsManager::PostJournalMessage(const std::u16string& text, std::uint32_t kind) {
    ::PostJournalMessage(text, kind);
}

void WindowsManager::OpenPlayerActionConfirm(std::int32_t mode, std::int32_t playerId) {
    ::OpenPlayerActionConfirm(mode, playerId);
}

tagQN_TCB* WindowsManager::CreateWaitPlayerSimpleInfoTcb(std::uint32_t ownerId, const KQ_ItemIDPack& item) {
    return ::CreateWaitPlayerSimpleInfoTcb(ownerId, item);
}

void WindowsManager::ShowServerMessage(const std::u16string& text) { ::ShowServerMessage(text); }
void WindowsManager::PostItemMovedJournal(std::int32_t sourceKind, std::int32_t targetKind,
                                          std::uint32_t templateId) {
    ::PostItemMovedJournal(sourceKind, targetKind, templateId);
}
void WindowsManager::ClearMessageLog() { GetMessageLog().Clear(); }

// Takes a row number, while CreateSysErrMsgBoxTcb below takes finished text and a code. Both hand
// the created task's pointer straight back to the caller.
tagQN_TCB* WindowsManager::ShowSysErrMsgBox(std::int32_t row) { return sys_err_msg_box::ShowRow(row); }
tagQN_TCB* WindowsManager::CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code) {
    return sys_err_msg_box::CreateTcb(text, code);
}
bool WindowsManager::IsSysErrMsgBoxShown() const { return sys_err_msg_box::IsShown(); }

void WindowsManager::RemoveItemFromWindows(std::int32_t section, const KQ_ItemIDPack& item,
                                           std::uint64_t itemId) {
    ::RemoveItemFromSectionWindows(section, item, itemId);
}
void WindowsManager::UpdateItemInWindows(std::int32_t section, const KQ_ItemIDPack& item) {
    ::UpdateItemInSectionWindows(section, item);
}
void WindowsManager::AddItemToWindows(std::int32_t section, const KQ_ItemIDPack& item) {
    ::AddItemToSectionWindows(section, item);
}

// Ends what the player was doing with the machine. Autopilot, repair, the weapon list and the
// put-down window are hidden whatever their state; first aid goes only if it is running, and the
// hangar is not closed at all.
void WindowsManager::CloseWindowsOfDestroyedMachine() {
    ::HideWindow(window_id::kAutopilot);
    // The pending repair is dropped before the window is hidden, so the window doesn't carry a
    // request for the lost machine to its next opening.
    if (auto* repair = Find<RepairWindow>(window_id::kRepair)) repair->ClearPending();
    ::HideWindow(window_id::kRepair);
    // A first aid window that is open but not running stays, as the method tests for that itself.
    CancelRunningFirstAid();
    ::HideWindow(window_id::kWeaponList);
    ::HideWindow(window_id::kPutDown);
    // The hangar may stay open, so it is only redrawn, and only if it is on screen.
    RefreshWhenShown(window_id::kHangar);
}

void WindowsManager::CloseWindowsOfLostCamp(const KQ_ItemIDPack& target) { ::CloseWindowsOfLostCamp(target); }

// Reaches the windows in mode 1 only; those in mode 2 wait for DevelopFacilityItemPutDown below.
void WindowsManager::DevelopRequestAnswered() { ClearDevelopSelections(1); }
void WindowsManager::DevelopFacilityItemPutDown() { ClearDevelopSelections(2); }
void WindowsManager::ImprovementRefused() {
    // Only a dialog still on screen gets its buttons back; one closed before the refusal came is
    // not touched.
    if (auto* confirm = GameWindowRegistry::GetInstance().FindShown<ImprovementConfirmWindow>(
            ImprovementConfirmWindow::kId))
        confirm->EnableButtons();
}

bool WindowsManager::OpenProductResultWindow(const KQ_ItemIDPack& container, const KQ_ItemIDPack& product,
                                             std::int32_t colourIndex, std::int32_t section,
                                             std::int32_t code) {
    return OpenProductionWindow(container, product, colourIndex, section, code);
}
void WindowsManager::CloseProductResultWindow(const KQ_ItemIDPack& container) {
    CloseProductionWindow(container);
}

// The wait ends before the refresh, so the window is redrawn in its state without the wait.
// EndHangarPutDownWait keeps the same order.
void WindowsManager::ResetHangarPending() {
    HangarWindow* hangar = ShownHangar();
    if (!hangar) return;
    hangar->EndWait();
    hangar->Refresh();
}

// The refresh comes first here, while a wait is still in force, and the wait ends after it.
// Swapping the two lines would make this the same as ResetHangarPending. On return the hangar is
// no longer waiting.
void WindowsManager::MarkHangarPending() {
    HangarWindow* hangar = ShownHangar();
    if (!hangar) return;
    hangar->Refresh();
    hangar->EndWait();
}

void WindowsManager::EndHangarPutDownWait() {
    HangarWindow* hangar = ShownHangar();
    // Ends the put-down wait alone. If the hangar is waiting for something else, that wait goes on
    // and nothing is redrawn.
    if (!hangar || hangar->PendingMode() != HangarWindow::kHangarPutDownPending) return;
    hangar->EndWait();
    hangar->Refresh();
}

// The window must be shown as well as hold the item, since a hidden one may still carry the id of
// its last use.
bool WindowsManager::IsFirstAidShownFor(std::uint64_t itemId) const {
    const FirstAidWindow* firstAid = FirstAid();
    return firstAid && firstAid->IsShown() && firstAid->GetItemId() == itemId;
}

// Acts on the window whether or not it is shown or running; callers that care ask first, as
// CancelRunningFirstAid does. The reset precedes the hiding, so no progress is left behind in a
// closed window.
void WindowsManager::CancelFirstAid() {
    if (FirstAidWindow* firstAid = FirstAid()) {
        firstAid->Reset();
        firstAid->Hide();
    }
}

void WindowsManager::CancelRunningFirstAid() {
    if (FirstAidWindow* firstAid = FirstAid(); firstAid && firstAid->IsRunning()) CancelFirstAid();
}

void WindowsManager::ShowFirstAidResult(bool repaired, float repairedPercent) {
    auto* result = Find<FirstAidResultWindow>(kUseSucceededWindow);
    // Set before the window is shown, so it opens with the right figure. With repaired true and
    // 12.5, window 285 receives 12.5 and opens; with repaired false the percentage is ignored and
    // 286 opens.
    if (repaired && result) result->SetRepairedPercent(repairedPercent);
    ShowWindow(repaired ? kUseSucceededWindow : kUseFailedWindow);
}

// The fuller ending, for a window that is shown: besides the reset done by CancelFirstAid it also
// calls ResetState. A hidden window is left as it is.
void WindowsManager::EndFirstAidUse() {
    if (FirstAidWindow* firstAid = FirstAid(); firstAid && firstAid->IsShown()) {
        firstAid->Reset();
        firstAid->ResetState();
        firstAid->Hide();
    }
}

// True means that this call closed the window. A refusal for block 7 that arrives while the window
// is at block 9 gives false and leaves it open, so a late answer doesn't end a newer excavation.
bool WindowsManager::EndRefusedExcavation(std::int32_t block) {
    auto* mining = Find<MiningWindow>(window_id::kMining);
    if (!mining || !mining->IsShown() || mining->GetMineBlock() != block) return false;
    mining->Hide();
    return true;
}

bool WindowsManager::IsPutDownShowing(std::uint64_t itemId) const {
    const auto* putDown = Find<PutDownItemWindow>(window_id::kPutDown);
    // Whether the window counts as showing the item is left entirely to ShowsItem; no separate
    // visibility test is made here.
    return putDown && putDown->ShowsItem(itemId);
}

bool WindowsManager::HasLootWindow() const { return Loot() != nullptr; }

void WindowsManager::CancelLootWait() {
    // Only the wait for the lock is cancelled. Once ShowLockedLoot has changed the mode, this call
    // does nothing and the open container stays.
    if (LootWindow* loot = Loot(); loot && loot->mode == LootWindow::kWaitingForLock) loot->Cancel();
}

// Takes the loot window from waiting to showing when the lock is granted. Both ids must match the
// window's target, so an answer for another container is turned away. A second answer for the same
// one also gives false, because the mode is no longer kWaitingForLock.
bool WindowsManager::ShowLockedLoot(std::uint64_t itemId, std::uint32_t templateId) {
    LootWindow* loot = Loot();
    if (!loot || loot->mode != LootWindow::kWaitingForLock || !loot->IsTarget(itemId, templateId))
        return false;
    // Changed before the opening is started: from here on RefreshLootContainer accepts updates for
    // this target, and CancelLootWait no longer applies.
    loot->mode = LootWindow::kShowingContainer;
    // The opening is handed to a task, so true means that it was started, not that the window is
    // already on screen.
    CreateShowWindowTcb(LootWindow::kId, 1, 1, 0);
    return true;
}

void WindowsManager::RefreshLootContainer(std::uint64_t itemId, std::uint32_t templateId) {
    // Updates are let through only for the container being shown. While the window still waits for
    // the lock, or when either id differs, the update is dropped.
    if (LootWindow* loot = Loot();
        loot && loot->mode == LootWindow::kShowingContainer && loot->IsTarget(itemId, templateId))
        loot->Refresh();
}

void WindowsManager::SetTradeMessageText(const std::u16string& text) {
    if (TradeWindow* trade = Trade()) trade->SetMessageText(text);
}
void WindowsManager::SetTradeOwnName(const std::u16string& name) {
    if (TradeWindow* trade = Trade()) trade->SetOwnName(name);
}
void WindowsManager::RebuildShopSellLists() {
    if (auto* sell = GameWindowRegistry::GetInstance().Find<ShopSellWindow>(window_id::kShopSell))
        sell->RebuildAfterSale();
}

void WindowsManager::CancelTrade() {
    if (TradeWindow* trade = Trade()) trade->CancelTrade();
}

bool WindowsManager::CheckTradeRoomOrWarn(std::int32_t destination, std::uint32_t templateId,
                                          std::uint64_t count) {
    // The check answers with a number, of which any value but 0 becomes true; the trade window's
    // id goes along as the window concerned.
    return ::CheckRoomOrWarn(destination, templateId, count, static_cast<std::uint32_t>(window_id::kTrade)) !=
           0;
}

bool WindowsManager::EndQuestHandIn(const KQ_ReqBGNpcQuest& result) {
    auto* handIn = Find<QuestHandInWindow>(QuestHandInWindow::kId);
    // False covers two cases: there is no hand-in window, or the window did not accept the result
    // as its own completion.
    return handIn && handIn->EndCompletion(result);
}

bool WindowsManager::IsBankIdle() const {
    const auto* bank = Find<BankWindow>(window_id::kBank);
    // No bank window counts as idle, so a caller waiting for the bank isn't held up by a window
    // that was never created.
    return !bank || bank->IsIdle();
}

// Reads how the shuttle was paid for and closes the window that knew it, so a second call finds
// nothing shown and gives the default, kPaidCarried. That default is also the answer when neither
// window was open to begin with.
std::int32_t WindowsManager::TakeShuttlePaySource() {
    std::int32_t paySource = ShuttleWindow::kPaidCarried;
    // The loop doesn't stop at the first match: were both windows shown, both would be hidden and
    // the launch window, being last, would decide the result.
    for (std::int32_t id : {window_id::kReentry, window_id::kLaunch}) {
        auto* window = Find<ShuttleWindow>(id);
        if (!window || !window->IsShown()) continue;
        // Read before the window is hidden, so the answer doesn't depend on what hiding does to
        // the window's state.
        paySource = window->GetPaySource();
        window->Hide();
    }
    return paySource;
}

void WindowsManager::EndRefusedTransporterRide() {
    // Rescue and transport share a base class, so one loop serves both. Only a window that is
    // awaiting its journey is ended; the other keeps whatever the player is doing in it.
    for (std::int32_t id : {RescueWindow::kId, TransportWindow::kId})
        if (auto* window = Find<DestinationListWindow>(id); window && window->IsAwaitingJourney())
            window->EndTravelUi();
}

void WindowsManager::ShowLoginPlayerNumbers(std::int32_t clusterId, std::int32_t clusterPlayers,
                                            std::int32_t clusterMaximum, std::int32_t clusterQueued,
                                            std::int32_t worldPlayers, std::int32_t worldMaximum,
                                            std::int32_t worldQueued) {
    // The numbers are kept nowhere else here: if the debug window doesn't exist when they arrive,
    // they are lost.
    if (auto* debug = Find<DebugInfoWindow>(DebugInfoWindow::kId)) {
        debug->SetClusterCounts(clusterId, clusterPlayers, clusterMaximum, clusterQueued);
        debug->SetWorldCounts(worldPlayers, worldMaximum, worldQueued);
    }
}

void WindowsManager::AppendDebugConsoleText(const std::u16string& text) {
    if (auto* console = Find<DebugConsoleWindow>(window_id::kDebugConsole)) {
        // The order makes the console read properly: the text first, a new prompt beneath it, and
        // then the input line reset to go with that prompt.
        console->AppendLine(text);
        console->AppendPrompt();
        console->ResetInputLine();
    }
}

tagQN_TEXTURE* WindowsManager::RadarTexture() const {
    const auto* window = Find<RadarWindow>(RadarWindow::kId);
    // Null when there is no radar window, so a caller has to test the texture before drawing with
    // it.
    return window ? window->Texture() : nullptr;
}

void WindowsManager::HideRadarWindow() {
    GameWindow* window = Registry().GetWindow(RadarWindow::kId);
    if (!window) return;
    window->Hide();
    // Asked after the hiding, to catch a focus that the window still holds. Without this step an
    // invisible radar would remain the active window; if another window has the focus, it keeps
    // it.
    if (window->HasFocus()) Registry().ActivateWindow(nullptr);
}
