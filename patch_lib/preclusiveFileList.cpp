/*
 * Holds wildcard patterns, stores them as a count followed by the strings, and takes the files
 * they match on disk out of a list of removals. Writing and reading put each pattern through the
 * same plain-name check, because ApplyKeepPatterns joins it to the install folder unchecked.
 */
#include "patch_lib/preclusiveFileList.h"

#include <algorithm>

#include "patch_lib/ListFields.h"
#include "patch_lib/RelativeName.h"
#include "patch_lib/commonUtilFunc.h"

bool preclusiveFileList::SerializeToBuffer(serialbuffer& buffer) const {
    return SerializeFieldsToBuffer(*this, buffer);
}

bool preclusiveFileList::DeserializeFromBuffer(serialbuffer& buffer) {
    return DeserializeFieldsFromBuffer(*this, buffer);
}

bool preclusiveFileList::WriteFields(serializer& out) const {
    if (!out.WriteCount(static_cast<std::uint32_t>(patterns_.size()))) return false;
    return std::all_of(patterns_.begin(), patterns_.end(), [&](const std::u16string& pattern) {
        return IsPlainRelativeName(pattern) && out.WriteWString(pattern);
    });
}

bool preclusiveFileList::ReadFields(serializer& in) {
    // A read that fails part way leaves the patterns taken in so far.
    patterns_.clear();
    std::uint32_t count = 0;
    // Every pattern costs at least its count and one unit.
    if (!ReadListCount(in, count, 3)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::u16string pattern;
        if (!ReadListString(in, pattern) || !IsPlainRelativeName(pattern)) return false;
        patterns_.push_back(std::move(pattern));
    }
    return true;
}

void preclusiveFileList::ApplyKeepPatterns(const fileRecordList& removed, fileRecordList& kept,
                                           std::u16string_view installFolder) const {
    std::u16string root(installFolder);
    if (root.empty() || root.back() != u'\\') root += u'\\';
    // The caller may pass one list as both; the copy is then skipped and records are removed in
    // place.
    if (&kept != &removed) kept = removed;
    std::vector<std::u16string> names;
    for (const std::u16string& pattern : patterns_) {
        FindFilesMatching(root + pattern, names);
        const std::u16string folder = FolderOfPath(pattern);
        // Pattern save\*.dat finds slot1.dat, and the folder in front makes it save\slot1.dat,
        // relative to the root like the pattern.
        for (const std::u16string& name : names) kept.RemoveByPath(folder + name);
    }
}
