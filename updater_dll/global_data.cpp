#include "updater_dll/global_data.h"

#include "chrCommon/chrInitialize.h"
#include "updater_dll/EditionTable.h"

namespace updater {

namespace {

// The system library was started with COM by the run preparation.
constexpr std::uint8_t kWithCom = 1;

}  // namespace

UpdaterGlobals GlobalData;

void DiscardMachine() {
    if (!GlobalData.machine) return;
    GlobalData.machine.reset();
    devUZI::chrTerminate(kWithCom);
}

std::int32_t ShowUpdaterBox(platform::dialog::Dialog* owner, std::u16string_view text, std::uint32_t type) {
    if (owner) return owner->MessageBox(text, kMessageCaption, type);
    return platform::dialog::ShowOwnerlessBox(text, kMessageCaption, type);
}

std::int32_t ShowUpdaterDialog(const platform::dialog::DialogTemplate& dialogTemplate,
                               const platform::dialog::DialogProcedure& procedure) {
    platform::dialog::BackEnd* backEnd = platform::dialog::ChosenBackEnd();
    return (backEnd ? *backEnd : platform::dialog::HeadlessBackEnd()).Run(dialogTemplate, procedure);
}

}  // namespace updater
