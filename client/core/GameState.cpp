#include "client/core/GameState.h"

#include "client/app/SceneGame.h"

#include <memory>
#include <new>

#include "client/model/pool/ObjectDirectory.h"
#include "client/player/PlayerObject.h"
#include "qn/task/QnTask.h"

namespace {

std::unique_ptr<GameState> g_gameState;

}  // namespace

GameState::GameState()
    : soundEffects(std::make_unique<SoundEffectTable>()),
      bgmPlayer(std::make_unique<BgmPlayer>()),
      bgmAreas(std::make_unique<BgmAreaMap>()) {}

// Closing releases the journal's file object with the object that owns it.
GameState::~GameState() { CloseJournalLog(); }

void GameState::SetFlags(uint32_t mask, int32_t on) {
    if (on == 1)
        flags |= mask;
    else
        flags &= ~mask;
}

tagQN_3DQST GameState::GetOwnPlayerTransform() const { return ownPlayer ? ownPlayer->pose : tagQN_3DQST{}; }

PlayerObject* GameState::FindPlayer(int32_t playerId, int32_t start) const {
    if (start == 0 && ownPlayer && ownPlayer->playerId == playerId) return ownPlayer;
    for (const PlayerLink* link : playerList) {
        if (link && link->playerId == playerId && link->tcb)
            return static_cast<PlayerObject*>(link->tcb->pWork);
    }
    return nullptr;
}

void GameState::OpenJournalLog() {
    journalLog.SetFolder(u"Log");
    journalLog.SetBaseName(u"JournalLog");
    journalLog.Open();
}

void GameState::CloseJournalLog() { journalLog.Close(); }

GameState* GetGameState() {
    if (!g_gameState) g_gameState.reset(new (std::nothrow) GameState());
    return g_gameState.get();
}

GameState* FindGameState() { return g_gameState.get(); }

void DestroyGameState() { g_gameState.reset(); }

void SetGameModeInGame() {
    GameState* state = GetGameState();
    state->GameSessionPhase = 2;
    if (state->currentScene) state->currentScene->ready = 1;
}

int32_t GetLeadingInt(const GameState* state) { return state->sceneNumber; }
void SetLeadingInt(GameState* state, int32_t value) { state->sceneNumber = value; }
int32_t GetSecondMember(const GameState* state) { return state->sceneResult; }
void SetSecondWord(GameState* state, int32_t value) { state->sceneResult = value; }
