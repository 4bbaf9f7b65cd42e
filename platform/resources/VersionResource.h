#pragma once
// The version information of a program or library: a data file of ours that the build writes beside the
// file it describes, named after it with ".version" appended ("KQClient" has "KQClient.version").
//
// File format (UTF-8 text, one entry a line; at most kLargestFile bytes):
//   "translation <language> <code page>"   four hex digits each; the file's translations, in order
//   "[<language><code page>]"              eight hex digits: the string table that the lines below fill
//   "<name>=<value>"                       one string of that table; the value runs to the line's end
// Carriage returns at a line's end are dropped. Empty lines and lines that start with "#" are comments; a
// name before any table header, or a line that follows none of these forms, makes the whole file
// unreadable. Hex digits are read in either case. A value is at most kLargestValue UTF-16 units; a longer
// one is cut there (and loses the carriage returns the cut leaves at its end).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    bool operator==(const VersionTranslation&) const = default;
};

class VersionResource {
  public:
    static constexpr std::size_t kLargestFile = 64 * 1024;
    static constexpr std::size_t kLargestValue = 1024;

    // False, and the resource left empty, when the text is not in the format above.
    bool Parse(std::string_view utf8);
    // The text of the format above, which Parse reads back.
    std::string Format() const;

    // A sub-block as the system's version query names it: "\VarFileInfo\Translation" answers whether there
    // is a translation (the first one is FirstTranslation), "\StringFileInfo\<8 hex digits>\<name>" the
    // string of that table. No value when there is none.
    std::optional<std::u16string> Query(std::u16string_view subBlock) const;
    std::optional<VersionTranslation> FirstTranslation() const;

    void AddTranslation(VersionTranslation translation) { translations_.push_back(translation); }
    void SetString(VersionTranslation table, std::u16string name, std::u16string value);

  private:
    std::vector<VersionTranslation> translations_;
    // Keyed by language << 16 | code page.
    std::map<std::uint32_t, std::map<std::u16string, std::u16string>> tables_;
};

// The version information of the file: "<file>.version" read and parsed. No value when it is missing,
// larger than the limit or not in the format.
std::optional<VersionResource> ReadVersionResource(const std::string& file);

}  // namespace platform
