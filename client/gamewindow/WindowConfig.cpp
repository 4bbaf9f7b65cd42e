/*
 * Keeps the stored state of the game windows in a map by layout window name and moves it between
 * the configuration file and the live windows. Load fills the map from the file through Parse, and
 * ApplyAll then sets the windows from the map. Save goes the other way: Capture reads the live
 * windows into the map, Serialise turns the map into bytes, and those replace the file. StoreEntry
 * is the one way into the map, so no entry has an empty key. Entries whose window does not exist
 * at the moment stay in the map and are saved again.
 */
#include "client/gamewindow/WindowConfig.h"

#include <algorithm>
#include <memory>

#include "client/core/LongLived.h"
#include "client/gamewindow/GameWindow.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "serial/serializer.h"

namespace {

constexpr char kMagic[] = "WC";
constexpr std::int32_t kRestoredShown[] = {201, 209, 242, 243, 245, 247, 250, 253, 254,
                                           257, 259, 260, 261, 262, 263, 264, 265, 293};

LongLivedSlot<WindowConfig>& Instance() {
    static LongLivedSlot<WindowConfig> config;
    return config;
}

bool ReadEntry(serializer& in, std::uint32_t version, WindowConfig::Entry& e) {
    // The two versions hold the same fields in exactly opposite order. The operands are read from
    // left to right and stop at the first failure, so their order is the file's order and must not
    // be rearranged.
    if (version == WindowConfig::kVersion)
        return in.ReadInt32(e.seeThrough) && in.ReadInt32(e.shown) && in.ReadInt16(e.y) &&
               in.ReadInt16(e.x) && in.ReadInt16(e.height) && in.ReadInt16(e.width) && in.ReadWString(e.key);
    return in.ReadWString(e.key) && in.ReadInt16(e.width) && in.ReadInt16(e.height) && in.ReadInt16(e.x) &&
           in.ReadInt16(e.y) && in.ReadInt32(e.shown) && in.ReadInt32(e.seeThrough);
}

bool WriteEntry(serializer& out, const WindowConfig::Entry& e) {
    // Has to match the kVersion branch of ReadEntry field for field; a change here needs a new
    // version number.
    return out.WriteInt32(e.seeThrough) && out.WriteInt32(e.shown) && out.WriteInt16(e.y) &&
           out.WriteInt16(e.x) && out.WriteInt16(e.height) && out.WriteInt16(e.width) &&
           out.WriteWString(e.key);
}

const char16_t* PathOr(const char16_t* fileName, const std::u16string& stored) {
    // A name that is not null wins even when it is empty. Otherwise the result points into the
    // stored string and is valid only while that string is unchanged.
    if (fileName) return fileName;
    return stored.empty() ? nullptr : stored.c_str();
}

}  // namespace

bool WindowConfigRestoresShown(std::int32_t windowId) {
    // The trade window (271) is not in the list, for example, so ApplyAll moves it to its stored
    // place but leaves its visibility alone.
    return std::find(std::begin(kRestoredShown), std::end(kRestoredShown), windowId) !=
           std::end(kRestoredShown);
}

WindowConfig& WindowConfig::GetInstance() {
    LongLivedSlot<WindowConfig>& config = Instance();
    // After DestroyInstance the next call makes a fresh object, with no entries and no path.
    if (!config) config = std::make_unique<WindowConfig>();
    return *config;
}

void WindowConfig::DestroyInstance() { Instance().reset(); }

std::int32_t WindowConfig::Load(const char16_t* fileName) {
    const char16_t* path = PathOr(fileName, path_);
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!path || !files) return 0;
    tagQN_FILE* file = files->CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1);
    if (!file) return 0;
    // The parser is handed the file object's own buffer, so the object is released only
    // afterwards, whether parsing worked or not.
    const std::int32_t parsed = Parse({file->GetBuffer(), file->GetSize()});
    files->DeleteFileObject(file);
    return parsed;
}

std::int32_t WindowConfig::Parse(std::span<const std::uint8_t> bytes) {
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    if (!in.BeginRead(buffer)) return 0;
    std::string magic;
    std::uint32_t version = 0, count = 0;
    // Only the first two characters count: "WCx" would pass, "W" or an empty string fails.
    if (!in.ReadString(magic) || magic.compare(0, 2, kMagic) != 0) return 0;
    if (!in.ReadUInt32(version) || (version != kVersion && version != kOldVersion)) return 0;
    if (!in.ReadUInt32(count)) return 0;
    // Each entry is kept as it is read: a file cut short keeps those before the cut, which the next save
    // writes again.
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        if (!ReadEntry(in, version, entry)) return 0;
        // An entry with an empty key is dropped and reading goes on; of two with the same key the
        // later one stays. The map is not cleared beforehand, so entries under other keys survive
        // a load.
        StoreEntry(entry.key, entry);
    }
    return 1;
}

