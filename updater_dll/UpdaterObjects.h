#pragma once
// The one export of the updater library, as the start program binds it: GetObjects fills the caller's
// table with the library's three operations and answers the same table.
#include <cstdint>

namespace updater {

// What RunUpdater answers.
inline constexpr std::int32_t kRunAgainWithNewLibrary = 1;
inline constexpr std::int32_t kRunFinished = 3;

struct UpdaterObjects {
    // The caller's instance (unused) and its start mode, read and possibly written.
    std::int32_t (*runUpdater)(void* instance, std::int32_t* mode);
    void (*deleteInstalledFiles)();
    // The library's file name as the caller loaded it, and its mutex name (unused).
    void (*showVersionInfo)(const char16_t* libraryName, const char16_t* mutexName);
};

using GetObjectsEntry = UpdaterObjects* (*)(UpdaterObjects* table);

}  // namespace updater

extern "C" updater::UpdaterObjects* GetObjects(updater::UpdaterObjects* table);
