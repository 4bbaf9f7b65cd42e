/*
 * Builds the servers' answers as filled records and reads the ids that requests ask for, leaving
 * serialization to the header's templates.
 */
#include "tests/peers/SessionBodies.h"

namespace testpeers {

KQ_ResultMsg Success() { return KQ_ResultMsg(0, 2); }

KQ_LoginPlayerInfo PlayerEntry(std::uint32_t playerId, const char16_t* name) {
    KQ_LoginPlayerInfo entry;
    entry._code = 2;
    entry._player.playerID = playerId;
    entry._player.name = name;
    for (std::size_t place = 0; place < entry._player.FixedContainerIDs.size(); ++place)
        entry._player.FixedContainerIDs[place] = 1000 + place;
    // The id stands in both the player and the location part, and the two must agree.
    entry._location.PlayerID = playerId;
    entry._location.ClusterID = 1;
    return entry;
}

std::uint64_t AskedPlayer(const Frame& frame) {
    KQ_IDMsg request;
    return Read(frame, request) ? request.id64 : 0;
}

KQ_GetItemResult ItemFound(const Frame& request) {
    KQ_PlayerItemIDPack asked;
    KQ_GetItemResult answer;
    // An unreadable request gets the answer as constructed, without the found code 2 or an item.
    if (!Read(request, asked)) return answer;
    answer.code = 2;
    answer._item_id = asked._item_id;
    answer._item_template_id = asked._item_template_id;
    return answer;
}

}  // namespace testpeers
