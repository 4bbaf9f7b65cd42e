// The option file, read from untrusted bytes. Whatever Load keeps, Save must write so that Load reads the
// same entries back.
#include <cstdlib>
#include <string>

#include "client/app/ClientHubInstall.h"
#include "client/core/OptionSettings.h"
#include "fuzz/FuzzTarget.h"
#include "platform/text/Cp932.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"

// Loads the fuzzed bytes, saves the result, loads that and compares the entries. The client hub is
// installed once per process, while the global block and file system are new for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool hub = [] {
        InstallClientHub();
        return true;
    }();
    (void)hub;
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    files.AddFile("kqoption.cfg", std::vector<std::uint8_t>(data, data + size));

    OptionSettings first;
    // The result is ignored: even after a refused file, the settings must save and load back
    // equal.
    first.Load(u"kqoption.cfg");
    first.Apply();
    if (!first.Save(u"saved.cfg")) std::abort();
    OptionSettings second;
    if (!second.Load(u"saved.cfg")) std::abort();
    second.Apply();
    if (second.Entries() != first.Entries()) std::abort();
    // The block is a local, so the global pointer must leave it before the return.
    QN::g_pGlobal = saved;
    return 0;
}

// A file our writer saved, and one with the cases the reader must take.
std::vector<std::string> KqFuzzSeeds() {
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    OptionSettings options;
    options.SetEntry(u"Unknown", u"x");
    options.Save(u"kqoption.cfg");
    const auto written = files.ReadFile("kqoption.cfg");
    QN::g_pGlobal = saved;
    // Covers a value of two numbers, wide spaces and a tab around a name, a quoted name holding an
    // equals sign, a commented line, a missing name and a missing value.
    const std::string hand = platform::Utf16ToCp932(
        u"BGMVolume = 0\r\nTownDisplayAmount=21\r\nEnablePartyChat = 1 2\r\n\u3000WindowFixAlpha\t=\u3000 "
        u"4\r\n"
        u"\"a=b\"=1\r\n#TownQuality = 3\r\n = 5\r\nShowCrimeWarning = \r\n");
    return {std::string(written->begin(), written->end()), hand};
}
