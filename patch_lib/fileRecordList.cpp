#include "patch_lib/fileRecordList.h"

#include <algorithm>

#include "patch_lib/ListFields.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"

namespace {

// Every record costs at least its path's count and one unit, its size and its digest's count.
constexpr std::size_t kLeastRecordBytes = 1 + 2 + 4 + 1;

}  // namespace

bool fileRecordList::SerializeToBuffer(serialbuffer& buffer) const {
    return SerializeFieldsToBuffer(*this, buffer);
}

bool fileRecordList::DeserializeFromBuffer(serialbuffer& buffer) {
    return DeserializeFieldsFromBuffer(*this, buffer);
}

bool fileRecordList::WriteFields(serializer& out) const {
    if (!out.WriteCount(static_cast<std::uint32_t>(records_.size()))) return false;
    return std::all_of(records_.begin(), records_.end(),
                       [&](const fileRecord& r) { return r.WriteFields(out); });
}

bool fileRecordList::ReadFields(serializer& in) {
    records_.clear();
    std::uint32_t count = 0;
    if (!ReadListCount(in, count, kLeastRecordBytes)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        fileRecord record;
        if (!record.ReadFields(in)) return false;
        records_.push_back(std::move(record));
    }
    return true;
}

std::ptrdiff_t fileRecordList::Find(const fileRecord& record, std::size_t hint) const {
    if (hint >= records_.size()) hint = 0;
    for (std::size_t i = hint; i < records_.size(); ++i) {
        if (records_[i].PathEquals(record)) return static_cast<std::ptrdiff_t>(i);
    }
    for (std::size_t i = 0; i < hint; ++i) {
        if (records_[i].PathEquals(record)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

bool fileRecordList::RemoveByPath(std::u16string_view path) {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const fileRecord& r) { return PathEqualsNoCase(r.path, path); });
    if (found == records_.end()) return false;
    records_.erase(found);
    return true;
}

bool fileRecordList::Refresh(std::size_t index, std::u16string_view prefix) {
    return index < records_.size() && records_[index].ReadSize(prefix) &&
           records_[index].ComputeDigest(prefix);
}

void fileRecordList::BuildFromFolder(std::u16string_view folder, bool withDigests) {
    std::u16string root(folder);
    if (root.empty() || root.back() != u'\\') root += u'\\';
    records_.clear();
    std::vector<std::u16string> paths;
    FindFilesRecursive(folder, paths);
    for (std::u16string& full : paths) {
        fileRecord record(std::move(full));
        record.path.erase(0, root.size());
        if (!IsPlainRelativeName(record.path)) continue;
        // The digest before the size, as the records were always built.
        if (withDigests && (!record.ComputeDigest(root) || !record.ReadSize(root))) continue;
        records_.push_back(std::move(record));
    }
}

void fileRecordList::Compare(const fileRecordList& newer, fileRecordList& changed, fileRecordList& added,
                             fileRecordList& removed) const {
    changed.Clear();
    added.Clear();
    removed.Clear();
    // This list's records that a newer record was paired with; one left unpaired is looked for in the newer
    // list afresh, as another record with its path may have taken the pairing.
    std::vector<bool> paired(records_.size());
    std::size_t hint = 0;
    for (const fileRecord& record : newer) {
        const std::ptrdiff_t found = Find(record, hint);
        if (found < 0) {
            added.push_back(record);
            continue;
        }
        hint = static_cast<std::size_t>(found);
        paired[hint] = true;
        if (!record.DigestEquals(records_[hint])) changed.push_back(record);
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // Lists in one order keep a path at about the same index in both.
        if (!paired[i] && newer.Find(records_[i], i) < 0) removed.push_back(records_[i]);
    }
}
