// KQTA and KQTA_TC: the start programs of the two editions, built with KQ_NORMAL_EDITION defined or not.
#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/process/ProgramFacts.h"
#include "updater/start_sequence.h"
#include "updater_dll/update_proc.h"

extern "C" platform::dialog::BackEnd* KqHostDialogBackEnd() { return platform::dialog::DesktopBackEnd(); }

int main() {
#ifdef KQ_NORMAL_EDITION
    const updater::UpdaterEdition& edition = updater::kNormalEdition;
#else
    const updater::UpdaterEdition& edition = updater::kTestCentreEdition;
#endif
    updater::StartContext context;
    context.programFolder = platform::process::ProgramFolder();
    // The updater library's runs download into the edition's folder inside the user's private temporary
    // folder, so a new library is looked for there; without one (another user holds its name, say) the
    // program does not start.
    context.temporaryFolder = updater::EditionTempFolder(edition.table).value_or("");
    context.arguments = platform::process::ArgumentsText();
    return updater::RunStartProgram(edition, context);
}
