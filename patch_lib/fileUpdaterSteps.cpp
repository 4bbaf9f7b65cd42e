#include "patch_lib/fileUpdater.h"

// The eight file-update steps and the five self-update steps come with the update plan. Until they do,
// a step that cannot run fails its run, so no run reports an update it did not make.
void UpdateMachine::RunFileStep(std::int32_t) { SetState(kError); }

void UpdateMachine::RunSelfStep(std::int32_t) { SetState(kError); }
