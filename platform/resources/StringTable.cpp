/*
 * Turns a text of numbered lines into a map from id to UTF-16 text and answers lookups from it.
 * LoadFile reads a whole file and hands it to Parse, which skips lines it cannot use, so true
 * means only that the file was opened. Parse adds to what the table already holds.
 */
#include "platform/resources/StringTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

constexpr uint32_t kLargestId = 0xFFFF;

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept. Before a letter
        // without a meaning of its own the backslash is dropped: "\q" gives "q".
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next == '\\' ? '\\' : next;
    }
    return out;
}

}  // namespace

bool StringTable::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    Parse(all.str());
    return true;
}

void StringTable::Parse(std::string_view utf8) {
    size_t start = 0;
    while (start < utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        size_t tab = line.find('\t');
        // The largest id has five digits. Refusing longer ones here also keeps the sum below
        // within 32 bits.
        if (tab == 0 || tab == std::string_view::npos || tab > 5) continue;
        uint32_t id = 0;
        bool digits = true;
        for (char c : line.substr(0, tab)) {
            if (c < '0' || c > '9') digits = false;
            id = id * 10 + static_cast<uint32_t>(c - '0');
        }
        if (!digits || id == 0 || id > kLargestId) continue;
        texts_[id] = Utf8ToUtf16(Unescape(line.substr(tab + 1)));
    }
}

std::u16string_view StringTable::Find(uint32_t id) const {
    auto it = texts_.find(id);
    // The view points into the table's own string, so it must not be kept past a new Parse of that
    // id or the table's end.
    return it == texts_.end() ? std::u16string_view{} : std::u16string_view{it->second};
}

std::string StringTable::ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

const StringTable& StringTable::Program() {
    // Built on the first call only. If the file cannot be opened the table stays empty, and later
    // calls do not try again.
    static const StringTable table = [] {
        StringTable t;
        t.LoadFile(ProgramFolder() + "/data/stringtable.txt");
        return t;
    }();
    return table;
}

}  // namespace platform
