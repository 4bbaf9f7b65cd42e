#pragma once
// The update runs of the dialog: the preparation of the update machine and the starts of its three runs
// (the information set, the updater library itself and the patch set), each run reporting through its
// callbacks, which post the message that starts the next.
#include <optional>
#include <string>

namespace updater {

// Makes the machine and finds the update server; false, with the dialog reset (or about to be, by a
// posted UM_UPDATE_FAILED), when no run can start.
bool PrepareUpdateRun();
void StartInfoUpdateRun();
void StartSelfUpdateRun();
void StartPatchUpdateRun();

// The user's private temporary folder as the machine spells folders (backslashes, one at the end); the
// self-update leaves the new library there under its own name.
std::optional<std::u16string> RunTempFolder();
// Where an edition ships the update server's list-signature key: "data/update_list_key.pem" beside the
// program.
std::u16string ListKeyPath();

}  // namespace updater
