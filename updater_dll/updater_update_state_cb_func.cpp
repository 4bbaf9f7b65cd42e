/*
 * Notes the fetched library at kSelfDownload, posts the self-update's own outcome at kFinished,
 * and leaves every other state to PostRunEnd.
 */
#include "updater_dll/update_callbacks.h"

#include "updater_dll/update_display.h"

namespace updater {

void updater_update_state_cb_func(UpdateMachine& machine) {
    switch (machine.state) {
        case UpdateMachine::kSelfDownload:
            NoteNewUpdaterFetched();
            break;
        case UpdateMachine::kFinished:
            PostSelfUpdateOutcome();
            break;
        default:
            PostRunEnd(machine.state);
            break;
    }
}

}  // namespace updater
