// "/talk": the selected background NPC speaks to the own player, in the message log and the talk window.
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/itemwindows/MessageLogWindow.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/NpcTalkText.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/protocol/PlayerRecords.h"

namespace {
constexpr std::int32_t kGreeting = 0;
}  // namespace

std::int32_t TalkCommand::Execute(const CommandTokens&) {
    KQ_ItemIDPack pack;
    if (!TargetSelection::GetInstance().GetBackgroundNpc(pack)) return 1;
    // The NPC's key travels in the pack's template field.
    const std::uint32_t npcId = pack._templateID;
    BackNpcData npc;
    if (!LookupBackNpcRecord(npcId, npc)) return 1;
    std::u16string text;
    if (IsOpposingNationality(OwnPlayerData().PlayerRecord().nationality, npc.nationality))
        ExpandNpcTalkText(npc.differenceNationMessage, text);
    else
        GetBackNpcMessageText(npcId, GetLocalHour(), kGreeting, text);
    if (!TalkToBackNpc(npcId)) return 1;
    PostLogMessage(u"[" + npc.name + u"] " + text);
    if (auto* talk = GameWindowRegistry::GetInstance().Find<TalkWindow>(TalkWindow::kId)) {
        talk->ReloadMessages();
        CreateShowWindowTcb(TalkWindow::kId, 1, 1, 0);
    }
    return 1;
}
