#pragma once
// The install-folder check of a repair: on a worker thread of its own it rebuilds the installed list
// "patch.lst" from the files under ".\" with their sizes and digests, showing each file in the update
// dialog, and ends with UM_FOLDER_CHECK_DONE, UM_FOLDER_CHECK_CANCELLED or UM_FOLDER_CHECK_FAILED.
#include <atomic>
#include <cstdint>

#include "chrThread/chrIocpWorkerThread.h"

namespace updater {

class FolderCheck : public devUZI::chrIocpWorkerThread {
  public:
    // Set by the dialog's thread, seen by the check before it reads each file.
    std::atomic<bool> stopRequested{false};
};

// False when a check exists already, or when its thread cannot start (the dialog is then told by
// UM_FOLDER_CHECK_FAILED).
bool StartFolderCheck();
// The check's work item: the argument is the FolderCheck.
void RunFolderCheck(std::uintptr_t check, std::uintptr_t context);
// Asks the check to stop before its next file; false when no check exists.
bool StopFolderCheck();
// Whether a check exists: from its start until EndFolderCheck, even after it has posted its end.
bool IsFolderCheckRunning();
// Destroys the check (its worker stops first); false when no check exists.
bool EndFolderCheck();

}  // namespace updater
