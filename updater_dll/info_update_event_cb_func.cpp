#include "updater_dll/update_callbacks.h"

#include "patch_lib/UpdateEvents.h"
#include "updater_dll/update_display.h"

namespace updater {

void info_update_event_cb_func(UpdateMachine& machine, std::int32_t event) {
    switch (event) {
        case updateEvent::kGetStarts:
            ShowFetchingFile(machine);
            break;
        case updateEvent::kCopying:
        case updateEvent::kDeleting:
            ShowCurrentFileName(machine);
            break;
        default:
            break;
    }
}

}  // namespace updater
