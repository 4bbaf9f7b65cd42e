#pragma once
// The install-folder check of a repair, run on a thread of its own; its outcome reaches the update
// dialog as UM_FOLDER_CHECK_DONE, UM_FOLDER_CHECK_CANCELLED or UM_FOLDER_CHECK_FAILED.
//
// A first version: no check can be started, so the start posts UM_FOLDER_CHECK_FAILED at once.
namespace updater {

void StartFolderCheck();
bool IsFolderCheckRunning();
void StopFolderCheck();
// Destroys the finished check, when there is one.
void EndFolderCheck();

}  // namespace updater
