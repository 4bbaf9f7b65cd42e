/*
 * Runs two console commands for developer accounts: one prints a game option's current value, the
 * other plays a HUD message on demand. Both take the same path: the account check, then the usage
 * text when no word follows, else IndexOf turns the first word into a number that a switch looks
 * up. Output is appended to the caller's string; nothing here changes an option or keeps state
 * between calls.
 */
#include "client/sheetwindows/DebugConsoleCommands.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "client/core/HudPort.h"
#include "client/core/OptionSettings.h"
#include "client/sheetwindows/DeveloperAccess.h"
#include "platform/text/WideFormat.h"

namespace {

// The first word as a decimal number; none when it is not one.
std::optional<std::int32_t> IndexOf(const std::u16string& word) {
    // from_chars works on char here, so the word is narrowed first and anything beyond ASCII is
    // refused. The whole word must be used up: "7" gives 7 and "-1" gives -1, while "7a", "+7", an
    // empty word and a number too large for 32 bits give none.
    std::string narrow;
    for (char16_t unit : word) {
        if (unit > 0x7F) return std::nullopt;
        narrow += static_cast<char>(unit);
    }
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), index);
    if (error != std::errc() || end != narrow.data() + narrow.size()) return std::nullopt;
    return index;
}

// These lines are the help for the cases in OptionText and must be kept in step with them by hand:
// a new option needs a line here, a larger array size and a case there.
constexpr std::array<std::u16string_view, 12> kGestureIndexes = {
    u"index 0 : Town Quality\n",
    u"index 1 : Item Quality\n",
    u"index 2 : Item Draw Distance\n",
    u"index 3 : BGM Volume\n",
    u"index 4 : SE Volume\n",
    u"index 5 : Enable Party Chat\n",
    u"index 6 : CityTitleAnimation\n",
    u"index 7 : Fullscreen\n",
    u"index 8 : FullscreenResolution\n",
    u"index 9 : 3DSoundPositionReverse\n",
    u"index 10 : Machine Quality\n",
    u"index 11 : Utterance Display Time\n",
};

// Printed help only: the numbers must agree with the cases of PlayAnimation.
constexpr std::array<std::u16string_view, 8> kAnimIndexes = {
    u" 0 : Reloading\n",      u" 1 : Reloaded\n", u" 2 : Weapon Changing\n", u" 3 : Weapon Changed\n",
    u" 4 : ReceiveMessage\n", u" 5 : Locked\n",   u" 6 : Attack Friend\n",   u" 7 : Chain Explosion\n",
};

// Any value but 0 counts as on, so 1 and 2 both give "3DSoundPosition:Reverse".
std::u16string Flag(const char16_t* name, std::int32_t value, const char16_t* on, const char16_t* off) {
    return std::u16string(name) + (value != 0 ? on : off);
}

// The option's value as the command shows it; empty for an index without an option.
std::u16string OptionText(const OptionSettings& o, std::int32_t index) {
    const auto real = [](const char16_t* format, float value) {
        return platform::WideFormatString(format, static_cast<double>(value));
    };
    switch (index) {
        case 0:
            return real(u"TownQuality:%f", o.townQuality.value);
        case 1:
            // unkeyedRange1 and unkeyedRange2 hold what the command shows as item quality and item
            // draw distance.
            return real(u"ItemQuality:%f", o.unkeyedRange1.value);
        case 2:
            return real(u"ItemDrawDistance:%f", o.unkeyedRange2.value);
        case 3:
            return real(u"BGMVolume:%f", o.bgmVolume.value);
        case 4:
            return real(u"SEVolume:%f", o.soundEffectVolume.value);
        case 5:
            return Flag(u"PartyChat:", o.enablePartyChat, u"TURE", u"FALSE");
        case 6:
            return Flag(u"CityTitleAnimation:", o.cityTitleAnimation, u"TURE", u"FALSE");
        case 7:
            return Flag(u"FullScreen:", o.fullScreen, u"TURE", u"FALSE");
        case 8:
            return platform::WideFormatString(u"FullscreenResolution:%d", o.fullScreenResolution);
        case 9:
            return Flag(u"3DSoundPosition:", o.soundPosition3D, u"Reverse", u"Normal");
        case 10:
            return real(u"MachineQuality:%f", o.machineQuality.value);
        case 11:
            return real(u"UtteranceDisplayTime:%f", o.utteranceDisplayTime.value);
        default:
            return {};
    }
}

constexpr std::uint32_t kPlainSequence = 0, kNoticeSequence = 4103, kLockSequence = 4101,
                        kWarningSequence = 4100;
constexpr std::uint32_t kReloading = 5121, kReloaded = 5122, kWeaponChanging = 5123, kWeaponChanged = 5124,
                        kMessageReceived = 5125, kLocked = 4611, kAttackFriend = 4609, kChainExplosion = 4613;
constexpr std::int32_t kLooping = 1, kOnce = 0;

void PlayAnimation(std::int32_t index) {
    HudPort& hud = HudPort::Get();
    // Leaves a message that is already up alone, so repeating the command does not start it again.
    const auto playUnlessShown = [&](std::uint32_t sequence, std::uint32_t message, std::int32_t flag) {
        if (!hud.IsAnimMessageShowing(message)) hud.PlayAnimMessage(sequence, message, flag);
    };
    switch (index) {
        case 0:
            playUnlessShown(kPlainSequence, kReloading, kLooping);
            break;
        case 1:
            // The reloading message is started with the looping flag, so it is stopped before its
            // follow-up plays.
            hud.StopAnimMessage(kReloading);
            hud.PlayAnimMessage(kNoticeSequence, kReloaded, kOnce);
            break;
        case 2:
            playUnlessShown(kPlainSequence, kWeaponChanging, kLooping);
            break;
        case 3:
            // Plays only as the end of a running change: 3 on its own does nothing, while 2
            // followed by 3 swaps the one message for the other. Case 1 has no such condition.
            if (!hud.IsAnimMessageShowing(kWeaponChanging)) break;
            hud.StopAnimMessage(kWeaponChanging);
            hud.PlayAnimMessage(kNoticeSequence, kWeaponChanged, kOnce);
            break;
        case 4:
            playUnlessShown(kNoticeSequence, kMessageReceived, kOnce);
            break;
        case 5:
            hud.PlayAnimMessage(kLockSequence, kLocked, kOnce);
            break;
        case 6:
            hud.PlayAnimMessage(kWarningSequence, kAttackFriend, kOnce);
            break;
        case 7:
            hud.PlayAnimMessage(kWarningSequence, kChainExplosion, kOnce);
            break;
        default:
            break;
    }
}

}  // namespace

std::int32_t RunGestureCommand(const std::vector<std::u16string>& words, std::u16string& output) {
    if (!IsDeveloperAccount()) return 0;
    if (words.empty()) {
        output += u"\nusage : gesture [index]\n";
        for (std::u16string_view line : kGestureIndexes) output += line;
        return 1;
    }
    const std::optional<std::int32_t> index = IndexOf(words.front());
    // An index without an option yields an empty text, and a word that is not a number skips the
    // lookup; both still answer 1. Words after the first are ignored.
    if (index) output += OptionText(*GetOptionSettings(), *index);
    return 1;
}

std::int32_t RunAnimCommand(const std::vector<std::u16string>& words, std::u16string& output) {
    if (!IsDeveloperAccount()) return 0;
    if (words.empty()) {
        output += u"usage : anim [index]\n";
        for (std::u16string_view line : kAnimIndexes) output += line;
        return 1;
    }
    if (const std::optional<std::int32_t> index = IndexOf(words.front())) PlayAnimation(*index);
    return 1;
}
