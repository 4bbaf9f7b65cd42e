#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// The program's table of numbered texts, read from a data file that ships with it.
//
// File format (UTF-8 text, one entry a line): the decimal id (1 to 65535), one tab, the text. In the
// text, "\n" stands for a line break, "\t" for a tab and "\\" for a backslash. Empty lines and lines
// that start with "#" are comments. A line that does not follow the format is skipped; an id given
// twice keeps its last text.
class StringTable {
  public:
    bool LoadFile(const std::string& path);
    void Parse(std::string_view utf8);

    // The text of an id; empty when the table has none.
    std::u16string_view Find(uint32_t id) const;
    size_t Size() const { return texts_.size(); }

    // The table of the running program: "data/stringtable.txt" in the program's folder, read once.
    static const StringTable& Program();
    // The folder of the running program's executable.
    static std::string ProgramFolder();

  private:
    std::map<uint32_t, std::u16string> texts_;
};

}  // namespace platform
