#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "qn/string/QnString.h"

class QnFileSystem;

// The engine's resource folders, one slot per kind of resource.
enum class QnPathSlot : int {
    StateBlock,
    Sprite,
    Font,
    Object,
    ObjectAnimation,
    SoundEffect,
    Audio,
    Texture,
    Shader,
};
constexpr std::size_t kQnPathSlotCount = 9;
// Entries of one slot's folder list (index 0 to 5).
constexpr std::size_t kQnPathListSize = 6;

// Where the engine looks for resources named without a folder.
class CQnPath {
  public:
    // index -1 sets the slot's single folder (the list becomes that folder alone); 0 to 5 set an entry of
    // its list. Other indexes are ignored.
    void SetPath(QnPathSlot slot, const char16_t* folder, int index, int reserved = 0);
    // The slot's folders in search order (set entries only).
    std::vector<tagQN_STRING> Folders(QnPathSlot slot) const;
    // The resource path of name: a name with a folder part is taken from the root first, then from the
    // slot's folders; a bare name from the slot's folders in order. No value when nothing exists.
    std::optional<tagQN_STRING> Find(QnPathSlot slot, const char16_t* name, QnFileSystem& fileSystem) const;

  private:
    std::array<std::array<tagQN_STRING, kQnPathListSize>, kQnPathSlotCount> folders_;
};

// Length of a usable text: 0 for null, empty, or longer than kQnMaxValidString units (taken as not
// terminated).
constexpr std::size_t kQnMaxValidString = 0x7FFF;
std::size_t QnIsValidString(const char16_t* text);
std::size_t QnIsValidString(const char* text);

// Path parts; "\" and "/" both separate folders.
// The folder part with its last separator ("a/b/c.txt" -> "a/b/"); empty without a folder.
tagQN_STRING QnGetFilePath(const char16_t* path);
// The name after the last separator; the second argument is accepted for the callers and unused.
tagQN_STRING QnGetFileName(const char16_t* path, const void* reserved = nullptr);
std::string QnGetFileName(const char* path, const void* reserved = nullptr);
// The file name's extension without the dot; empty when it has none.
tagQN_STRING QnGetFileExtension(const char16_t* path);
tagQN_STRING QnRemoveFileExtension(const char16_t* path);
// The full path of a folder under the resource root: its parts joined by "/" and ending in "/", so a file
// name appended to it names a file in the folder ("./ANIM\\" -> "ANIM/"). Empty for null, an empty
// folder or one that would leave the root (an absolute path, a drive letter, a ".." part).
tagQN_STRING QnSetFullPath(const char16_t* folder);
