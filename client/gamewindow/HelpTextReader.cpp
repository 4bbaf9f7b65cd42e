/*
 * Loads the help topics into memory as soon as the reader is constructed, so Find afterwards works
 * without touching a file. Parse walks the index line by line, SplitIndexLine takes the topic and
 * page name from it, ReadFile collects the page's text and AddEntry stores both. Index and page
 * lines pass through the same comment stripping. The constructor drops Parse's result, so an index
 * that does not open shows itself as a reader without topics.
 */
#include "client/gamewindow/HelpTextReader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/string/QnToken.h"

namespace {

constexpr char16_t kIndexSeparators[] = u", \t\r";
// Opening and closing marks stand in pairs: the brackets first, then the double quote twice
// because it closes itself.
constexpr char16_t kIndexDelimiters[] = u"[]\"\"";
constexpr std::size_t kMaxToken = 255;
// One unit more than a token may hold, so that a longer one shows.
constexpr std::size_t kTokenCapacity = kMaxToken + 2;
constexpr std::uint32_t kShareReadWrite = 3;

tagQN_FILE* OpenText(const tagQN_STRING& path) {
    CQnFile* factory = QN::g_pGlobal->pFile;
    return factory
               ? factory->CreateFileObject(path.c_str(), kQnGenericRead, kQnOpenExisting, kShareReadWrite, 0)
               : nullptr;
}

// Takes a file that OpenText returned, which also means that the factory exists.
void CloseText(tagQN_FILE* file) { QN::g_pGlobal->pFile->DeleteFileObject(file); }

// The line without everything from its first "//" and without CR and LF.
std::u16string WithoutComment(const char16_t* line) {
    // Without a "//" find gives npos and substr keeps the whole line. Quotes do not protect a
    // "//": the cut is made inside them too.
    const std::u16string_view whole(line);
    std::u16string text(whole.substr(0, whole.find(u"//")));
    std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
    return text;
}

// The topic and page file of an index line; false for a line with fewer tokens or a token too long.
bool SplitIndexLine(const std::u16string& text, std::u16string& topic, std::u16string& page) {
    // The outputs count when the answer is true; on false the topic may already be filled.
    std::u16string* targets[] = {&topic, &page};
    const char16_t* position = text.c_str();
    char16_t token[kTokenCapacity];
    for (std::u16string* target : targets) {
        position = QnExtractToken(position, kIndexSeparators, kIndexDelimiters, token, kTokenCapacity);
        if (!position) return false;
        target->assign(token);
        if (target->size() > kMaxToken) return false;
    }
    return true;
}

}  // namespace

HelpTextReader::HelpTextReader(const tagQN_STRING& folder, const tagQN_STRING& indexFile)
    : folder_(folder), indexFile_(indexFile) {
    Parse();
}

int HelpTextReader::Parse() {
    tagQN_FILE* file = OpenText(folder_ + indexFile_);
    if (!file) return 0;
    // Neither encoding yields more units than it has bytes, so the file's size plus a terminator
    // holds even a file that is one long line.
    std::vector<char16_t> line(std::size_t(file->GetSize()) + 1);
    while (file->fgetws(line.data(), int(line.size()))) {
        std::u16string topic, page;
        if (!SplitIndexLine(WithoutComment(line.data()), topic, page)) continue;
        tagQN_STRING text;
        if (!ReadFile(text, tagQN_STRING(page))) continue;
        AddEntry(tagQN_STRING(topic), Entry{tagQN_STRING(topic), text});
    }
    CloseText(file);
    return 1;
}

int HelpTextReader::ReadFile(tagQN_STRING& text, const tagQN_STRING& pageFile) const {
    // The page name comes out of the index, so it is checked before it is joined to the folder and
    // opened.
    if (pageFile.IsEmpty() || !XmStaysUnderRoot(pageFile)) return 0;
    tagQN_FILE* file = OpenText(folder_ + pageFile);
    if (!file) return 0;
    std::vector<char16_t> line(std::size_t(file->GetSize()) * 2 + 1);
    while (file->fgetws(line.data(), int(line.size()))) {
        std::u16string kept = WithoutComment(line.data());
        std::replace(kept.begin(), kept.end(), u'\t', u' ');
        text += kept.c_str();
        // The line feed went with the comment, so it is put back; a line that held just a comment
        // stays as an empty line.
        text += u'\n';
    }
    CloseText(file);
    return 1;
}

void HelpTextReader::AddEntry(const tagQN_STRING& topic, const Entry& entry) {
    // try_emplace leaves an existing entry alone, so the first of two index lines with the same
    // topic wins.
    topics_.try_emplace(topic.str(), entry);
}

int HelpTextReader::Find(Entry& out, const tagQN_STRING& topic) const {
    const auto found = topics_.find(topic.str());
    if (found == topics_.end()) return 0;
    out = found->second;
    return 1;
}
