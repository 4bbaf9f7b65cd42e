/*
 * Keeps the slash words in one X-macro list, so that code needing something for each word can
 * expand the list instead of repeating it. Here it is expanded once, into a named constant per
 * word. The placeholder word stands outside the list, so an expansion of the list does not include
 * it.
 */
#pragma once

// The words of the command registry, shared by the registry, the picking code and the windows.
#define KQ_COMMAND_WORDS(X)            \
    X(kHangar, u"/hangar")             \
    X(kRefine, u"/refine")             \
    X(kProduct, u"/product")           \
    X(kDevelop, u"/develop")           \
    X(kSell, u"/sell")                 \
    X(kBuy, u"/buy")                   \
    X(kBank, u"/bank")                 \
    X(kParty, u"/party")               \
    X(kAlliance, u"/alliance")         \
    X(kGetOff, u"/getoff")             \
    X(kTrade, u"/trade")               \
    X(kGesture, u"/gesture")           \
    X(kOrganize, u"/organize")         \
    X(kDisband, u"/disband")           \
    X(kCharacter, u"/character")       \
    X(kMachine, u"/machine")           \
    X(kBackpack, u"/backpack")         \
    X(kContainer, u"/container")       \
    X(kMap, u"/map")                   \
    X(kRadar, u"/radar")               \
    X(kSkill, u"/skill")               \
    X(kJournal, u"/journal")           \
    X(kCommunity, u"/community")       \
    X(kTeam, u"/team")                 \
    X(kLogout, u"/logout")             \
    X(kWeapon, u"/weapon")             \
    X(kOption, u"/option")             \
    X(kHelp, u"/help")                 \
    X(kLaunch, u"/launch")             \
    X(kReentry, u"/reentry")           \
    X(kAuto, u"/auto")                 \
    X(kTransport, u"/transport")       \
    X(kMark, u"/mark")                 \
    X(kTaxi, u"/taxi")                 \
    X(kReload, u"/reload")             \
    X(kShield, u"/shield")             \
    X(kChangeWeapon, u"/changeweapon") \
    X(kRide, u"/ride")                 \
    X(kRepair, u"/repair")             \
    X(kRelease, u"/release")           \
    X(kOwner, u"/owner")               \
    X(kSashiosae, u"/sashiosae")       \
    X(kTransfer, u"/transfer")         \
    X(kScan, u"/scan")                 \
    X(kLoot, u"/loot")                 \
    X(kTalk, u"/talk")                 \
    X(kMine, u"/mine")                 \
    X(kUnstick, u"/unstick")           \
    X(kFps, u"/fps")

namespace command_word {
// Turns one list entry into one constant: X(kHangar, u"/hangar") becomes command_word::kHangar,
// pointing at u"/hangar". A new entry therefore gets its constant without further work, and its
// name must be unique in the namespace.
#define KQ_COMMAND_WORD_CONSTANT(name, text) inline constexpr const char16_t* name = text;
KQ_COMMAND_WORDS(KQ_COMMAND_WORD_CONSTANT)
#undef KQ_COMMAND_WORD_CONSTANT
inline constexpr const char16_t* kCoord = u"<coord>";
}  // namespace command_word

// The characters the chat code splits and expands with.
inline constexpr char16_t kCommandSeparator = u' ';
// The opener and closer have to match the first and last characters of kCoord, because the
// registry looks a placeholder up with both still attached. A change to one side alone would leave
// "<coord>" unexpanded.
inline constexpr char16_t kPlaceholderOpener = u'<';
inline constexpr char16_t kPlaceholderCloser = u'>';
