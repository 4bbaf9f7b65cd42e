#pragma once

#include "client/hud/CommandBase.h"
#include "client/hud/CommandWords.h"

// The slash commands but "/fps" (FpsCommand.h), one row each: the class and its word, in registration
// order. Each class runs its own Execute; the token list carries the word, then (from the chat input,
// unless the chat kind is 5) the chat kind as a decimal number, then the typed arguments.
#define KQ_SLASH_COMMANDS(X)              \
    X(HangarCommand, kHangar)             \
    X(RefineCommand, kRefine)             \
    X(ProductCommand, kProduct)           \
    X(DevelopCommand, kDevelop)           \
    X(SellCommand, kSell)                 \
    X(BuyCommand, kBuy)                   \
    X(BankCommand, kBank)                 \
    X(PartyCommand, kParty)               \
    X(AllianceCommand, kAlliance)         \
    X(GetOffCommand, kGetOff)             \
    X(TradeCommand, kTrade)               \
    X(GestureCommand, kGesture)           \
    X(OrganizeCommand, kOrganize)         \
    X(DisbandCommand, kDisband)           \
    X(CharacterCommand, kCharacter)       \
    X(MachineCommand, kMachine)           \
    X(BackpackCommand, kBackpack)         \
    X(ContainerCommand, kContainer)       \
    X(MapCommand, kMap)                   \
    X(RadarCommand, kRadar)               \
    X(SkillCommand, kSkill)               \
    X(JournalCommand, kJournal)           \
    X(CommunityCommand, kCommunity)       \
    X(TeamCommand, kTeam)                 \
    X(LogoutCommand, kLogout)             \
    X(WeaponCommand, kWeapon)             \
    X(OptionCommand, kOption)             \
    X(HelpCommand, kHelp)                 \
    X(LaunchCommand, kLaunch)             \
    X(ReentryCommand, kReentry)           \
    X(AutoCommand, kAuto)                 \
    X(TransportCommand, kTransport)       \
    X(MarkCommand, kMark)                 \
    X(TaxiCommand, kTaxi)                 \
    X(ReloadCommand, kReload)             \
    X(ShieldCommand, kShield)             \
    X(ChangeWeaponCommand, kChangeWeapon) \
    X(RideCommand, kRide)                 \
    X(RepairCommand, kRepair)             \
    X(ReleaseCommand, kRelease)           \
    X(OwnerCommand, kOwner)               \
    X(SashiosaeCommand, kSashiosae)       \
    X(TransferCommand, kTransfer)         \
    X(ScanCommand, kScan)                 \
    X(LootCommand, kLoot)                 \
    X(TalkCommand, kTalk)                 \
    X(MineCommand, kMine)                 \
    X(UnstickCommand, kUnstick)

#define KQ_DECLARE_SLASH_COMMAND(name, word)                        \
    class name final : public SlashCommand {                        \
      public:                                                       \
        name() : SlashCommand(command_word::word) {}                \
        std::int32_t Execute(const CommandTokens& tokens) override; \
    };
KQ_SLASH_COMMANDS(KQ_DECLARE_SLASH_COMMAND)
#undef KQ_DECLARE_SLASH_COMMAND

// The tokens from the first index on, each followed by one blank; empty when the index is at or past the
// end.
void JoinCommandTokens(const CommandTokens& tokens, std::size_t first, std::u16string& out);
// A token read as a decimal number, as the engine's strings read them: text that is no number reads 0.
std::uint32_t CommandNumber(const std::u16string& token);
// True while the own player is a criminal (status value 4 above 0).
bool IsOwnPlayerCriminal();
// "/trade" with a background NPC: the trade list window (272) waits for the NPC's answer, which declines
// with a box (no quest at the hour, the other nation, a message the NPC does not trade on) or starts the
// trade. 0 when no trade may start or no NPC is selected.
std::int32_t RequestNpcTrade();
