#pragma once

#include <map>
#include <string>

#include "qn/string/QnString.h"

// The help window's pages (window 209): an index file in a folder names, one line a topic, the topic and
// the page file that holds its text, and every page is read once into memory.
//
// Index lines: from the first "//" on is a comment; tokens are separated by comma, blank, TAB and CR and
// may be put in square brackets or double quotes; the first token is the topic, the second the page file
// (a plain name inside the folder); a line with fewer tokens, or a token of more than 255 units, is
// skipped. Page lines: every TAB becomes a blank, from the first "//" on is dropped, and what is left ends
// with one line feed. Both files are wide text (UTF-16LE with its mark, else code page 932).
class HelpTextReader {
  public:
    struct Entry {
        tagQN_STRING topic;
        tagQN_STRING text;
    };

    // The help window's reader: the folder "./resource/DATA/DAT_0005/" and the index "helpInit.hbd".
    HelpTextReader(const tagQN_STRING& folder, const tagQN_STRING& indexFile);
    virtual ~HelpTextReader() = default;

    // Fills the topics from the index: 0 when it does not open. A topic whose page does not open is left out.
    int Parse();
    // Appends the page's lines to text: 0 when the page does not open or is no plain name in the folder.
    int ReadFile(tagQN_STRING& text, const tagQN_STRING& pageFile) const;
    // A topic held already keeps its first entry.
    void AddEntry(const tagQN_STRING& topic, const Entry& entry);
    // 1 and out := the topic's entry when it is held (names compared exactly), else 0 and out untouched.
    int Find(Entry& out, const tagQN_STRING& topic) const;

  private:
    std::map<std::u16string, Entry> topics_;
    tagQN_STRING folder_;
    tagQN_STRING indexFile_;
};
