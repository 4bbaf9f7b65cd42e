/*
 * Keeps lines tagged with kind bits in order of arrival, thins a crowded kind from its oldest end,
 * and joins the newest matching lines into one text.
 */
#include "client/gamewindow/MessageLog.h"

#include "client/core/LongLived.h"

#include <algorithm>
#include <vector>

void MessageLog::AddLine(const std::u16string& text, std::uint32_t kind) {
    const auto sameKind = [kind](const Entry& entry) { return (entry.kind & kind) != 0; };
    // Only entries sharing a bit with the new line count and are dropped, so a busy kind leaves
    // unrelated lines alone.
    if (static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), sameKind)) >=
        kLinesPerKind) {
        std::size_t removed = 0;
        for (auto it = entries_.begin(); it != entries_.end() && removed < kLinesDroppedAtOnce;) {
            if (sameKind(*it)) {
                it = entries_.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
    }
    entries_.push_back({kind, text});
}

std::u16string MessageLog::CollectLines(std::uint32_t kindMask, std::size_t maximum,
                                        char16_t separator) const {
    std::vector<const std::u16string*> taken;
    for (auto it = entries_.rbegin(); it != entries_.rend() && taken.size() < maximum; ++it) {
        if ((it->kind & kindMask) != 0) taken.push_back(&it->text);
    }
    std::u16string text;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        text += **it;
        text += separator;
    }
    return text;
}

void MessageLog::TrimKind(std::uint32_t kindMask) {
    entries_.remove_if([kindMask](const Entry& entry) { return (entry.kind & kindMask) != 0; });
}

MessageLog& GetMessageLog() {
    static LongLivedSlot<MessageLog> log;
    return log.Get();
}
