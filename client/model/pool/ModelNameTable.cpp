/*
 * Reads the model list file into a map by template id and hands out copies of its entries with
 * full model paths. Loading stores the bare names and, apart from them, the list's folder; Lookup
 * joins the two in the caller's copy, so the stored entries stay as they were read. One table is
 * shared by the whole program: the first Instance call makes it, and after DestroyInstance the
 * next call starts an empty one.
 */
#include "client/model/pool/ModelNameTable.h"

#include "client/core/LongLived.h"
#include "client/model/ModelFileReader.h"
#include "client/xm/XmFileBase.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnPath.h"

namespace {

constexpr uint32_t kNameLimit = 259;  // the file's 260-unit name buffers

LongLivedSlot<ModelNameTable>& Held() {
    static LongLivedSlot<ModelNameTable> table;
    return table;
}

// One name, read whole; false at the end of the file. A name over the limit is read past and marked.
bool ReadName(QnByteReader& in, std::u16string& name, bool& fits) {
    // One flag gathers the verdict on an entry's four names, so a later name that fits must not
    // set it back to true.
    const uint16_t length = in.U16();
    if (!in.Ok() || !in.Fits(length, 2)) return false;
    name.resize(length);
    for (char16_t& unit : name) unit = char16_t(in.U16());
    fits = fits && length <= kNameLimit;
    return true;
}

}  // namespace

ModelNameTable& ModelNameTable::Instance() {
    LongLivedSlot<ModelNameTable>& table = Held();
    if (!table) table = std::make_unique<ModelNameTable>();
    return *table;
}

void ModelNameTable::DestroyInstance() { Held().reset(); }

bool ModelNameTable::LoadModelList(const char16_t* path) {
    tagQN_FILE* file = OpenModelFile(path);
    if (!file) return false;
    folder_ = QnGetFilePath(path).c_str();  // with its closing separator
    if (folder_.empty() || folder_.back() != u'/') folder_ += u'/';
    QnByteReader in = ModelFileBody(*file);
    const uint16_t count = in.U16();
    for (uint16_t i = 0; i < count; ++i) {
        ModelListEntry entry;
        entry.templateId = in.U32();
        bool fits = in.Ok();
        // A too long name does not end the loop: an entry carries no size to skip by, so its names
        // have to be read to reach the next entry.
        if (!ReadName(in, entry.name, fits) || !ReadName(in, entry.frameName, fits) ||
            !ReadName(in, entry.groundModel, fits) || !ReadName(in, entry.spaceModel, fits))
            break;
        if (fits && XmStaysUnderRoot(entry.groundModel) && XmStaysUnderRoot(entry.spaceModel)) Insert(entry);
    }
    CloseModelFile(file);
    return true;
}

bool ModelNameTable::Lookup(ModelListEntry& entry, const uint32_t& templateId) const {
    const auto found = entries_.find(templateId);
    if (found == entries_.end()) return false;
    entry = found->second;
    entry.groundModel = folder_ + u"/" + entry.groundModel;
    entry.spaceModel = folder_ + u"/" + entry.spaceModel;
    return true;
}
