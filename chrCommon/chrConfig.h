#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chrCommon/chrMString.h"

namespace devUZI {

// Reads "key = value" lines into an ordered table of text pairs. Values are text; numbers are converted
// only on request. Keys are unique: the first accepted occurrence stays, also across several loads.
class chrConfig {
  public:
    chrConfig() = default;
    virtual ~chrConfig() = default;

    // False when the file cannot be opened (the table is unchanged).
    bool Load(const char* path);
    // Adds the entries of the text; never clears the table.
    bool Parse(const std::string& text);

    // False and out untouched when the key is absent.
    bool GetString(const std::string& key, std::string& out) const;
    // A found value is assigned to the library string, so an empty value leaves it as it was.
    bool GetString(const std::string& key, chrMString& out) const;
    // strtoul of the stored value in the given base; true whenever the key exists, number or not.
    bool GetNumber(const std::string& key, std::uint32_t& out, std::int32_t base) const;
    bool HasKey(const std::string& key) const;
    bool IsEmpty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }

    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

  private:
    static void CutAtCarriageReturn(std::string& line);
    static void TrimRight(std::string& text);
    static void TrimLeft(std::string& text);
    static void Trim(std::string& text);
    const std::string* Find(const std::string& key) const;

    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace devUZI
