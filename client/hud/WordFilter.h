#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// One list of forbidden words, read from a file of the "DICTIONARY" folder: a header line ("#", then text
// holding "Kq Filter Word List"), a description line ("#", then text), then one word a line. Words are
// kept as they are compared: lower-cased (ASCII letters only: full-width letters are compared as typed),
// full-width spaces as ordinary ones, at most 259 characters, each once.
class WordFilterList {
  public:
    static constexpr std::size_t kMaxWord = 259;

    // False when the file cannot be opened or its two header lines are not as above; the words read by then
    // are kept (none: words start on line 3).
    bool LoadFile(std::u16string_view folder, std::u16string_view fileName);
    // The words go; title and description stay.
    void Clear();
    // Nothing for an empty text or a word already there.
    void AddEntry(std::u16string_view text);
    // 1 when the text contains none of the words, 0 when it contains one.
    std::int32_t Match(std::u16string_view text) const;
    // The text (its first 259 characters) with every occurrence of every word, in list order, replaced by
    // as many mask characters; letters outside them stay as typed.
    void Mask(std::u16string& out, std::u16string_view text, char16_t mask) const;

    const std::u16string& Title() const { return title_; }
    const std::u16string& Description() const { return description_; }
    const std::vector<std::u16string>& Words() const { return words_; }

  private:
    std::u16string title_;
    std::u16string description_;
    std::vector<std::u16string> words_;
    std::unordered_set<std::u16string> known_;
};

// The four word lists the login loads: 0 and 1 character names (1 for the account types 4 and 9), 2 team
// names, 3 chat text.
class WordFilter {
  public:
    enum List : std::int32_t { CharacterNames = 0, CharacterNamesAlt, TeamNames, Chat, kListCount };

    static WordFilter& GetInstance();
    // n from 0 to 3.
    WordFilterList& GetList(std::int32_t n) { return lists_[static_cast<std::size_t>(n)]; }
    // Every list cleared and reloaded, also after one fails; true when all four loaded.
    bool LoadAll();

  private:
    std::array<WordFilterList, kListCount> lists_;
};

inline constexpr char16_t kWordFilterMask = u'*';
inline constexpr char16_t kWordFilterFolder[] = u"DICTIONARY";

// The text with every `from` replaced by `to`.
void ReplaceChar(std::u16string& out, std::u16string_view text, char16_t from, char16_t to);
