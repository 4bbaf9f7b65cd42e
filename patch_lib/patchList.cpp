/*
 * Passes a list's tag, version, records and patterns through the serializer in one fixed order
 * that writing and reading share, each stopping at the first field that fails.
 */
#include "patch_lib/patchList.h"

#include "patch_lib/ListFields.h"
#include "patch_lib/commonUtilFunc.h"

bool patchList::SerializeToBuffer(serialbuffer& buffer) const {
    return SerializeFieldsToBuffer(*this, buffer);
}

bool patchList::DeserializeFromBuffer(serialbuffer& buffer) {
    return DeserializeFieldsFromBuffer(*this, buffer);
}

bool patchList::WriteFields(serializer& out) const {
    return out.WriteWString(tag) && out.WriteUInt32(version) && records.WriteFields(out) &&
           patterns.WriteFields(out);
}

bool patchList::ReadFields(serializer& in) {
    return ReadListString(in, tag) && in.ReadUInt32(version) && records.ReadFields(in) &&
           patterns.ReadFields(in);
}

bool ReadFileList(patchList& list, std::u16string_view path) {
    // Reading overwrites both fields, so the expected values are copied first; a refused list may
    // already hold the file's values.
    const std::u16string tag = list.tag;
    const std::uint32_t version = list.version;
    return ReadWholeFile(list, path) && list.tag == tag && list.version == version;
}
