/*
 * Keeps the one game state in a file-wide slot and takes it down in order: the journal log first,
 * then the parts from last made to first. GetGameState makes the object when the slot is empty,
 * while FindGameState and FindGameTask only look, so late callers do not bring it back.
 */
#include "client/core/GameState.h"

#include <memory>
#include <new>

#include "client/core/GameSceneObject.h"
#include "client/core/LongLived.h"

namespace {

constinit LongLivedSlot<GameState> g_gameState;

}  // namespace

GameState::GameState() = default;

// Closing releases the journal's file object with the object that owns it; the parts go after it.
GameState::~GameState() {
    CloseJournalLog();
    DestroyParts();
}

// A part's destructor may still reach the parts made before it: those outlive it.
void GameState::DestroyParts() {
    while (!parts_.empty()) {
        const PartSlot slot = parts_.back();
        // Unlisted before it is destroyed, so FindPart no longer returns it while its destructor
        // runs. The list is read afresh each round, so a part added meanwhile is destroyed too.
        parts_.pop_back();
        slot.destroy(slot.object);
    }
}

void GameState::SetFlags(uint32_t mask, int32_t on) {
    if (on == 1)
        flags |= mask;
    else
        flags &= ~mask;
}

void GameState::OpenJournalLog() {
    journalLog.SetFolder(u"Log");
    journalLog.SetBaseName(u"JournalLog");
    journalLog.Open();
}

void GameState::CloseJournalLog() { journalLog.Close(); }

GameState* GetGameState() {
    // A failed allocation leaves the slot empty: the caller gets null and the next call tries
    // again.
    if (!g_gameState) g_gameState.reset(new (std::nothrow) GameState());
    return g_gameState.get();
}

GameState* FindGameState() { return g_gameState.get(); }

tagQN_TASK* FindGameTask(GameState::TaskSlot slot) {
    return g_gameState ? g_gameState->tasks[slot] : nullptr;
}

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
