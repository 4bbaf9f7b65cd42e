#pragma once

// The countdown to the boarding movie: the TCB "MoviePlayWaitTcb" in the "Player" task, holding the
// seconds left. 1 when it was created; 0 without a "Player" task or while one runs.
int CreateMoviePlayWaitTcb(float seconds);
