/*
 * Turns a player id into the content and colours of a nameplate. The id is compared with the
 * session's own record to pick one of two sources, and both deliver the same set of facts, so all
 * later steps are common to own and other players. From the facts come a vehicle name, an icon
 * number, a team name and a colour pair, which go to the panel through SetContent and SetColours.
 */
#include <string>

#include "client/hud/PlayerDetailPanel.h"
#include "client/hud/TeamNames.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SimpleItemInfo.h"
#include "client/session/ClientSession.h"

namespace {

// Team ids up to this one are the server's own and have no name to ask for.
constexpr uint32_t kLastReservedTeamId = 60000;
constexpr uint32_t kNoTeam = 0xFFFFFFFF;

// What a nameplate shows of a player, gathered from the session or the player cache.
struct PanelFacts {
    int32_t vehicleTemplateId = -1;
    int32_t nationality = 0;
    std::u16string name;
    int32_t rank = 0;
    int32_t accountType = 0;
    bool crimeMark = false;
    uint32_t teamId = kNoTeam;
};

PanelFacts OwnFacts(ClientSession& session) {
    PanelFacts facts;
    SimpleItemInfo vehicle;
    // With no worn vehicle the id keeps its default of -1, and the panel gets an empty vehicle
    // name.
    if (session.GetWornVehicle(vehicle)) facts.vehicleTemplateId = vehicle._item_template_id;
    facts.nationality = session.PlayerRecord().nationality;
    facts.name = session.PlayerRecord().name;
    facts.rank = session.Rank().Rank();
    facts.accountType = session.AccountStatus();
    facts.crimeMark = session.StatusValueList().IsValue4Positive();
    facts.teamId = session.teamId;
    return facts;
}

PanelFacts OtherFacts(ClientSession& session, uint32_t playerId) {
    PanelFacts facts;
    KQ_PlayerCoordData coord;
    session.PlayerCache().GetCoordData(playerId, coord);
    CachedSimplePlayerInfo info;
    session.PlayerCache().GetSimplePlayerInfo(playerId, info);
    facts.vehicleTemplateId = static_cast<int32_t>(coord._vehicleTmpID);
    facts.nationality = coord.Nationality;
    facts.rank = coord.Rank;
    facts.accountType = coord.KindOfPlayer;
    facts.teamId = coord.TeamID;
    facts.name = info.info.Name;
    facts.crimeMark = session.IsPlayerStateBit0(playerId);
    return facts;
}

std::u16string TeamNameOf(uint32_t teamId) {
    TeamNames& names = TeamNames::GetInstance();
    if (const std::u16string* known = names.Lookup(teamId)) return *known;
    // The unset id 0xFFFFFFFF is also above the reserved range, so it needs its own test. 60000 is
    // not asked for, 60001 is. The caller gets an empty name for now and finds the real one in a
    // later fill, once Lookup knows it.
    if (teamId != kNoTeam && teamId > kLastReservedTeamId) {
        names.ClearEntry(teamId);
        names.RequestTeamName(teamId);
    }
    return {};
}

struct PanelColours {
    uint32_t frame, name;
};

PanelColours ColoursOf(const PanelFacts& facts) {
    // The crime mark is tested first, so it overrides the colours of every account type.
    if (facts.crimeMark) return {0xff606d80, 0xffffe000};
    switch (facts.accountType) {
        case 3:
        case 4:
        case 5:
            return {0xffff8060, 0xff000000};
        case 7:
            return {0xffd0d0c0, 0xff000000};
        case 9:
            return {0xffc070ff, 0xff000000};
        default:
            return {0xff80ff00, 0xff000000};
    }
}

}  // namespace

void FillPlayerDetailPanel(PlayerDetailPanel& panel, int32_t playerId) {
    ClientSession& session = *GetClientSession();
    const bool own = static_cast<uint32_t>(playerId) == session.PlayerRecord().playerID;
    const PanelFacts facts = own ? OwnFacts(session) : OtherFacts(session, static_cast<uint32_t>(playerId));
    std::u16string vehicleName;
    if (facts.vehicleTemplateId != -1 && facts.vehicleTemplateId != 0)
        GetItemTemplateNameText(static_cast<uint32_t>(facts.vehicleTemplateId), vehicleName);
    // The numbers cross over: nationality 1 takes icon 2, nationality 2 takes icon 1, and any
    // other value takes icon 0.
    const int32_t icon = facts.nationality == 1 ? 2 : facts.nationality == 2 ? 1 : 0;
    const std::u16string teamName = TeamNameOf(facts.teamId);
    // The strings behind these pointers are locals; that works because SetContent copies the text
    // into the panel's own strings.
    panel.SetContent(icon, facts.rank, facts.name.c_str(), vehicleName.c_str(), teamName.c_str());
    const PanelColours colours = ColoursOf(facts);
    panel.SetColours(colours.frame, colours.name);
}
