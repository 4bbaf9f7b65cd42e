// Lodestar: the launcher that the updater opens when the game files are current.
#include "launcher/launcher.h"
#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/process/ProgramFacts.h"

int main() {
    platform::dialog::InstallBackEnd(platform::dialog::DesktopBackEnd());
    launcher::DesktopProbes probes;
    const auto splash = platform::splash::OpenDesktopSplash();
    return launcher::RunLodestar(probes, splash.get(), platform::process::ProgramFolder());
}
