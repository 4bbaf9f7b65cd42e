/*
 * Takes the message about changes to the own character and works through it in a fixed order:
 * status values, then skills, then rank. The first two refresh their sheet and post a journal line
 * for each named, nonzero change through PostChange. A rank change also updates the own player
 * object and is sent to the communication server before its line is posted. Changes arrive as
 * signed amounts: the sign picks the text, and the status and skill lines show the amount without
 * it.
 */
#include "client/session/StatusChangeHandler.h"

#include <cstdlib>
#include <string>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/SheetNames.h"
#include "platform/text/WideFormat.h"

namespace {

// Skill changes are counted in tenths: a change of -5 picks the lowered text and shows 0.5.
constexpr double kSkillUnit = 0.1;

// The journal texts and kinds of one kind of change, raised and lowered.
struct ChangeLines {
    std::int32_t raisedText;
    std::int32_t loweredText;
    std::uint32_t raisedKind;
    std::uint32_t loweredKind;
};

constexpr ChangeLines kStatusLines{316, 317, journal_kind::kStatusRaised, journal_kind::kStatusLowered};
constexpr ChangeLines kSkillLines{318, 319, journal_kind::kSkillRaised, journal_kind::kSkillLowered};

// Posts the line of a change; a change of 0 or a value without a name writes nothing.
template <class Amount>
void PostChange(const ChangeLines& lines, std::int32_t change, const char16_t* name, Amount amount) {
    if (change == 0 || !name) return;
    const bool raised = change > 0;
    const std::u16string format = ResourceText(raised ? lines.raisedText : lines.loweredText);
    WindowsPort::Get().PostJournalMessage(platform::WideFormatString(format.c_str(), name, amount),
                                          raised ? lines.raisedKind : lines.loweredKind);
}

// Negates in unsigned arithmetic, because a plain minus would overflow on -2147483648; that one
// value comes back unchanged, and -5 gives 5.
std::int32_t Magnitude(std::int32_t change) {
    return change < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(change)) : change;
}

void ApplyRankChange(std::int32_t change) {
    PlayerObject* own = GetGameState()->GetOwnPlayer();
    if (change == 0 || !own) return;
    ClientSession& session = *GetClientSession();
    // The message holds a difference, so the new rank is the stored one plus the change: 7 and -2
    // give 5.
    const std::int32_t rank =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(own->rank) + static_cast<std::uint32_t>(change));
    // The name lookup and the server get the low eight bits of the rank, while the player object
    // keeps the full value.
    const auto rankByte = static_cast<std::uint8_t>(rank);
    const RankNameInfo* entry = session.Registry().GetRankName(rankByte);
    const std::u16string rankName = entry ? entry->name.str() : u"Unknown";
    own->rank = rank;
    GetCommsServerConnection().SendTeamPlayerInfo(session.PlayerRecord().sex, rankByte);
    const bool promoted = change > 0;
    WindowsPort::Get().PostJournalMessage(
        platform::WideFormatString(ResourceText(promoted ? 320 : 321).c_str(), rankName.c_str()),
        promoted ? journal_kind::kPromotion : journal_kind::kDemotion);
    WindowsPort::Get().RefreshWindow(window_id::kCharacter);
}

}  // namespace

bool OnGameInfoChangeStatus() {
    KQ_StatusUpdateNotify notify;
    if (!GetClientSession()->NotifyChangeStatus(notify)) return false;
    if (!notify.UpdateStatusList.empty()) {
        WindowsPort::Get().RefreshWhenShown(window_id::kCharacter);
        for (const KQ_UpdateStatus& status : notify.UpdateStatusList) {
            PostChange(kStatusLines, status.Increase, GetStatName(status.StatusIndex),
                       Magnitude(status.Increase));
        }
    }
    if (!notify.UpdateSkillList.empty()) {
        WindowsPort::Get().RefreshWindow(window_id::kSkill);
        for (const KQ_UpdateSkill& skill : notify.UpdateSkillList) {
            PostChange(kSkillLines, skill.Increase, GetSkillName(skill.SkillType, skill.SkillIndex),
                       std::abs(static_cast<double>(skill.Increase)) * kSkillUnit);
        }
    }
    ApplyRankChange(notify.GetIncreaseRank());
    return true;
}
