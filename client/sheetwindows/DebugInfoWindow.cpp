/*
 * Shows who is online: server counts passed in through SetClusterCounts and SetWorldCounts, and a
 * player list rebuilt on demand by the refresh button. Each row carries its player's id, which the
 * Ctrl+J handler uses to find that player again and move the own player there. Until OnAttached
 * has bound all nine controls, updates are dropped, not kept for later.
 */
#include "client/sheetwindows/DebugInfoWindow.h"

#include "client/core/GameState.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/session/RequestTcbs.h"
#include "client/sheetwindows/DeveloperAccess.h"
#include "client/sheetwindows/KnownPlayers.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiListBox.h"
#include "platform/text/WideFormat.h"
#include "platform/window/WindowMessages.h"

namespace {

constexpr char16_t kNoIcon = u' ';
constexpr std::uintptr_t kJumpKey = 'J';

void ShowNumber(CUiControl* label, std::int32_t value) {
    if (label) label->SetText(platform::WideFormatString(u"%d", value));
}

}  // namespace

void DebugInfoWindow::OnAttached() {
    clusterId_ = Bind<CUiControl>(kClusterId);
    clusterPlayers_ = Bind<CUiControl>(kClusterPlayers);
    clusterMaximum_ = Bind<CUiControl>(kClusterMaximum);
    clusterQueued_ = Bind<CUiControl>(kClusterQueued);
    worldPlayers_ = Bind<CUiControl>(kWorldPlayers);
    worldMaximum_ = Bind<CUiControl>(kWorldMaximum);
    worldQueued_ = Bind<CUiControl>(kWorldQueued);
    playerCount_ = Bind<CUiControl>(kPlayerCount);
    players_ = Bind<CUiListBox>(kPlayers);
    ShowNumber(playerCount_, 0);
}

bool DebugInfoWindow::IsReady() const {
    return clusterId_ && clusterPlayers_ && clusterMaximum_ && clusterQueued_ && worldPlayers_ &&
           worldMaximum_ && worldQueued_ && playerCount_ && players_;
}

void DebugInfoWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kRefresh) RefreshPlayerList();
    GameWindow::OnNotify(senderId, code, argument);
}

int DebugInfoWindow::MsgProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // players_ is tested here, which OnHotKey relies on. The key is passed on to the base window
    // whether or not the jump took place.
    if (message == platform::WM_KEYDOWN && players_ && players_->HasFocus() &&
        UiKeyIsDown(platform::VK_CONTROL))
        OnHotKey(wParam);
    return GameWindow::MsgProc(message, wParam, lParam);
}

void DebugInfoWindow::SetClusterCounts(std::int32_t clusterId, std::int32_t players, std::int32_t maximum,
                                       std::int32_t queued) {
    if (!IsReady()) return;
    ShowNumber(clusterId_, clusterId);
    ShowNumber(clusterPlayers_, players);
    ShowNumber(clusterMaximum_, maximum);
    ShowNumber(clusterQueued_, queued);
}

void DebugInfoWindow::SetWorldCounts(std::int32_t players, std::int32_t maximum, std::int32_t queued) {
    if (!IsReady()) return;
    ShowNumber(worldPlayers_, players);
    ShowNumber(worldMaximum_, maximum);
    ShowNumber(worldQueued_, queued);
}

void DebugInfoWindow::RefreshPlayerList() {
    if (!IsReady()) return;
    players_->DeleteAllItems();
    // The id goes through 32 unsigned bits so that the casts in OnHotKey restore it exactly: -1 is
    // stored as 0xFFFFFFFF and read back as -1.
    for (const PlayerObject* player : KnownPlayers())
        players_->AddItem(NameplateText(*player), static_cast<std::uint32_t>(player->playerId), kNoIcon);
    // The number comes from the game state's player list, not from the rows, so the two need not
    // be equal.
    ShowNumber(playerCount_, static_cast<std::int32_t>(GetGameState()->playerList.size()));
    CreateLoginPlayerNumInfo();
    // Emptied first, or each refresh would add the two orders once more.
    players_->ClearSortFunctions();
    players_->AddSortFunction(UiCompareTextAscending);
    players_->AddSortFunction(UiCompareTextDescending);
    players_->SortByCurrentKey();
    players_->SetCurSel(0);
}

void DebugInfoWindow::OnHotKey(std::uintptr_t key) {
    if (key != kJumpKey || !IsDeveloperAccount()) return;
    const CUiListItem* row = players_->GetItem(players_->GetCurSel());
    if (!row) return;
    // The rows may be older than the game state: a player who is no longer found there is skipped,
    // and nothing moves.
    const PlayerObject* target =
        FindPlayer(*GetGameState(), static_cast<std::int32_t>(static_cast<std::uint32_t>(row->data)), 0);
    if (!target) return;
    // Kilometres to metres: x 1.5 becomes 1500.
    const tagQN_3DVECTOR km = WorldKilometresOf(*target);
    PlaceOwnPlayerAt({km.x * 1000.0f, km.y * 1000.0f, km.z * 1000.0f});
}
