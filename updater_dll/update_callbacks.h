#pragma once
// The three sets of callbacks that the update runs install in the update machine: the patch set's, the
// information set's and the self-update's (which shares the information set's progress routine). They
// run on the machine's worker thread, the state routine for the start states 2 and 10 on the thread
// that started the machine. Each routine lives in the module of its name.
#include <cstdint>

#include "patch_lib/fileUpdater.h"

namespace updater {

void file_update_state_cb_func(UpdateMachine& machine);
void file_update_event_cb_func(UpdateMachine& machine, std::int32_t event);
void file_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t detail);

void info_update_state_cb_func(UpdateMachine& machine);
void info_update_event_cb_func(UpdateMachine& machine, std::int32_t event);
void info_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t detail);

void updater_update_state_cb_func(UpdateMachine& machine);
void updater_update_error_cb_func(UpdateMachine& machine, std::int32_t code, std::int32_t detail);

}  // namespace updater
