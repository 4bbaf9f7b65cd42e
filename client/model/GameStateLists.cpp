/*
 * Keeps the lists as one part of the game state and resets their counts, leaving the table's size
 * unchanged.
 */
#include "client/model/GameStateLists.h"

#include "client/core/GameState.h"

GameStateLists& GetGameStateLists(GameState& state) { return state.Part<GameStateLists>(); }

void ResetGameStateLists(GameState& state) {
    GameStateLists& lists = GetGameStateLists(state);
    for (CountedRecord& record : lists.table) record.count = 0;
    lists.recordList.ResetCount();
    lists.valueList.ResetCount();
}
