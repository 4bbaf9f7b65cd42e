// An updater library for the start program's tests. Its RunUpdater answers what "runs.txt" in the
// current folder lists, one answer a line, the n-th call the n-th line (3 once the list is used up), and
// appends "run <mode>" to "calls.txt" (an answer of 1 sets the mode to 1); its other two operations append
// "delete" and "version <file>". The count of calls is the length of "calls.txt", so it carries over when the
// library is loaded again.
#include <cstdint>
#include <fstream>
#include <string>

#include "updater_dll/UpdaterObjects.h"

namespace {

int CallsSoFar() {
    std::ifstream in("calls.txt");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

void Record(const std::string& line) { std::ofstream("calls.txt", std::ios::app) << line << '\n'; }

std::int32_t ScriptedRunUpdater(void*, std::int32_t* mode) {
    const int call = CallsSoFar();
    Record("run " + std::to_string(*mode));
    std::ifstream in("runs.txt");
    std::int32_t answer = updater::kRunFinished;
    for (int line = 0; line <= call; ++line)
        if (!(in >> answer)) return updater::kRunFinished;
    // As the real library does: a newer library waits, and the next run goes straight to the patch set.
    if (answer == updater::kRunAgainWithNewLibrary) *mode = 1;
    return answer;
}

void ScriptedDeleteInstalledFiles() { Record("delete"); }

void ScriptedShowVersionInfo(const char16_t* libraryName, const char16_t*) {
    std::string name;
    for (const char16_t* c = libraryName; *c; ++c) name += static_cast<char>(*c);
    Record("version " + name);
}

}  // namespace

extern "C" updater::UpdaterObjects* GetObjects(updater::UpdaterObjects* table) {
    table->runUpdater = ScriptedRunUpdater;
    table->deleteInstalledFiles = ScriptedDeleteInstalledFiles;
    table->showVersionInfo = ScriptedShowVersionInfo;
    return table;
}
