#pragma once

#include <cstdint>
#include <string>

class KQC_PlayerUtility;

// The texts NPCs say, with the macros that address the player: "%time", "%name", "%name1" (with the
// honorific of the player's sex), "%name3" (with the rank word), "%sex1" to "%sex4". The pieces of a text
// are cut at "|", which ends a macro and is not shown; a piece is a macro only when it equals one exactly.

// What the macros read of the own player.
struct NpcTalkPlayer {
    std::uint8_t sex = 0;  // 1 male, 2 female
    std::u16string name;
    std::int32_t rank = -1;     // 0 to 8 have a rank word
    std::uint32_t minutes = 0;  // the game clock's minute count
};
// The own player's record; the empty one without player data.
NpcTalkPlayer MakeNpcTalkPlayer(const KQC_PlayerUtility* player);

// Replaces the piece by its macro's text; any other piece stays.
void ExpandNpcTalkMacros(std::u16string& piece, const NpcTalkPlayer& player);
// The pieces of the text, each expanded for the player, one after the other.
void ExpandNpcTalkText(const std::u16string& raw, const NpcTalkPlayer& player, std::u16string& out);
// The text expanded for the session's own player; false (out empty) without the NPC manager.
bool ExpandNpcTalkText(const std::u16string& raw, std::u16string& out);
// The message of the kind that the NPC of the manager's current group says at the hour, expanded.
bool GetBackNpcMessageText(std::uint32_t npcId, std::uint16_t hour, std::int32_t kind, std::u16string& out);
