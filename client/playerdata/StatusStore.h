#pragma once

#include <cstdint>

#include "client/playerdata/ManagedValueList.h"
#include "client/protocol/PlayerRecords.h"

// The own player's status values and their management flags.
class StatusStore {
  public:
    static constexpr std::size_t kStatusCount = 3;

    StatusStore() = default;
    virtual ~StatusStore() = default;

    void SetFromStatus(const KQ_Status& status);
    bool AddValue(std::uint8_t index, std::int32_t increase);
    void ApplyUpdates(const KQ_StatusUpdateNotify& notify);
    // Appends (index, flag) for every flag the player set differently from the server's.
    void CollectManagementChanges(KQ_ChangeStatusManagement& request) const;

    ManagedValueList<std::int32_t> statuses{kStatusCount};
};
