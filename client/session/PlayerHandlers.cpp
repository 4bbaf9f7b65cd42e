/*
 * Handles game information about players by letting the session update its data first and then
 * starting whatever depends on that data. Several handlers are only a call to TakeOnly, which
 * reads a record and drops it. The others add a follow-up step, such as resuming a task, showing a
 * box or refreshing windows. The forced move checks the sender and the destination before it
 * changes the own player's position.
 */
#include "client/session/PlayerHandlers.h"

#include <string>

#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/ItemHandlers.h"
#include "client/session/RequestBatches.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/coords/WorldCoordinates.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kExiledBox = 85;
// World coordinates count quarter metres: a coordinate of 4002 becomes 1000.5 m.
constexpr float kMetresPerUnit = 0.25f;

ClientSession& Session() { return *GetClientSession(); }

// Whether the world position (metres) lies in the area the own player is in; false while no area table
// tells the areas apart.
bool LiesInCurrentArea(const tagQN_3DVECTOR& metres) {
    const GameState& state = *GetGameState();
    if (!state.areaTable) return false;
    // The destination is looked up among zones of the kind the player is in now, space or ground.
    const std::int32_t code = state.IsSpaceArea() ? AreaZone::kSpace : AreaZone::kGround;
    const std::int32_t area = state.areaTable->ResolveArea(code, AreaPositionOfWorldMetres(metres));
    // The sign is tested before the cast, because a negative result would turn into a large
    // unsigned area number.
    return area >= 0 && static_cast<std::uint32_t>(area) == state.GetAreaNumber();
}

// A handler whose receiver does all there is to do.
template <class Record, auto Receive>
bool TakeOnly() {
    // The record lives only for this call, so the receiver must store whatever has to last. A
    // pointer to a virtual member still dispatches to the override.
    Record record;
    return (Session().*Receive)(record);
}

}  // namespace

bool OnGameInfoSimplePlayerInfo() {
    return TakeOnly<KQ_SimplePlayerInfo, &ClientSession::NotifySimplePlayerInfo>();
}
bool OnGameInfoPlayerLooksBuff() {
    return TakeOnly<KQ_SectionCodePack, &ClientSession::ReceivePlayerLooks>();
}
bool OnGameInfoChangeSkillManagement() {
    return TakeOnly<KQ_ResultMsg, &ClientSession::NotifyChangeSkillManagement>();
}
bool OnGameInfoChangeStatusManagement() {
    return TakeOnly<KQ_ResultMsg, &ClientSession::NotifyChangeStatusManagement>();
}
bool OnGameInfoUpdateProficiency() { return TakeOnly<KQ_IDMsg, &ClientSession::NotifyUpdateProficiency>(); }

bool OnGameInfoUpdateCriminalCount() {
    if (!TakeOnly<KQ_ResultMsg, &ClientSession::NotifyUpdateCriminalCount>()) return false;
    // The crime-count task is resumed only after the session has taken the reply; a failed read
    // leaves it as it was.
    ResumeCheckCrimeCountTcb();
    return true;
}

bool OnGameInfoGrowBattleSkill() {
    if (!TakeOnly<KQ_ResultMsg, &ClientSession::NotifyGrowBattleSkill>()) return false;
    // The tracker starts only once the session has taken the skill reply.
    Session().vehicleOperationTracker.Start();
    return true;
}

bool OnGameInfoCompulsionMove() {
    ClientSession& session = Session();
    KQC_CompulsionMove move;
    if (!session.NotifyCompulsionMove(move)) return false;
    CachedSimplePlayerInfo sender;
    // The cached record also supplies the sender's name for the journal line below. A move that is
    // reported instead of applied still answers true, because the message itself was taken.
    if (!session.PlayerCache().GetSimplePlayerInfo(move.SrcPlayerID, sender)) {
        SendReportLine(platform::WideFormatString(
            u"CompulsionMove was called by unknown player. From:%d To:%d (%d,%d,%d)", move.SrcPlayerID,
            session.PlayerId(), move.Coord.x, move.Coord.y, move.Coord.z));
        return true;
    }
    // The record carries world coordinates: the own player goes to their position in world metres, and
    // only within the area it is in.
    const tagQN_3DVECTOR destination{static_cast<float>(move.Coord.x * double{kMetresPerUnit}),
                                     static_cast<float>(move.Coord.y * double{kMetresPerUnit}),
                                     static_cast<float>(move.Coord.z * double{kMetresPerUnit})};
    // This check comes before the journal entry and the position change, so a rejected destination
    // leaves both untouched.
    if (!LiesInCurrentArea(destination)) {
        SendReportLine(platform::WideFormatString(
            u"CompulsionMove out of the current area. From:%d To:%d (%d,%d,%d)", move.SrcPlayerID,
            session.PlayerId(), move.Coord.x, move.Coord.y, move.Coord.z));
        return true;
    }
    WindowsPort::Get().PostJournalInfo(platform::WideFormatString(
        u"%s was moved by %s.", session.kqc_Freedom::PlayerName().c_str(), sender.info.Name.c_str()));
    PlayerObject* own = GetGameState()->GetOwnPlayer();
    // Without an own player object the position is still set, with null in place of the object's
    // translation.
    SetOwnPlayerWorldPosition(destination, own ? &own->pose.translation : nullptr);
    return true;
}

bool OnGameInfoExilePlayer() {
    // The answer is kept until the box has been requested, so a message that was not taken still
    // shows the box and still returns false.
    const bool taken = TakeOnly<KQ_IDMsg, &ClientSession::NotifyExilePlayer>();
    ShowSysErrMsgBox(kExiledBox);
    return taken;
}

bool OnGameInfoCompleteQuestBuff() {
    KQ_ReqBGNpcQuest result;
    if (!Session().ReceiveCompleteQuest(result)) return false;
    // The pending reply is released before the windows are asked, so it is released even when
    // EndQuestHandIn answers false and the handler stops there.
    Session().ReleasePendingReply();
    WindowsPort& windows = WindowsPort::Get();
    if (!windows.EndQuestHandIn(result)) return true;
    // Weight and money are refreshed last, after ReceiveCompleteQuest has changed the items and
    // money they show.
    windows.UpdateWeightDisplay();
    windows.CheckOverweight(0);
    RefreshMoneyWindows();
    return true;
}
