/*
 * Keeps one row per player id and remembers the selected player by id, not by position. Add,
 * Update and SetStatus go through Find, so an id that is not listed changes nothing in the last
 * two. A status change can also be announced through a callback that the caller passes in.
 */
#include "client/sheetwindows/TeamMemberList.h"

#include <algorithm>

#include "client/core/SupportTexts.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kStatusChanged = 492;

}  // namespace

void TeamMemberList::Clear() {
    rows_.clear();
    selected_ = kNoRow;
}

TeamMemberRow* TeamMemberList::Find(std::uint32_t playerId) {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const TeamMemberRow& listed) { return listed.playerId == playerId; });
    // The pointer goes into the vector and holds until rows are added or cleared.
    return row == rows_.end() ? nullptr : &*row;
}

void TeamMemberList::Add(const TeamMemberRow& row) {
    if (!Find(row.playerId)) rows_.push_back(row);
}

void TeamMemberList::Update(std::uint32_t playerId, const std::u16string& name, std::uint8_t sex,
                            std::uint8_t rank) {
    if (TeamMemberRow* row = Find(playerId)) {
        row->name = name;
        row->sex = sex;
        row->rank = rank;
    }
}

void TeamMemberList::SetStatus(std::uint32_t playerId, std::int32_t status, bool announce,
                               const Announce& post) {
    TeamMemberRow* row = Find(playerId);
    if (!row) return;
    // Compared before the new status overwrites the old one. The row takes the status even when
    // nothing is posted.
    const bool changed = row->status != status;
    row->status = status;
    if (announce && changed && post)
        post(platform::WideFormatString(ResourceText(kStatusChanged).c_str(), row->name.c_str(),
                                        StatusText(status).c_str()));
}

// An unknown id falls back to the first row, and an empty list gives kNoRow.
void TeamMemberList::Select(std::uint32_t playerId) {
    if (Find(playerId))
        selected_ = playerId;
    else
        selected_ = rows_.empty() ? kNoRow : rows_.front().playerId;
}

std::u16string TeamMemberList::StatusText(std::int32_t status) {
    return platform::WideFormatString(u"%d", status);
}
