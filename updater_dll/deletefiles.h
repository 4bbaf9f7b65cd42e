#pragma once
// Removes an installation: the files that the two installed lists name, the lists themselves, and then
// every folder of the install folder that holds no file. Shows and reports nothing.
namespace updater {

void DeleteInstalledFiles();

}  // namespace updater
