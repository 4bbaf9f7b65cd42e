/*
 * Loads lists of words from files and tests or masks text against them. Each list folds its words
 * as they are added, and Match and Mask fold the text in the same way, so a plain substring search
 * is enough. In a list, the vector keeps the file's order for masking while the set beside it
 * holds the same words to drop duplicates, so the two must change together.
 */
#include "client/hud/WordFilter.h"

#include <algorithm>

#include "client/core/LongLived.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"

namespace {

constexpr char16_t kHeader[] = u"Kq Filter Word List";
constexpr char16_t kFullWidthSpace = u'\u3000';
constexpr char16_t kCommentMark = u'#';
// The line reader's buffer: a longer line arrives in pieces of this many characters less one.
constexpr int kLineBuffer = static_cast<int>(WordFilterList::kMaxWord) + 1;

struct ListFile {
    WordFilter::List list;
    const char16_t* name;
};
constexpr ListFile kListFiles[] = {
    {WordFilter::CharacterNames, u"cnn.dat"},
    {WordFilter::CharacterNamesAlt, u"cnd.dat"},
    {WordFilter::TeamNames, u"tn.dat"},
    {WordFilter::Chat, u"ct.dat"},
};

// ASCII letters only: the C runtime's wide lower-casing would depend on the locale, and full-width
// letters are not folded either way.
char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The form words are compared in.
std::u16string Folded(std::u16string_view text) {
    // Both replacements swap one character for one, so an index in the folded text is the same
    // index in the original. Mask relies on that.
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), LowerAscii);
    std::replace(folded.begin(), folded.end(), kFullWidthSpace, u' ');
    return folded;
}

// The line reader keeps the line end, and a list edited on another system may hold a lone CR.
std::u16string_view WithoutLineEnds(const char16_t* piece, std::u16string& kept) {
    kept = piece;
    std::erase(kept, u'\r');
    std::erase(kept, u'\n');
    return kept;
}

// Owns the file object, so the early returns of LoadFile give it back too. Copying is off because
// two owners would delete the same object twice.
class OpenFile {
  public:
    explicit OpenFile(const std::u16string& path)
        : file_(QN::g_pGlobal->pFile->CreateFileObject(path.c_str(), kQnGenericRead, kQnOpenExisting, 0, 1)) {
    }
    ~OpenFile() {
        if (file_) QN::g_pGlobal->pFile->DeleteFileObject(file_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    explicit operator bool() const { return file_ != nullptr; }
    // The next piece of a line without its line end; false at the end of the file.
    bool ReadLine(std::u16string& line) {
        char16_t buffer[kLineBuffer] = {};
        if (!file_->fgetws(buffer, kLineBuffer)) return false;
        WithoutLineEnds(buffer, line);
        return true;
    }

  private:
    tagQN_FILE* file_;
};

}  // namespace

void ReplaceChar(std::u16string& out, std::u16string_view text, char16_t from, char16_t to) {
    out.assign(text);
    std::replace(out.begin(), out.end(), from, to);
}

bool WordFilterList::LoadFile(std::u16string_view folder, std::u16string_view fileName) {
    // Clearing comes before opening, so a file that cannot be opened leaves an empty list, for
    // which Match returns 1 on every text.
    Clear();
    std::u16string path(folder);
    path += u'/';
    path += fileName;
    OpenFile file(path);
    if (!file) return false;
    std::u16string line;
    for (int number = 1; file.ReadLine(line); ++number) {
        if (number <= 2) {
            if (line.empty() || line.front() != kCommentMark) return false;
            const std::u16string_view text = std::u16string_view(line).substr(1);
            if (number == 1) {
                if (text.find(kHeader) == std::u16string_view::npos) return false;
                title_ = text;
            } else {
                description_ = text;
            }
            continue;
        }
        AddEntry(line);
    }
    return true;
}

void WordFilterList::Clear() {
    words_.clear();
    // Left filled, this set would make a reload take its words for duplicates and drop them.
    known_.clear();
}

void WordFilterList::AddEntry(std::u16string_view text) {
    // An empty word must not get in: it is found in every text, so Match would always return 0,
    // and the inner loop of Mask would add 0 to its position and not end.
    if (text.empty()) return;
    std::u16string word = Folded(text.substr(0, kMaxWord));
    if (!known_.insert(word).second) return;
    words_.push_back(std::move(word));
}

std::int32_t WordFilterList::Match(std::u16string_view text) const {
    const std::u16string folded = Folded(text);
    for (const std::u16string& word : words_)
        if (word.size() <= folded.size() && folded.find(word) != std::u16string::npos) return 0;
    return 1;
}

void WordFilterList::Mask(std::u16string& out, std::u16string_view text, char16_t mask) const {
    out.assign(text.substr(0, kMaxWord));
    std::u16string search = Folded(out);
    for (const std::u16string& word : words_) {
        // The folded copy is masked along with the output, so later words cannot match across
        // characters already replaced. With the words "bad" and "dapple", "badapple" becomes
        // "***apple" and the second word is no longer found.
        for (std::size_t at = search.find(word); at != std::u16string::npos; at = search.find(word, at)) {
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), word.size(), mask);
            std::fill_n(search.begin() + static_cast<std::ptrdiff_t>(at), word.size(), mask);
            at += word.size();
        }
    }
}

WordFilter& WordFilter::GetInstance() {
    static LongLivedSlot<WordFilter> filter;
    return filter.Get();
}

bool WordFilter::LoadAll() {
    for (WordFilterList& list : lists_) list.Clear();
    bool all = true;
    for (const ListFile& row : kListFiles)
        all = GetList(row.list).LoadFile(kWordFilterFolder, row.name) && all;
    return all;
}
