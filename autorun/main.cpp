// Autorun: the program the installation disc starts.
#include "autorun/autorun.h"
#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/process/ProgramFacts.h"

int main() {
    platform::dialog::InstallBackEnd(platform::dialog::DesktopBackEnd());
    return autorun::RunAutorun(autorun::GetDirectXVersion, platform::process::ProgramFolder());
}
