#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "serial/serialbuffer.h"

// Where the player left each game window (position, size, shown, see-through), by the window name of the
// window's layout; read from "./kqwindow.cfg" when the game scene starts, written at logout.
//
// The file goes through the serial archive without type tags (numbers big-endian, strings a 7-bit count
// and their units): the narrow string "WC", the version (4 written; 3 and 4 read), the entry count and the
// entries in key order. A version-4 entry is see-through, shown (32-bit), y, x, height, width (16-bit) and
// the key; a version-3 entry is the key, width, height, x, y, shown and see-through.
class WindowConfig {
  public:
    static constexpr std::uint32_t kVersion = 4;
    static constexpr std::uint32_t kOldVersion = 3;

    struct Entry {
        std::u16string key;
        std::int16_t x = 0, y = 0, width = 0, height = 0;
        std::int32_t shown = 0;
        std::int32_t seeThrough = 0;
        bool operator==(const Entry&) const = default;
    };

    static WindowConfig& GetInstance();
    static void DestroyInstance();

    void SetPath(const std::u16string& path) { path_ = path; }
    // Null reads the stored path. 1 when the file was read and parsed.
    std::int32_t Load(const char16_t* fileName);
    // 1 on success, the file's entries stored; 0 on a fault, the entries read before it stored and the
    // others untouched.
    std::int32_t Parse(std::span<const std::uint8_t> bytes);
    void ApplyAll();
    // 1 when an entry was applied to the window.
    std::int32_t ApplyToWindow(std::int32_t windowId, std::int32_t showFlag);
    std::optional<Entry> LookupEntry(const std::u16string& key) const;
    // An empty key is refused; an entry of the same key is replaced.
    bool StoreEntry(const std::u16string& key, const Entry& entry);
    // Every window of the UI manager that has a layout.
    void Capture();
    // The entries in the file's form.
    serialbuffer Serialise() const;
    // Captures the windows and writes the file; 0, the old file kept, when any write fails.
    std::int32_t Save(const char16_t* fileName);

    const std::map<std::u16string, Entry>& Entries() const { return entries_; }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries_.size()); }

  private:
    std::map<std::u16string, Entry> entries_;
    std::u16string path_;
};

// Windows whose stored shown flag is applied when the file is loaded.
bool WindowConfigRestoresShown(std::int32_t windowId);
