/*
 * Fills the player macros in NPC texts. GetBackNpcMessageText fetches a raw message, the shorter
 * ExpandNpcTalkText adds the session's player, and the longer one splits, expands and joins the
 * pieces. The player's values are copied into an NpcTalkPlayer first, so the expansion itself
 * needs neither session nor manager.
 */
#include "client/npc/NpcTalkText.h"

#include <array>
#include <cstdio>
#include <list>
#include <string_view>

#include "client/core/SessionPort.h"
#include "client/core/TextSplit.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcService.h"
#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

constexpr std::array<std::u16string_view, 9> kRankWords = {u"二等兵", u"一等兵", u"上等兵", u"伍長", u"軍曹",
                                                           u"曹長",   u"少尉",   u"中尉",   u"大尉"};
constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 2;
// Minute 0 of the game clock is nine in the morning.
constexpr std::uint32_t kClockStartMinutes = 9 * 60;

// The last word serves every sex value except kMale, 0 included.
struct SexWords {
    std::u16string_view macro;
    std::u16string_view male;
    std::u16string_view other;
};
constexpr std::array<SexWords, 4> kSexMacros = {{{u"%sex1", u"お兄さん", u"お姉さん"},
                                                 {u"%sex2", u"兄ちゃん", u"姉ちゃん"},
                                                 {u"%sex3", u"お坊ちゃん", u"お嬢さん"},
                                                 {u"%sex4", u"おにいちゃん", u"おねえちゃん"}}};

std::u16string TimeOfDay(std::uint32_t minutes) {
    // Hours are cut to one day before the start is added, so a large count cannot overflow. 930
    // minutes give 30 + 900 + 540 = 1470, which prints as 00:30.
    const std::uint32_t local = minutes % 60 + minutes / 60 % 24 * 60 + kClockStartMinutes;
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", local / 60 % 24, local % 60);
    return std::u16string(text, text + 5);
}

// An unset sex has no honorific, so "%name1" then gives the bare name.
std::u16string_view Honorific(std::uint8_t sex) {
    if (sex == kMale) return u"君";
    if (sex == kFemale) return u"さん";
    return {};
}

// A rank outside the table, such as the default -1, gives no word, and "%name3" is the name alone.
std::u16string_view RankWord(std::int32_t rank) {
    return rank >= 0 && std::size_t(rank) < kRankWords.size() ? kRankWords[std::size_t(rank)]
                                                              : std::u16string_view();
}

}  // namespace

NpcTalkPlayer MakeNpcTalkPlayer(const KQC_PlayerUtility* player) {
    if (!player) return {};
    return {player->PlayerRecord().sex, player->PlayerRecord().name, player->Rank().Rank(),
            player->Clock().minutes};
}

// A piece is replaced at most once, so a player name that looks like a macro is shown as it is.
void ExpandNpcTalkMacros(std::u16string& piece, const NpcTalkPlayer& player) {
    if (piece == u"%time") {
        piece = TimeOfDay(player.minutes);
    } else if (piece == u"%name") {
        piece = player.name;
    } else if (piece == u"%name1") {
        piece = player.name + std::u16string(Honorific(player.sex));
    } else if (piece == u"%name3") {
        piece = player.name + std::u16string(RankWord(player.rank));
    } else {
        for (const SexWords& words : kSexMacros) {
            if (piece == words.macro) {
                piece = player.sex == kMale ? words.male : words.other;
                return;
            }
        }
    }
}

// The output is cleared before the raw text is read, so the two must not be the same string. For a
// male player Ken, "Hi |%name1|!" becomes "Hi Ken君!".
void ExpandNpcTalkText(const std::u16string& raw, const NpcTalkPlayer& player, std::u16string& out) {
    out.clear();
    std::list<std::u16string> pieces;
    SplitText(raw, pieces, u'|');
    for (std::u16string& piece : pieces) {
        ExpandNpcTalkMacros(piece, player);
        out += piece;
    }
}

bool ExpandNpcTalkText(const std::u16string& raw, std::u16string& out) {
    out.clear();
    if (!GetBackNpcManager()) return false;
    ExpandNpcTalkText(raw, MakeNpcTalkPlayer(SessionPort::Get().OwnPlayerData()), out);
    return true;
}

bool GetBackNpcMessageText(std::uint32_t npcId, std::uint16_t hour, std::int32_t kind, std::u16string& out) {
    out.clear();
    const BackNpcManager* manager = GetBackNpcManager();
    std::u16string raw;
    if (!manager || !manager->GetNpcMessage(manager->GetCurrentGroup(), std::int32_t(npcId), hour, kind, raw))
        return false;
    // The result needs no check, as the manager was already found above.
    ExpandNpcTalkText(raw, out);
    return true;
}
