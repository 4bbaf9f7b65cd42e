#pragma once
// The local and alliance lines of nearby players, drawn over the speaker's head: each line its own
// "DrawLocalChatMessage" TCB on the task that handles it, rising 10 pixels a second and fading until its
// display time ("UtteranceDisplayTime") ends. The line also goes to the journal with the speaker's name.
#include <cstdint>
#include <string>

class GameState;
class PlayerObject;
struct tagQN_TASK;

// Squared distances: a balloon is made for a speaker within 2,500 units and drawn within 1,000.
inline constexpr float kBalloonMakeRange = 6250000.0f;
inline constexpr float kBalloonDrawRange = 1000000.0f;

// Nothing at all happens for a speaker the game state does not know or one out of range.
void CreateLocalBalloon(tagQN_TASK* task, std::uint32_t speakerId, const std::u16string& text);
void CreateAllianceBalloon(tagQN_TASK* task, std::uint32_t speakerId, const std::u16string& text);

// The speaker has a head point whose squared distance from the own player is at most the limit.
bool IsSpeakerInRange(const PlayerObject& speaker, float limit);
// The speaker's head point on screen, inside the screen and within 1,000 units of the own player.
bool GetBalloonScreenPos(const GameState* state, const PlayerObject* own, const PlayerObject* speaker,
                         float& x, float& y);

// The balloon TCB's routine, once a frame.
void DrawLocalChatMessage();
