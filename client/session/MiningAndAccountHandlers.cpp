/*
 * Turns messages the session has received into what the player sees: boxes, sounds, window changes
 * and other players' gestures. Each handler first lets the session read the record through a
 * Notify call, and its return value tells only whether that call took the message, so a refused
 * excavation or reservation still answers true. The helpers keep no state of their own; a granted
 * reservation is stored in the session before the transporter request is made.
 */
#include "client/session/MiningAndAccountHandlers.h"

#include <string>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/SupportTexts.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientPackets.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"
#include "platform/text/WideFormat.h"

namespace {

// Both the excavation result and the server reservation are tested against this code.
constexpr std::uint16_t kSuccess = 2;
constexpr std::uint32_t kMiningSounds = 11;
constexpr std::uint32_t kMinedSound = 7;
constexpr std::uint32_t kMiningFailedSound = 8;
constexpr std::int32_t kTextMinedItem = 525;
constexpr std::int32_t kActionMessage = 0;
constexpr std::int32_t kActionRunning = 1;

// A session must exist before any handler here runs, because the pointer is dereferenced without a
// null test.
ClientSession& Session() { return *GetClientSession(); }

const ItemTemplate* FindTemplate(std::uint32_t templateId) {
    return Session().Registry().GetItemTemplate(templateId);
}

// One line per item mined, each ended by a line feed; entries without a count or a template are left out.
std::u16string MinedItemLines(const KQ_ExcavationItem& excavation) {
    // The resource text must take the item's name first and its count second, the order in which
    // the loop passes them.
    const std::u16string format = ResourceText(kTextMinedItem);
    std::u16string lines;
    for (const KQ_ItemIDCount& entry : excavation.GetItemList()) {
        const ItemTemplate* item = FindTemplate(entry._template_id);
        // Counts of zero or less are skipped before the cast to an unsigned type, where -1 would
        // become a huge number. Entries are not merged: counts 3, 0 and 2 of one known template
        // give two lines, for 3 and for 2.
        if (entry._count <= 0 || !item) continue;
        lines += platform::WideFormatString(format.c_str(), item->displayName.c_str(),
                                            static_cast<std::uint64_t>(entry._count));
        lines += u'\n';
    }
    return lines;
}

void ReportMiningResult(const KQ_ExcavationItem& excavation) {
    MessageBoxPort& boxes = MessageBoxPort::Get();
    if (excavation._code == kSuccess) {
        const std::u16string lines = MinedItemLines(excavation);
        WindowsPort::Get().RefreshWhenShown(window_id::kMachine);
        // Success with no line to show is reported as an item error, and the early return means
        // neither sound is played.
        if (lines.empty()) {
            boxes.ShowMsgMineItemError();
            return;
        }
        boxes.ShowMsgMiningSucceeded(lines);
        GetSoundEffectTable().PlaySE(kMiningSounds, kMinedSound);
        return;
    }
    // Every code that reaches this switch, listed or not, ends with the failure sound after its
    // box. Code 12 shows the same box as 10, and an unlisted code such as 11 falls to the general
    // item error.
    switch (excavation._code) {
        case 10:
        case 12:
            boxes.ShowMsgMiningFailed();
            break;
        case 46:
            boxes.ShowMsgMineChangePlace();
            break;
        case 47:
            boxes.ShowMsgNoMineableResources();
            break;
        case 48:
            boxes.ShowMsgContainerIsFull();
            break;
        default:
            boxes.ShowMsgMineItemError();
            break;
    }
    GetSoundEffectTable().PlaySE(kMiningSounds, kMiningFailedSound);
}

// Reads the relayed bytes as the record; false when they do not hold one.
template <class Packet>
bool ReadPacket(const serialbuffer& bytes, Packet& packet) {
    // Reading works on a copy, so the caller's buffer stays as received. OnGameInfoClientPacket
    // relies on this to read the same bytes twice from the start, first as the general packet and
    // then as the action.
    serialbuffer copy = bytes;
    return packet.Deserialize(copy);
}

void ApplyActionPacket(const KQC_ActionPacket& action) {
    // Only a running action of another player is shown; the own player's action coming back is
    // dropped. A sender without a player object is ignored as well.
    if (action.AcitonStatus != kActionRunning || action.sender.playerID == Session().PlayerId()) return;
    if (PlayerObject* sender =
            FindPlayer(*GetGameState(), static_cast<std::int32_t>(action.sender.playerID), 1))
        PlayerObject::AddStatusWithValue(sender, 0, PlayerObject::kGesture, action.ActionID);
}

// Nationality 2 gives template 400020; any value other than 1 or 2 gives 0, which the reservation
// handler passes on unchanged.
std::uint32_t ShuttleTemplateFor(std::uint16_t nationality) {
    switch (nationality) {
        case 1:
            return 400019;
        case 2:
            return 400020;
        default:
            return 0;
    }
}

}  // namespace

