#pragma once
// The update runs of the dialog: the preparation of the update machine and the starts of its three runs
// (the information set, the updater library itself and the patch set), each run reporting through its
// callbacks, which post the message that starts the next.
#include <optional>
#include <string>

#include "updater_dll/EditionTable.h"

namespace updater {

// Makes the machine and finds the update server; false, with the dialog reset (or about to be, by a
// posted UM_UPDATE_FAILED), when no run can start.
bool PrepareUpdateRun();
void StartInfoUpdateRun();
void StartSelfUpdateRun();
void StartPatchUpdateRun();

// The edition's own folder inside the user's private temporary folder (named by its
// `selfUpdateFolderName`), a path of the disk ending in "/": the runs of the edition download there, the
// start of a run clears partial files only there, and the start program of the edition looks there for
// the new library that its self-update left. So the two editions can update side by side.
std::optional<std::string> EditionTempFolder(const EditionTable& edition);
// The same folder as the machine spells folders (backslashes, one at the end); the self-update leaves the
// new library there under its own name.
std::optional<std::u16string> RunTempFolder(const EditionTable& edition = kEdition.table);
// Where an edition ships the update server's list-signature key: "data/update_list_key.pem" beside the
// program.
std::u16string ListKeyPath();

}  // namespace updater
