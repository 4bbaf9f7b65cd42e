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
    bool fileNext = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::u16string& word = words[i];
        if (word == u"-c") {
            fileNext = true;
        } else if (fileNext) {
            scanned.settingsFile = word;
            fileNext = false;
        }
        if (word == u"-t") scanned.dumps = true;
    }
    return scanned;
}
