/*
 * Passes the area event's phase on to the movie wait and answers 0.
 */
#include "client/scenes/CutSceneAreaActions.h"

#include "client/scenes/MoviePlayWait.h"

int CutSceneAreaActions::CutSceneAreaHandler(int phase, int, int, int) {
    OnMovieAreaEvent(phase);
    return 0;
}
