/*
 * Lets the player set up a camp from a held item at the place where they stand. The window is
 * given its item, turns its buttons on when shown, and on the set-up button runs local checks
 * before a single request carries the item id and position to the server. Hiding clears the item,
 * whatever caused it.
 */
#include "client/itemwindows/PutDownItemWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/npc/items/CampCheck.h"
#include "client/player/GamePlayers.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"

namespace {

constexpr std::int32_t kCampGroup = 34;
// The camp stands half a unit above the own player's feet.
constexpr float kCampLift = 0.5f;

void Notice(MessageBoxOp op) { GetMessageBoxStatic().Show(op); }

}  // namespace

void PutDownItemWindow::OnAttached() {
    setUpButton_ = Bind<CUiControl>(kSetUpButton);
    cancelButton_ = Bind<CUiControl>(kCancelButton);
}

// Nothing goes on to the base window: this window keeps its own frame, show and hide.
void PutDownItemWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t /*argument*/) {
    switch (code) {
        case ui_notify::kFrame:
            CenterOnScreen();
            break;
        case ui_notify::kCommand:
            if (senderId == kSetUpButton) PutDown();
            if (senderId == kCancelButton) Hide();
            break;
        case ui_notify::kShown:
            SetButtonsEnabled(true);
            break;
        case ui_notify::kHidden:
            Forget();
            break;
        default:
            break;
    }
}

void PutDownItemWindow::SetButtonsEnabled(bool enabled) {
    for (CUiControl* button : {setUpButton_, cancelButton_})
        if (button) button->SetEnabled(enabled);
}

// The server checks the place, the area and the rank again; these checks spare a refused request.
void PutDownItemWindow::PutDown() {
    // Turned off first so that a second press does not start another request while this one is
    // handled; the next showing turns them on again.
    SetButtonsEnabled(false);
    if (kqItemTemplateUtil::Instance().KindGroup(item._templateID) != kCampGroup) return;
    SimpleItemInfo held;
    if (!GetClientSession()->GetSimpleInfo(item._itemID, held)) {
        Hide();
        return;
    }
    const GameState& state = *GetGameState();
    if (!state.IsGroundArea()) {
        Notice(MessageBoxOp::ShowMsgCampNotHere);
        Hide();
        return;
    }
    // Comes after the area check, so a player with too low a rank in the wrong area is told about
    // the area only.
    if (!IsRankSufficient(item._templateID)) {
        Notice(MessageBoxOp::ShowMsgCampRankTooLow);
        Hide();
        return;
    }
    tagQN_3DQST placement = GetOwnPlayerTransform(state);
    // Lifted before the place check, so the point tested is the point sent: feet at height 10 give
    // 10.5 in both.
    placement.translation.y += kCampLift;
    if (!CanSetUpCamp(item._templateID, placement)) {
        Notice(MessageBoxOp::ShowMsgCampNotHere);
        Hide();
        return;
    }
    CreateRequestPutDownItemTcb(item._itemID, placement.translation, 1);
}
