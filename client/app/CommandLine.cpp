/*
 * Keeps the command line's words in one function-local list and scans them for the settings file
 * and the dump switch.
 */
#include "client/app/CommandLine.h"

namespace {

std::vector<std::u16string>& Words() {
    static std::vector<std::u16string> words;
    return words;
}

}  // namespace

void SetCommandLineWords(std::vector<std::u16string> words) { Words() = std::move(words); }

const std::vector<std::u16string>& GetCommandLineWords() { return Words(); }

MainCommandLine ScanMainCommandLine(const std::vector<std::u16string>& words) {
    MainCommandLine scanned;
    const std::vector<bool> names = SettingsFileNameWords(words);
    // Word 0 is the program's path. When several files are named, the last one wins; without one
    // the default name stays.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (names[i]) scanned.settingsFile = words[i];
        if (words[i] == u"-t") scanned.dumps = true;
    }
    return scanned;
}

std::vector<bool> SettingsFileNameWords(const std::vector<std::u16string>& words) {
    std::vector<bool> names(words.size(), false);
    bool fileNext = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        // "-c -c a.cfg" marks a.cfg alone, and a closing "-c" marks nothing.
        if (words[i] == u"-c") {
            fileNext = true;
        } else if (fileNext) {
            names[i] = true;
            fileNext = false;
        }
    }
    return names;
}
