#pragma once

#include <cstdint>

// "MainSystem" on the task "Main": nine loading steps, one a frame, then the scene machine, which starts
// the scene the game state names and, once that scene has left its result, picks the next one.
namespace scene {
inline constexpr std::int32_t kTitle = 0;
inline constexpr std::int32_t kLogon = 1;
inline constexpr std::int32_t kGame = 2;
inline constexpr std::int32_t kQuit = 9999;
}  // namespace scene

void MainSystemStart();
void LoadTableTextures();
void CreateStateBlocks();
void InitTargetSprites();
void LoadBrvAnimations();
void LoadHumanData();
void LoadSoundEffectList();
void LoadBgmData();
void ApplyUiStateBlocks();
void SceneStartTcb();
void SceneWaitTcb();

// The scene that follows the current one on its result (the same scene for a result it does not know).
std::int32_t NextScene(std::int32_t current, std::int32_t result);

// The scene ends with its result: 1 forward, 2 back, 9 quit.
void FinishSceneForward();
void FinishSceneBack();
void FinishSceneQuit();
