#pragma once
// The records of a file list in the order they were built or read.
#include <cstddef>
#include <string_view>
#include <vector>

#include "patch_lib/fileRecord.h"

class fileRecordList final : public serialObject {
  public:
    bool SerializeToBuffer(serialbuffer& buffer) const override;
    bool DeserializeFromBuffer(serialbuffer& buffer) override;
    bool WriteFields(serializer& out) const;
    bool ReadFields(serializer& in);

    void Clear() { records_.clear(); }
    // The first record whose path equals record's, searched from hint to the end and then from the start
    // up to hint, so that lists in the same order are matched in one step each; -1 when none.
    std::ptrdiff_t Find(const fileRecord& record, std::size_t hint) const;
    bool RemoveByPath(std::u16string_view path);
    // The record's size and then its digest read afresh under prefix; false for an index past the end.
    bool Refresh(std::size_t index, std::u16string_view prefix);
    // The files under the folder, paths relative to it; with digests, a file that cannot be read (or
    // whose path could not be read back from a list) is left out.
    void BuildFromFolder(std::u16string_view folder, bool withDigests);
    // This list is the installed one, newer the one to install: changed and added take newer's records,
    // removed this list's, each in the order of the list it comes from. A record whose digest is equal is
    // unchanged whatever its size.
    void Compare(const fileRecordList& newer, fileRecordList& changed, fileRecordList& added,
                 fileRecordList& removed) const;

    void push_back(fileRecord record) { records_.push_back(std::move(record)); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const fileRecord& operator[](std::size_t i) const { return records_[i]; }
    fileRecord& operator[](std::size_t i) { return records_[i]; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

  private:
    std::vector<fileRecord> records_;
};
