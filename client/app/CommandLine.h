#pragma once

#include <string>
#include <vector>

// The words of the program's command line, the program's path first, as the shell received them.
void SetCommandLineWords(std::vector<std::u16string> words);
const std::vector<std::u16string>& GetCommandLineWords();

// What the Main routine reads from the command line: "-c" names the connection-settings file (the next
// word), "-t" switches the record dumps on. Every word runs through both tests, case-sensitively.
struct MainCommandLine {
    std::u16string settingsFile = u"gameclient.cfg";
    bool dumps = false;
};
MainCommandLine ScanMainCommandLine(const std::vector<std::u16string>& words);
// For each word, whether the scan above takes it as the settings file's name: the word after a "-c",
// whatever it spells, unless it is a "-c" itself, which waits for the next word. The program's path is none.
std::vector<bool> SettingsFileNameWords(const std::vector<std::u16string>& words);
