#pragma once

namespace platform {
class AppWindow;
}

// A stop request from outside the program (SIGTERM, SIGINT) ends it without asking anyone. Out of a game
// session the window goes at once; in one the session is left first, as the system message's button or
// the logout window's logout leaves it, and the window goes once the session is over, or after a bound
// when the servers do not answer. A second request ends at once.
void OnStopRequest(platform::AppWindow& window);
