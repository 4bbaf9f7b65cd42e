#pragma once
// The town facilities the facility commands check: rows of a town's facility list, and the own player
// record with the nation and crime flag the checks read.
#include <cstdint>
#include <utility>
#include <vector>

#include "client/masterdata/records/FacilityTemplates.h"
#include "client/session/ClientSession.h"

namespace testsupport {

// An entry of the town's facility list: the facility of the type and id, open to nation n where flag n
// is not 0.
inline TownFacilityInfoTemplate TownFacilityRow(std::uint32_t townId, std::uint32_t type, std::uint32_t id,
                                                std::vector<std::uint8_t> nationFlags) {
    TownFacilityInfoTemplate row;
    row.townId = townId;
    row.facilityType = type;
    row.facilityId = id;
    row.nationFlags = CompactList<std::uint8_t>(std::move(nationFlags));
    return row;
}

// The session's player of the nation, a criminal or not (option word 4).
inline void SetOwnNationAndCrime(std::uint16_t nation, bool criminal) {
    KQ_Player player = GetClientSession()->PlayerRecord();
    player.nationality = nation;
    player.OptionInfo.assign(6, 0);
    player.OptionInfo[4] = criminal ? 1 : 0;
    GetClientSession()->SetPlayerRecord(player);
}

}  // namespace testsupport
