/*
 * Builds the one-line description of a player for debug output by appending to the caller's text,
 * so anything already in it stays. The type, name, ids and distance come straight from the player
 * object and its list link.
 */
#include "client/player/PlayerDebugLabel.h"

#include <cmath>
#include <iterator>

#include "client/player/PlayerObject.h"
#include "platform/text/WideFormat.h"

namespace {

const char16_t* UserTypeLabel(std::int32_t type) {
    static constexpr const char16_t* kLabels[] = {
        nullptr,       u"Tester",    u"Staff", u"SeniorGM", u"GM",     u"SubGM",   u"AutoSS",
        u"Anime",      u"Counselor", u"Test",  u"",         u"Halvet", u"Corvane", u"?",
        u"TestCenter", u"NPC",       u"VIP",   nullptr,     u"Boss"};
    // Null tells the caller to print the number instead. That covers types outside the table and
    // its null entries, so type 17 gives "unknown(17)".
    if (type < 0 || type >= static_cast<std::int32_t>(std::size(kLabels))) return nullptr;
    return kLabels[type];
}

const char16_t* NationalityLetter(std::uint32_t code) {
    switch (code) {
        case 1:
            return u"t";
        case 2:
            return u"v";
        default:
            return u"?";
    }
}

}  // namespace

std::int32_t BuildPlayerDebugLabel(std::u16string& text, const PlayerObject& player) {
    if (const char16_t* label = UserTypeLabel(player.playerClass)) {
        text += label;
    } else {
        text += platform::WideFormatString(u"unknown(%d)", player.playerClass);
    }
    text += u"<" + player.name + u"(" + NationalityLetter(player.NationalityCode()) + u")>";
    text += platform::WideFormatString(u"[uid:%06d][pid:%06d]", player.userId, player.playerId);
    // The link holds a squared distance: 6.25 prints as "(  2.50m)". A player without a link shows
    // 0.
    const double distance = player.tcbLink ? std::sqrt(double{player.tcbLink->distanceSq}) : 0.0;
    text += platform::WideFormatString(u"(%6.2fm)", distance);
    return 1;
}
