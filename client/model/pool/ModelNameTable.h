#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Which model file and frame show an object of a template id: one model for ground areas, one for space.
struct ModelListEntry {
    uint32_t templateId = 0;
    std::u16string name, frameName, groundModel, spaceModel;

    // The ground model for variant 0, the space model for 1; null for any other.
    const std::u16string* GetModelPath(int32_t variant) const {
        return variant == 0 ? &groundModel : variant == 1 ? &spaceModel : nullptr;
    }
};

// The entries of the model list file ("ItemData.elt"), by template id; the first entry of an id wins. One
// table lives from its first use to the end of the program.
class ModelNameTable {
  public:
    static constexpr char16_t kModelListPath[] = u"./resource/OBJECT/obj_0012/ItemData.elt";

    static ModelNameTable& Instance();
    static void DestroyInstance();

    // Adds the file's entries to the table and takes its folder: false, nothing changed, when it cannot be
    // opened. An entry with a name over 259 units or a model name leading out of the folder is left out; a
    // file cut short keeps the entries before the cut.
    bool LoadModelList(const char16_t* path);
    // A copy of the id's entry whose model names are full paths (the folder, "/", the name); false, the
    // entry untouched, for an unknown id.
    bool Lookup(ModelListEntry& entry, const uint32_t& templateId) const;
    void Insert(const ModelListEntry& entry) { entries_.emplace(entry.templateId, entry); }
    void Clear() { entries_.clear(); }
    // The list file's folder with a closing "/"; empty before the first load.
    const std::u16string& Folder() const { return folder_; }

  private:
    std::map<uint32_t, ModelListEntry> entries_;
    std::u16string folder_;
};
