/*
 * Hands out the session's player data, or one shared empty instance without it.
 */
#include "client/playerdata/OwnPlayerData.h"

#include "client/core/SessionPort.h"

const KQC_PlayerUtility& OwnPlayerData() {
    if (const KQC_PlayerUtility* data = SessionPort::Get().OwnPlayerData()) return *data;
    static const KQC_PlayerUtility kNoPlayerData;
    return kNoPlayerData;
}
