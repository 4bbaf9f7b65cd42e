#include "updater_dll/update_callbacks.h"

#include "patch_lib/UpdateEvents.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/const_str.h"
#include "updater_dll/update_display.h"

namespace updater {

void file_update_event_cb_func(UpdateMachine& machine, std::int32_t event) {
    switch (event) {
        case updateEvent::kOpening:
            ShowStatusLine(kStatusConnecting);
            break;
        case updateEvent::kWaitingToReconnect:
            ShowStatusLine(kStatusReconnectWait);
            break;
        case updateEvent::kTransferBegins:
            BeginSpeedSample(machine);
            break;
        case updateEvent::kTransferAdvances:
            ShowFileProgress(machine);
            break;
        case updateEvent::kTransferEnds:
            EndSpeedSample(machine);
            break;
        case updateEvent::kGetStarts:
        case updateEvent::kPassStarts:
            ShowFetchingFile(machine);
            break;
        case updateEvent::kAlreadyCurrent:
            ShowFetchedProgress(machine);
            break;
        case updateEvent::kCopying:
        case updateEvent::kDeleting:
            ShowInstallProgress(machine);
            break;
        default:
            break;
    }
}

}  // namespace updater
