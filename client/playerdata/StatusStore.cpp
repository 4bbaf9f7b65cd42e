/*
 * Holds one list of status values with management flags: server records fill it, notifications
 * raise single values by index, and differing flags are gathered into a request.
 */
#include "client/playerdata/StatusStore.h"

void StatusStore::SetFromStatus(const KQ_Status& status) {
    statuses.SetFrom(status, &KQ_Status::CopyStatusValues, &KQ_Status::GetManagement);
}

bool StatusStore::AddValue(std::uint8_t index, std::int32_t increase) {
    return statuses.AddValue(index, increase);
}

void StatusStore::ApplyUpdates(const KQ_StatusUpdateNotify& notify) {
    const std::vector<KQ_UpdateStatus>& updates = notify.GetUpdateStatusList();
    for (const KQ_UpdateStatus& update : updates) AddValue(update.StatusIndex, update.Increase);
}

void StatusStore::CollectManagementChanges(KQ_ChangeStatusManagement& request) const {
    // The list picks out the changed flags; index and flag are narrowed to the request's byte
    // fields.
    statuses.ForEachChangedFlag([&](std::size_t index, std::int32_t flag) {
        request.AddEntry(static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(flag));
    });
}
