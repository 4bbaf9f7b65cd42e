#pragma once
// A file list: the records of one installed set and its keep patterns, under a tag and a version.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "patch_lib/fileRecordList.h"
#include "patch_lib/preclusiveFileList.h"

class patchList final : public serialObject {
  public:
    static constexpr std::u16string_view kTag = u"KQPL";
    static constexpr std::uint32_t kVersion = 1;

    bool SerializeToBuffer(serialbuffer& buffer) const override;
    bool DeserializeFromBuffer(serialbuffer& buffer) override;
    bool WriteFields(serializer& out) const;
    bool ReadFields(serializer& in);

    bool RefreshRecord(std::size_t index, std::u16string_view prefix) {
        return index < records.size() && records.Refresh(index, prefix);
    }
    void BuildFromFolder(std::u16string_view folder, bool withDigests) {
        records.BuildFromFolder(folder, withDigests);
    }
    void Compare(const patchList& newer, fileRecordList& changed, fileRecordList& added,
                 fileRecordList& removed) const {
        records.Compare(newer.records, changed, added, removed);
    }

    std::u16string tag{kTag};
    std::uint32_t version = kVersion;
    fileRecordList records;
    preclusiveFileList patterns;
};

// Loads the file into the list; true only when it reads whole and carries the list's own tag (compared
// exactly) and version.
bool ReadFileList(patchList& list, std::u16string_view path);
