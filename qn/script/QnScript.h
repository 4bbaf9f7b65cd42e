#pragma once

#include <memory>
#include <string>
#include <vector>

// Engine scripts (".rks", ".rdr"): resource-definer text (`formats/ResourceDefiner.h`) whose running
// defines the lights, fogs and particle sets it names on the block's graphics object.
struct tagQN_SCRIPT {
    std::u16string path;
    // Runs the script; 0 when it cannot be read or there is no graphics object. The arguments (0x20 at
    // start-up, 128 for effect scripts) are kept and change nothing.
    int Execute(uint32_t argument, const void* reserved);
};

class CQnScript {
  public:
    // Null when the file does not exist.
    tagQN_SCRIPT* CreateScriptObject(const char16_t* path, int32_t reserved);
    void DeleteScriptObject(tagQN_SCRIPT* script);

  private:
    std::vector<std::unique_ptr<tagQN_SCRIPT>> scripts_;
};
