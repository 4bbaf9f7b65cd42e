#pragma once
// The keep patterns of a file list: files under the set's root that matching names keep from being
// deleted as obsolete.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "patch_lib/fileRecordList.h"
#include "patch_lib/serialObject.h"

class preclusiveFileList final : public serialObject {
  public:
    bool SerializeToBuffer(serialbuffer& buffer) const override;
    bool DeserializeFromBuffer(serialbuffer& buffer) override;
    // Both refuse a pattern that is no plain relative name.
    bool WriteFields(serializer& out) const;
    bool ReadFields(serializer& in);

    // kept := removed, less the first record of each file on disk under installFolder that a pattern
    // matches (in the pattern's folder only; folders that match are skipped, paths compared ignoring case).
    void ApplyKeepPatterns(const fileRecordList& removed, fileRecordList& kept,
                           std::u16string_view installFolder) const;

    void Clear() { patterns_.clear(); }
    void push_back(std::u16string pattern) { patterns_.push_back(std::move(pattern)); }
    std::size_t size() const { return patterns_.size(); }
    bool empty() const { return patterns_.empty(); }
    const std::u16string& operator[](std::size_t i) const { return patterns_[i]; }
    auto begin() const { return patterns_.begin(); }
    auto end() const { return patterns_.end(); }

  private:
    std::vector<std::u16string> patterns_;
};
