#pragma once
// The updater library's run operation: the start mode's preparation and the update dialog.
#include <cstdint>

namespace updater {

// Answers kRunAgainWithNewLibrary (the mode then is 1) when the dialog ended with a newer library
// downloaded, else kRunFinished.
std::int32_t RunUpdater(void* instance, std::int32_t* mode);
// The install folder's files listed with sizes and digests and saved as its "patch.lst".
bool CreateLocalPatchList();

}  // namespace updater
