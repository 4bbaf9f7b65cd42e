/*
 * Fetches the view state as a part of the game state; only FindViewState may return null.
 */
#include "client/render/ViewState.h"

#include "client/core/GameState.h"

ViewState& GetViewState(GameState& state) { return state.Part<ViewState>(); }

ViewState* FindViewState(GameState& state) { return state.FindPart<ViewState>(); }

ViewState& GetViewState() { return GetViewState(*GetGameState()); }
