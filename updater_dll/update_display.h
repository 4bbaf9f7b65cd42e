#pragma once
// What the runs' callbacks show in the update dialog and the messages they post to it. Every routine
// works on the open dialog and does nothing when none is open.
#include <cstdint>
#include <string_view>

#include "patch_lib/fileUpdater.h"
#include "updater_dll/const_str.h"

namespace updater {

// UM_NEW_UPDATER_READY when the self-update fetched a newer library, else UM_START_PATCH_UPDATE.
void PostSelfUpdateOutcome();
void PostStartSelfUpdate();
void PostUpdateComplete();
void PostUpdateCancelled();
void PostUpdateFailed();
// UM_UPDATE_CANCELLED for state 16, UM_UPDATE_FAILED for state 17, as every run ends.
void PostRunEnd(std::int32_t state);

// The self-update run has fetched a newer library. Cleared when a self-update starts, so that a pass
// after one that fetched and then failed does not hand the start program a library it never got.
void NoteNewUpdaterFetched();
void ClearNewUpdaterFetched();
bool NewUpdaterFetched();

// The status line, drawn at once.
void ShowStatusLine(std::u16string_view status);
// The run's coded text for the machine's error in a box over the dialog; nothing while a cancel is
// pending or for an error the run shows no text for.
void ShowRunError(UpdateRun run, UpdateMachine& machine, std::int32_t code);

void ShowFileUpdateStart(UpdateMachine& machine);
// Step mark 5, the bar over the download's bytes and a fresh rate sample.
void BeginDownloadDisplay(UpdateMachine& machine);
// Step mark 6 and the bar over the files to copy or delete.
void BeginInstallDisplay(UpdateMachine& machine);
void ShowFetchingFile(UpdateMachine& machine);
void ShowCurrentFileName(UpdateMachine& machine);
// During the download: the bytes so far, their percent and the remaining time.
void ShowFileProgress(UpdateMachine& machine);
// During the download, after a file whose local copy already matched: the bytes and their percent.
void ShowFetchedProgress(UpdateMachine& machine);
// During the install: the bar one file further.
void ShowInstallProgress(UpdateMachine& machine);

}  // namespace updater