std::optional<WindowConfig::Entry> WindowConfig::LookupEntry(const std::u16string& key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

bool WindowConfig::StoreEntry(const std::u16string& key, const Entry& entry) {
    if (key.empty()) return false;
    // The key argument overrides the entry's own key, which Capture leaves empty.
    Entry stored = entry;
    stored.key = key;
    entries_.insert_or_assign(key, stored);
    return true;
}

void WindowConfig::ApplyAll() {
    const CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
    for (const auto& [key, entry] : entries_) {
        const CUiLayout* layout = layouts.FindLayoutByName(key);
        // A name without a layout is passed over, but its entry stays in the map for the next
        // save.
        if (!layout) continue;
        const auto id = static_cast<std::int32_t>(layout->id);
        ApplyToWindow(id, WindowConfigRestoresShown(id) ? 1 : 0);
    }
}

std::int32_t WindowConfig::ApplyToWindow(std::int32_t windowId, std::int32_t showFlag) {
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(windowId);
    const CUiLayout* layout =
        CUiLayoutRegistry::GetInstance().FindLayout(static_cast<std::uint32_t>(windowId));
    if (!window || !layout || layout->windowName.empty()) return 0;
    const std::optional<Entry> entry = LookupEntry(layout->windowName);
    if (!entry) return 0;
    window->SetPosition(entry->x, entry->y);
    // A window of fixed size keeps its layout's size whatever the entry says.
    if (layout->style & ui_style::kResizable) window->SetSize(entry->width, entry->height);
    // With a flag of 1 a stored 0 is applied too, not only a stored 1; another flag leaves the
    // visibility as it is.
    if (showFlag == 1) window->ShowEx(entry->shown != 0, false, true);
    // Only a window with its toggle can leave see-through mode again.
    if (window->HasSeeThroughToggle()) {
        window->SetSeeThrough(entry->seeThrough != 0);
        CUiManager::GetInstance().ActivateWindow(nullptr);
    }
    return 1;
}

void WindowConfig::Capture() {
    CUiManager* manager = CUiManager::Existing();
    // Without a UI manager the map keeps what it had, and Save then writes those earlier entries.
    if (!manager) return;
    const CUiLayoutRegistry& layouts = CUiLayoutRegistry::GetInstance();
    const CUiPtrList<CUiWindow>& windows = manager->Windows();
    for (const CUiWindow* window = windows.Front(); window; window = windows.Next(window)) {
        const CUiLayout* layout = layouts.FindLayout(window->GetId());
        if (!layout) continue;
        Entry entry;
        window->GetPosition(entry.x, entry.y);
        window->GetSize(entry.width, entry.height);
        entry.shown = window->IsVisible() ? 1 : 0;
        entry.seeThrough = window->IsSeeThrough() ? 1 : 0;
        // A layout without a window name is refused by StoreEntry, so such a window is never
        // saved.
        StoreEntry(layout->windowName, entry);
    }
}

serialbuffer WindowConfig::Serialise() const {
    serialbuffer buffer;
    serializer out;
    bool ok = out.BeginWrite(buffer) && out.WriteString(kMagic) && out.WriteUInt32(kVersion) &&
              out.WriteUInt32(Count());
    // After the first failure no further entry is written, yet End still runs because it stands to
    // the left of the operator. A good buffer holds at least the header, which lets Save take size
    // 0 as the sign of a failure.
    for (const auto& [key, entry] : entries_) ok = ok && WriteEntry(out, entry);
    ok = out.End() && ok;
    if (!ok) buffer.Clear();
    return buffer;
}

std::int32_t WindowConfig::Save(const char16_t* fileName) {
    const char16_t* path = PathOr(fileName, path_);
    CQnFile* files = QN::g_pGlobal->pFile;
    if (!path || !files) return 0;
    Capture();
    const serialbuffer bytes = Serialise();
    if (bytes.Size() == 0) return 0;
    // Written whole to a replacement that takes the old file's place only when it was all written.
    tagQN_FILE* file = files->CreateFileObject(path, kQnGenericWrite, kQnCreateAlways, 9, 1);
    if (!file) return 0;
    const bool written = file->Write(bytes.Data(), static_cast<std::uint32_t>(bytes.Size())) != 0;
    if (!written) {
        // Abandoning, in place of the DeleteFileObject call below, keeps a partly written
        // replacement from taking the old file's place.
        files->AbandonFileObject(file);
        return 0;
    }
    // A complete write is not yet a success: the result of this last step decides between 1 and 0.
    return files->DeleteFileObject(file) ? 1 : 0;
}
