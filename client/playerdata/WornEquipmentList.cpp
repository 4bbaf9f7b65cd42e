/*
 * Holds current and pending packs for each position, so that a change is simply a difference
 * between the two lists. Both always have nine entries, which lets the accessors test against the
 * constant alone.
 */
#include "client/playerdata/WornEquipmentList.h"

WornEquipmentList::WornEquipmentList() : current_(kPositionCount), pending_(kPositionCount) {}

void WornEquipmentList::Assign(const std::vector<KQ_ItemIDPack>& contents) {
    current_ = contents;
    current_.resize(kPositionCount);
    pending_ = current_;
}

KQ_ItemIDPack WornEquipmentList::GetCurrent(std::size_t position) const {
    return position < kPositionCount ? current_[position] : KQ_ItemIDPack();
}

KQ_ItemIDPack WornEquipmentList::GetPending(std::size_t position) const {
    return position < kPositionCount ? pending_[position] : KQ_ItemIDPack();
}

void WornEquipmentList::SetPending(std::size_t position, const KQ_ItemIDPack& pack) {
    if (position < kPositionCount) pending_[position] = pack;
}

// Makes the pending position empty instead of restoring the current pack, so GetChange reports an
// empty pack where something is worn.
void WornEquipmentList::ResetPending(std::size_t position) { SetPending(position, KQ_ItemIDPack()); }

bool WornEquipmentList::GetChange(std::size_t position, KQ_ItemIDPack& pack) const {
    if (position >= kPositionCount || pending_[position] == current_[position]) return false;
    pack = pending_[position];
    return true;
}