bool OnGameInfoExcavation() {
    ClientSession& session = Session();
    KQ_ExcavationItem excavation;
    if (!session.NotifyExcavation(excavation)) {
        // The mining window is closed on both paths before a box is shown, so it does not stay
        // open when the record cannot be taken.
        WindowsPort::Get().HideWindow(window_id::kMining);
        MessageBoxPort::Get().ShowMsgMineItemError();
        return false;
    }
    WindowsPort::Get().HideWindow(window_id::kMining);
    WindowsPort::Get().RefreshWhenShown(window_id::kMachine);
    ReportMiningResult(excavation);
    return true;
}

bool OnGameInfoMineInfo() {
    KQ_MineBlockData block;
    if (!Session().NotifyMineInfo(block)) return false;
    // The text is built only for an existing debug console. The session has already taken the
    // record by then, so the answer is true without one.
    if (!WindowsPort::Get().HasWindow(window_id::kDebugConsole)) return true;
    std::u16string text = platform::WideFormatString(u"Block : %d\n", block._block_id);
    for (const KQ_MineData& mine : block.GetMineDataList()) {
        // A mine whose template is not registered is still listed, as "unknown" with its template
        // id.
        const ItemTemplate* item = FindTemplate(mine._templateID);
        const std::u16string name = item ? item->displayName.str() : u"unknown";
        const std::u16string time = FormatCalendarTime(mine._last_succeed_time);
        text += platform::WideFormatString(u"Item:%s(%u) x%u Time:%s\n", name.c_str(), mine._templateID,
                                           mine._quantity, time.c_str());
    }
    WindowsPort::Get().AppendDebugConsoleText(text);
    return true;
}

bool OnGameInfoClientPacket() {
    serialbuffer bytes;
    if (!Session().NotifyClientPacket(bytes)) return false;
    KQC_ClientPacket packet;
    // An unreadable packet or another message kind still answers true, since the session did take
    // the message; only the action is left unapplied.
    if (!ReadPacket(bytes, packet) || packet.ClientMsgId != kActionMessage) return true;
    KQC_ActionPacket action;
    if (ReadPacket(bytes, action)) ApplyActionPacket(action);
    return true;
}

bool OnGameInfoReserveAnotherGameFE() {
    ClientSession& session = Session();
    KQ_ReserveGameFEResult reserved;
    if (!session.NotifyReserveAnotherGameFE(reserved)) {
        ShowSysErrMsgBox(126);
        return false;
    }
    if (reserved.Code == kSuccess) {
        // Address, port and cluster are stored before the transporter request is created, so the
        // destination is already set in the session when that request begins.
        session.reservedServerAddress = reserved.DstMachineIP;
        session.reservedServerPort = reserved.DstMachinePort;
        session.reservedServerCluster = reserved.DstClusterID;
        const std::int32_t paySource = WindowsPort::Get().TakeShuttlePaySource();
        CreateGetOnTransporterTo(ShuttleTemplateFor(session.PlayerRecord().nationality), paySource);
        session.GetResultWaiter()->Wait(1, nullptr);
    } else {
        // Codes 5 and 53 show the suspended-shuttle box; another refusal, such as 9, brings system
        // box 127.
        if (reserved.Code == 5 || reserved.Code == 53)
            MessageBoxPort::Get().ShowMsgShuttleSuspended();
        else
            ShowSysErrMsgBox(127);
        // Any refusal ends the shuttle's travel UI: the windows wait with their controls disabled otherwise.
        WindowsPort::Get().HideWindow(window_id::kReentry);
        WindowsPort::Get().HideWindow(window_id::kLaunch);
    }
    return true;
}

bool OnGameInfoUserStatusOnAcccountDB() {
    LS_SysTicketPacket status;
    const bool taken = Session().NotifyUserStatusOnAcccountDB(status);
    // A message that was not taken counts as word 0 and so shows box 129, like every word other
    // than 7 (box 130) and 8 (box 131). A box therefore appears in all cases.
    const std::uint32_t word = taken ? status._result : 0;
    ShowSysErrMsgBox(word == 7 ? 130 : word == 8 ? 131 : 129);
    return taken;
}
