#pragma once

#include <string>

#include "client/ui/UiFaceFile.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "qn/file/QnMemoryFileSystem.h"

namespace testsupport {

// The game's UI files of a nationality's faction ("TS" or "VORN") with the common ones, written by our own
// writers: faces without entries and layouts without windows, so that the game windows build from nothing.
inline void AddGameUiFiles(QnMemoryFileSystem& files, const std::string& faction) {
    const std::string folder = "resource/DATA/DAT_0003/";
    files.AddFile(folder + "FACE_COMMON.FBD", UiWriteFaceFile({}));
    files.AddFile(folder + "FACE_" + faction + ".FBD", UiWriteFaceFile({}));
    files.AddFile(folder + "LAYOUT_COMMON.LBD", UiWriteLayoutFile({}));
    files.AddFile(folder + "LAYOUT_" + faction + ".LBD", UiWriteLayoutFile({}));
}

}  // namespace testsupport
