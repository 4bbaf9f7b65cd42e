#include <csignal>

#include "client/app/AppEntry.h"
#include "platform/window/AppWindow.h"

namespace {

// A stop request from outside (Ctrl+C, a service stop) closes the window like the user would.
void OnStopSignal(int) { platform::AppWindow::RequestCloseFromSignal(); }

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    return WinMain(ParseStartOptions(argc, argv));
}
