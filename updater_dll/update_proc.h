#pragma once
// The update runs of the dialog: the preparation of the update machine and the starts of its three runs
// (the information set, the updater library itself and the patch set).
//
// A first version: the preparation resets the dialog and answers false, so no run starts; the starters
// have no machine to start.
namespace updater {

bool PrepareUpdateRun();
void StartInfoUpdateRun();
void StartSelfUpdateRun();
void StartPatchUpdateRun();

}  // namespace updater
