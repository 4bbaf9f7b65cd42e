#include "client/gamewindow/BusyCursor.h"

namespace {

bool g_busy = false;

}  // namespace

void SetBusyCursor(std::int32_t on) { g_busy = on != 0; }

bool IsBusyCursorShown() { return g_busy; }
