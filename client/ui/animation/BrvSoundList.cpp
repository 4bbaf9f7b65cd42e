#include "client/ui/animation/BrvSoundList.h"

#include <string>
#include <vector>

#include "client/ui/animation/BrvText.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

// The list's sounds are made as the UI's sounds.
constexpr uint32_t kListSoundFlags = 0x400C0;

}  // namespace

CBrvSoundEntry::~CBrvSoundEntry() {
    if (sound && QN::g_pGlobal->pAudio) QN::g_pGlobal->pAudio->DeleteSound(sound);
}

int CBrvSoundList::Load(const char16_t* path) {
    return BrvForEachLine(path, kBrvSoundLineBuffer,
                          [&](std::string_view line) {
                              // Only the last line-end character goes: a carriage return before the line feed
                              // stays.
                              const std::size_t end = line.find_last_of("\r\n");
                              if (end != std::string_view::npos) line = line.substr(0, end);
                              if (line.empty() || line.starts_with("//")) return;
                              const std::vector<std::u16string> pieces = BrvSplitTabs(BrvWiden(line));
                              // A line without a file name after its id adds nothing.
                              if (pieces.size() < 2) return;
                              AddSound(uint32_t(BrvParseInt(pieces[0])), pieces[1].c_str());
                          })
               ? 1
               : 0;
}

void CBrvSoundList::AddSound(uint32_t id, const char16_t* fileName) {
    auto entry = std::make_unique<CBrvSoundEntry>(id, tagQN_STRING(fileName ? fileName : u""));
    CQnAudio* audio = QN::g_pGlobal->pAudio;
    if (audio && BrvIsPlainName(entry->fileName))
        entry->sound = audio->CreateSound(entry->fileName.c_str(), 0, 0, kListSoundFlags, QN_GUID_NULL, 0);
    entries_.push_back(std::move(entry));
}

tagQN_SOUND* CBrvSoundList::Find(uint32_t id) const {
    for (const auto& entry : entries_)
        if (entry->id == id) return entry->sound;
    return nullptr;
}
