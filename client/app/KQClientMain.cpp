#include <csignal>
#include <cstdio>

#include "client/app/AppEntry.h"
#include "platform/window/AppWindow.h"

namespace {

// A stop request from outside (Ctrl+C, a service stop) closes the window like the user would.
void OnStopSignal(int) { platform::AppWindow::RequestCloseFromSignal(); }

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    const AppStartOptions options = ParseStartOptions(argc, argv);
    if (!options.refusal.empty()) {
        std::fprintf(stderr, "%s\n", options.refusal.c_str());
        return 2;
    }
    return WinMain(options);
}
