/*
 * Sends typed lines as ordinary, alliance or team chat. Each sender offers the raw line to the
 * installed sink first, then prepares it, and only then hands it to the communication server.
 * Ordinary and alliance lines carry an explicit list of recipients built from the tracked players,
 * while team lines carry none.
 */
#include "client/comms/ChatSend.h"

#include <vector>

#include "client/comms/ChatText.h"
#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "qn/task/QnTask.h"

namespace {
ChatLineSink& Sink() {
    static LongLivedSlot<ChatLineSink> sink;
    return sink.Get();
}

// True means the sink took the line and the sender must stop. The sink gets the text before
// preparation, so no command runs and no placeholder is expanded on that path.
bool ToSink(const std::u16string& text, std::int32_t kind, bool commands, bool expand, std::int32_t source) {
    // An empty std::function throws when called, hence the test; installing an empty sink brings
    // the normal senders back.
    if (!Sink()) return false;
    Sink()({text, kind, commands, expand, source});
    return true;
}

// The player ids of the tracked players that have a player object.
std::vector<std::uint32_t> TrackedPlayerIds() {
    std::vector<std::uint32_t> ids;
    for (const PlayerLink* link : GetGameState()->playerList) {
        // A link may be null, lack a control block or have no work object yet; each case is
        // skipped.
        auto* player = link && link->tcb ? static_cast<PlayerObject*>(link->tcb->pWork) : nullptr;
        if (player) ids.push_back(static_cast<std::uint32_t>(player->playerId));
    }
    return ids;
}
// The tracked players whose cached coordinate record names the own nationality; a player not cached yet
// is left out.
std::vector<std::uint32_t> OwnNationalityPlayerIds() {
    ClientSession& session = *GetClientSession();
    const std::uint16_t own = session.Nationality();
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : TrackedPlayerIds()) {
        KQ_PlayerCoordData record;
        // The cache lookup must succeed before the nationality is compared, since record holds no
        // player's data otherwise.
        if (session.PlayerCache().GetCoordData(id, record) && record.Nationality == own) ids.push_back(id);
    }
    return ids;
}
}  // namespace

void SetChatLineSink(ChatLineSink sink) { Sink() = std::move(sink); }

void SendChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    if (ToSink(text, 0, commands, expand, source)) return;
    std::u16string line;
    // A false result ends the send here, before any recipients are gathered.
    if (!PrepareChatText(text.c_str(), commands, expand, line, source)) return;
    GetCommsServerConnection().SendChat(line, TrackedPlayerIds());
}

void SendAllianceChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    // The kinds given to the sink (0, 3 and 4) are separate from the kinds sent to the server.
    if (ToSink(text, 3, commands, expand, source)) return;
    std::u16string line;
    if (!PrepareChatText(text.c_str(), commands, expand, line, source)) return;
    GetCommsServerConnection().SendAllianceChat(line, OwnNationalityPlayerIds());
}

void SendTeamChatMessage(const std::u16string& text, bool commands, bool expand, std::int32_t source) {
    // The sink comes before the team check, so it also sees lines written outside a team.
    if (ToSink(text, 4, commands, expand, source)) return;
    // Outside a team the line is not even prepared (a slash command in it does not run).
    if (GetCommsServerConnection().ownTeamId == CommsServerConnection::kNone) return;
    std::u16string line;
    if (!PrepareChatText(text.c_str(), commands, expand, line, source)) return;
    GetCommsServerConnection().SendTeamChat(line);
}
