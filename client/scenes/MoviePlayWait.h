#pragma once

// The two ways into the area-transfer movie: the boarding countdown "MoviePlayWaitTcb" in the "Player"
// task (its work the seconds left), which starts the movie when the time runs out and ends without it
// when the own player is on foot again; and the cut-scene area event, which starts it at once for a
// shuttle.

// False without a "Player" task or while a countdown runs (that one keeps going).
bool StartMoviePlayWait(float seconds);
// Whether a countdown was running (it is deleted).
bool CancelMoviePlayWait();
// The collision task's area event 7: on entering (type 1) with a shuttle worn the countdown goes and the
// movie starts.
void OnMovieAreaEvent(int type);

// StartMoviePlayWait as the shell answers it: 1 when started, else 0.
int CreateMoviePlayWaitTcb(float seconds);
