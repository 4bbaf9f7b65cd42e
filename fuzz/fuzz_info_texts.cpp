// The logon's information files, read from untrusted bytes as a plain text and as a dated list. The text
// ends every piece with one "\n" and keeps no line end of its own before it; every entry of the list has a
// date or a title, no line end and one of the two marks.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/logon/InfoTexts.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/time/QnClock.h"

namespace {

bool HasLineEnd(const tagQN_STRING& text) {
    return text.str().find_first_of(u"\r\n") != std::u16string::npos;
}

// UTF-16LE with its mark.
std::string Utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed calendar day, so that a run does not depend on when it happens.
    QnManualClock clock(0, 1773576000);
    QnScopedClock scoped(clock);
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    block.pFileSystem = &files;
    block.pFile = &factory;
    const std::vector<std::uint8_t> bytes(data, data + size);
    files.AddFile("INFO/guideline.dat", bytes);
    files.AddFile("INFO/news_t.dat", bytes);

    tagQN_STRING text;
    if (!ReadInfoText(kGuidelineText, text)) std::abort();
    const std::u16string& read = text.str();
    if (!read.empty() && read.back() != u'\n') std::abort();
    if (read.find(u"\r\n") != std::u16string::npos) std::abort();

    std::vector<InfoEntry> list;
    if (!ReadInfoList(kNewsTitles, list)) std::abort();
    for (const InfoEntry& entry : list) {
        if (entry.date.IsEmpty() && entry.title.IsEmpty()) std::abort();
        if (HasLineEnd(entry.date) || HasLineEnd(entry.title)) std::abort();
        const std::u16string& mark = entry.mark.str();
        if (mark.size() != 1 || (mark[0] != kInfoMarkNew && mark[0] != kInfoMarkOld)) std::abort();
    }
    QN::g_pGlobal = saved;
    return 0;
}

// The files as the updater places them: there is no writer of ours, so they are written out by hand.
std::vector<std::string> KqFuzzSeeds() {
    return {
        "2026/03/08\tMaintenance notice\r\n2026/3/14\tNew season\r\n\tUndated\r\n\r\n",
        "Welcome.\r\nPlease read the guideline.\r\n",
        Utf16File(u"2026/1/1\t\u65B0\u7740\r\n"),
        "1/2/3/4\tx\ty\n" + std::string(300, 'z') + "\n\"2026/01\"/02\tquoted\n",
    };
}
