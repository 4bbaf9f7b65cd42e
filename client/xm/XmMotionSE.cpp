/*
 * Loads timed sound lists and plays them against a model's motion. A list owns one record per
 * motion, keyed by name; a record owns entries sorted by start frame, and an entry draws one of
 * its candidate sounds, or none, from a random number. The manager owns just its channels and
 * points into a list it does not own, so that list and its current record must outlive their use.
 * SetMotionSEList comes first, then ChangeMotion fires the entries at frame 0, and Update, called
 * per frame, fires the later ones.
 */
#include "client/xm/XmMotionSE.h"

#include <algorithm>
#include <cmath>

#include "client/xm/XmFileBase.h"
#include "client/xm/XmRootManager.h"
#include "qn/QnGlobal.h"

namespace {

constexpr uint16_t kFirstVersion = 0x100;
// The same number as kCurrentVersion (0x101), as the signed value the log lines print.
constexpr int32_t kCheckedCurrentVersion = 257;
// The least a record of each kind takes: an empty name and its counts and fields.
constexpr uint32_t kMotionBytes = 2 + 2;
// Four 16-bit fields: start, living time, type and sound count.
constexpr uint32_t kEntryBytes = 2 * 4;
// An empty name, two 16-bit fields and four single bytes make 10. The two distances are left out
// because version 0x100 has none, so the minimum holds for both versions.
constexpr uint32_t kResourceBytes = 2 + 2 + 2 + 4;

bool VersionKnown(uint16_t version) {
    return version >= kFirstVersion && version <= CXmMotionSEList::kCurrentVersion;
}

// One resource record, each value through its setter (a refused one keeps the default).
bool ReadResource(tagQN_FILE* file, uint16_t version, CXmSEResource& resource) {
    std::u16string name;
    int16_t living = 0, frequency = 0;
    uint8_t priority = 0, volume = 0, loop = 0, repeat = 0;
    if (!CXmFileBase::ReadString(file, name) || !XmRead(file, living) || !XmRead(file, frequency) ||
        !XmRead(file, priority) || !XmRead(file, volume) || !XmRead(file, loop) || !XmRead(file, repeat))
        return false;
    resource.SetResourceName(name);
    // The file counts in tenths and the fraction is dropped toward zero: 25 gives 2.5, stored as
    // 2.
    resource.livingTime = int16_t(std::trunc(double(living) * 0.1));
    resource.SetFrequency(frequency);
    resource.SetPriority(priority);
    resource.SetVolmuRatio(volume);
    resource.loop = loop;
    // The file's flag is the opposite of the field: repeat 0 means play once.
    resource.playOnce = repeat == 0 ? 1 : 0;
    // A version 0x100 record ends here, and its distances keep their defaults. Reading on would
    // eat into the next record.
    if (version < CXmMotionSEList::kCurrentVersion) return true;
    uint16_t maxDistance = 0, minDistance = 0;
    if (!XmRead(file, maxDistance) || !XmRead(file, minDistance)) return false;
    resource.SetMaxDistance(maxDistance);
    resource.SetMinDistance(minDistance);
    return true;
}

}  // namespace

// An unknown type is logged and the entry stays kXmSEFirst, so dataType_ holds one of the three
// enum values.
CXmMotionSEResource::CXmMotionSEResource(uint32_t dataType) {
    if (dataType > kXmSEUniform) {
        XmLog().Report(xm_error::kUnsupportedType, u"CXmMotionSEResource::CXmMotionSEResource",
                       u"DataType = %d", {int32_t(dataType)});
        return;
    }
    dataType_ = dataType;
}

void CXmMotionSEResource::SetStartFrame(float frame) {
    if (frame < 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMotionSEResource::SetStartFrame",
                       u"Start Frame = %0.3f", {double(frame)});
        return;
    }
    startFrame_ = frame;
}

void CXmMotionSEResource::SetLivingTime(float time) {
    if (time < 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMotionSEResource::SetLivingTime",
                       u"Living Time = %0.3f", {double(time)});
        return;
    }
    livingTime_ = time;
}

// Type 0 takes a single sound. For the weighted type the sum with the new sound may reach 100 but
// not pass it: with 60 and 30 listed, 10 is accepted and 20 is refused, without a log line. The
// uniform type has no limit.
bool CXmMotionSEResource::AddSEResource(const CXmSEResource& resource) {
    if (dataType_ == kXmSEFirst && !resources_.empty()) {
        XmLog().Report(xm_error::kListFull, u"CXmMotionSEResource::AddSEResource",
                       u"Data Type = %d , Data Count = %d", {int32_t(dataType_), int32_t(resources_.size())});
        return false;
    }
    if (dataType_ == kXmSEWeighted) {
        int32_t total = resource.Frequency();
        for (const CXmSEResource& listed : resources_) total += listed.Frequency();
        if (total > 100) return false;
    }
    resources_.push_back(resource);
    return true;
}

const CXmSEResource* CXmMotionSEResource::GetSEResourceFromIdx(uint32_t index) const {
    if (index < resources_.size()) return &resources_[index];
    XmLog().Report(xm_error::kOutOfRange, u"CXmMotionSEResource::GetSEResourceFromIdx",
                   u"Data Count = %d , Index = %d", {int32_t(resources_.size()), int32_t(index)});
    return nullptr;
}

const CXmSEResource* CXmMotionSEResource::SelectSEResource(uint32_t r) const {
    if (resources_.empty()) return nullptr;
    switch (dataType_) {
        case kXmSEWeighted: {
            // Walks the frequencies as consecutive ranges. With 30 and 50, a draw of 30 takes the
            // first sound; 31 leaves 1 and takes the second; 81 leaves 51, then 1, and chooses
            // none. Draws above the sum are therefore silence. The signed 64-bit type holds any
            // 32-bit draw and keeps the comparison signed.
            int64_t left = r;
            for (const CXmSEResource& resource : resources_) {
                if (resource.Frequency() >= left) return &resource;
                left -= resource.Frequency();
            }
            return nullptr;
        }
        case kXmSEUniform: {
            // One draw serves twice: the remainder picks the sound and the whole value is held
            // against its frequency. With three sounds, 50 picks the third (50 % 3 = 2), which is
            // returned if its frequency is at least 50.
            const CXmSEResource& resource = resources_[r % resources_.size()];
            return int64_t(r) > resource.Frequency() ? nullptr : &resource;
        }
        default:
            return &resources_.front();
    }
}

// The data type stays, so a cleared entry takes new sounds under the same rule.
void CXmMotionSEResource::Clear() {
    resources_.clear();
    startFrame_ = livingTime_ = 0.0f;
}

CXmMotionSEData::CXmMotionSEData(const std::u16string& name) : name_(u"NoMotion") {
    if (QnIsValidString(name.c_str()) != 0)
        name_ = name;
    else
        XmLog().Report(xm_error::kNameNotFound, u"CXmMotionSEData::CXmMotionSEData", u"Motion Name = %s",
                       {name});
}

// Reads the name, the entry count, then each entry with its sounds. A failure midway leaves the
// entries read so far in place, so a caller must discard the record when this returns false, as
// CXmMotionSEList::LoadData does.
bool CXmMotionSEData::LoadData(tagQN_FILE* file, uint16_t version) {
    constexpr const char16_t* kMethod = u"CXmMotionSEData::LoadData";
    if (!file) {
        XmLog().Report(xm_error::kNoFile, kMethod, u"File Null");
        return false;
    }
    if (!VersionKnown(version)) {
        XmLog().Report(xm_error::kVersion, kMethod, u"Current Version = %d , Load Version = %d",
                       {kCheckedCurrentVersion, int32_t(version)});
        return false;
    }
    Clear();
    uint16_t entries = 0;
    if (!CXmFileBase::ReadString(file, name_) || !XmRead(file, entries) ||
        !XmCountFits(file, entries, kEntryBytes))
        return false;
    for (uint16_t i = 0; i < entries; ++i) {
        uint16_t start = 0, living = 0, type = 0, count = 0;
        if (!XmRead(file, start) || !XmRead(file, living) || !XmRead(file, type)) return false;
        // Checked before the entry is made, because the entry's constructor would quietly fall
        // back to type 0.
        if (type > kXmSEUniform) {
            XmLog().Report(xm_error::kUnsupportedType, kMethod, u"Index = %d SEData Type = %d",
                           {int32_t(i), int32_t(type)});
            return false;
        }
        // Times are stored in tenths of a frame: 125 becomes 12.5. The pointer stays good while
        // sounds are added, since the record holds entries by unique_ptr.
        CXmMotionSEResource* entry = AddNewData(float(start) * 0.1f, type);
        if (!entry) return false;
        entry->SetLivingTime(float(living) * 0.1f);
        if (!XmRead(file, count) || !XmCountFits(file, count, kResourceBytes)) return false;
        for (uint16_t k = 0; k < count; ++k) {
            CXmSEResource resource;
            // The add rules apply to file data too: a type 0 entry with two sounds, or weights
            // above 100, fails the whole load.
            if (!ReadResource(file, version, resource) || !entry->AddSEResource(resource)) return false;
        }
    }
    return true;
}

CXmMotionSEResource* CXmMotionSEData::AddNewData(float startFrame, uint32_t dataType) {
    if (startFrame < 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMotionSEData::AddNewData", u"Frame Time = %0.3f",
                       {double(startFrame)});
        return nullptr;
    }
    if (dataType > kXmSEUniform) {
        XmLog().Report(xm_error::kUnsupportedType, u"CXmMotionSEData::AddNewData", u"Data Type = %d",
                       {int32_t(dataType)});
        return nullptr;
    }
    auto entry = std::make_unique<CXmMotionSEResource>(dataType);
    entry->SetStartFrame(startFrame);
    // Start frame decides, then data type. upper_bound places a newcomer after its equals, so ties
    // keep the order they were added in. ChangeMotion relies on this sorting when it stops at the
    // first entry that does not start at 0.
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), entry, [](const auto& a, const auto& b) {
            return a->StartFrame() != b->StartFrame() ? a->StartFrame() < b->StartFrame()
                                                      : a->DataType() < b->DataType();
        });
    return entries_.insert(at, std::move(entry))->get();
}

const CXmMotionSEResource* CXmMotionSEData::GetSEResource(uint32_t index) const {
    if (index < entries_.size()) return entries_[index].get();
    XmLog().Report(xm_error::kOutOfRange, u"CXmMotionSEData::GetSEResource", u"Data Count = %d , Index = %d",
                   {int32_t(entries_.size()), int32_t(index)});
    return nullptr;
}

// Back to the placeholder name of a record without a motion; LoadData reads the real one
// afterwards.
void CXmMotionSEData::Clear() {
    entries_.clear();
    name_ = u"NoMotion";
}

bool CXmMotionSEList::LoadData(const char16_t* path) {
    return XmReadDataFile(path, u"XSEL", u"CXmMotionSEList::LoadData",
                          [this](tagQN_FILE* file) { return LoadData(file); });
}

bool CXmMotionSEList::LoadData(tagQN_FILE* file) {
    constexpr const char16_t* kMethod = u"CXmMotionSEList::LoadData";
    if (!file) {
        XmLog().Report(xm_error::kNoFile, kMethod, u"File Null");
        return false;
    }
    Clear();
    // Starts below the first accepted version, so a read that leaves it untouched is caught by the
    // version check that follows.
    uint16_t version = 255, motions = 0;
    XmRead(file, version);
    if (!VersionKnown(version)) {
        XmLog().Report(xm_error::kVersion, kMethod, u"Current Version = %d , Load Version = %d",
                       {kCheckedCurrentVersion, int32_t(version)});
        return false;
    }
    if (!XmRead(file, motions) || !XmCountFits(file, motions, kMotionBytes)) return false;
    for (uint16_t i = 0; i < motions; ++i) {
        // A valid throwaway name keeps the constructor from logging; LoadData replaces it with the
        // one in the file.
        auto data = std::make_unique<CXmMotionSEData>(u"TempData");
        // A motion named twice is refused by AddManageData and so fails the load. Records added
        // before the failure stay until the next Clear.
        if (!data->LoadData(file, version) || !AddManageData(std::move(data))) return false;
    }
    return true;
}

// The list keeps ownership of the returned record; null means an invalid name, which is logged, or
// a motion without sounds listed.
CXmMotionSEData* CXmMotionSEList::GetMotionSE(const std::u16string& motion) const {
    if (QnIsValidString(motion.c_str()) == 0) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmMotionSEList::GetMotionSE", u"Motion Name = %s",
                       {motion});
        return nullptr;
    }
    return motions_.Lookup(motion.c_str(), uint32_t(motion.size()));
}

// Takes the record over only on success; on each refusal the unique_ptr deletes it on return.
bool CXmMotionSEList::AddManageData(std::unique_ptr<CXmMotionSEData> data) {
    if (!data) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmMotionSEList::AddManageData", u"Data Is NULL");
        return false;
    }
    const std::u16string& name = data->MotionName();
    if (motions_.Lookup(name.c_str(), uint32_t(name.size()))) {
        XmLog().Report(xm_error::kAlreadyRegistered, u"CXmMotionSEList::AddManageData", u"Motion Name = %s",
                       {name});
        return false;
    }
    if (!motions_.Insert(name.c_str(), data.get(), uint32_t(name.size()))) return false;
    // The table now holds the raw pointer. Letting go earlier would leak the record when the
    // insert is refused.
    data.release();
    return true;
}

bool CXmMotionSEList::RemoveSEData(const std::u16string& motion) {
    if (QnIsValidString(motion.c_str()) == 0) {
        XmLog().Report(xm_error::kNameNotFound, u"CXmMotionSEList::RemoveSEData", u"Motion Name = %s",
                       {motion});
        return false;
    }
    // The local pointer takes the record over from the table and deletes it on return, after its
    // key has been erased.
    std::unique_ptr<CXmMotionSEData> data(motions_.Lookup(motion.c_str(), uint32_t(motion.size())));
    if (!data) return false;
    motions_.Erase(motion.c_str(), uint32_t(motion.size()));
    return true;
}

void CXmMotionSEList::Clear() {
    // The table stores raw pointers, so the records are deleted here before it is replaced by an
    // empty one.
    for (uint32_t slot = 0; slot < motions_.SlotCount(); ++slot) delete motions_.ValueAt(slot);
    motions_ = WideKeyHashTable<CXmMotionSEData*>();
}

// Drops channels and current motion first, since they belong to the former list. Null detaches the
// manager.
bool CXmMotionSEManager::SetMotionSEList(CXmMotionSEList* list) {
    Clear();
    list_ = list;
    return true;
}

void CXmMotionSEManager::Clear() {
    channels_.clear();
    list_ = nullptr;
    current_ = nullptr;
    lastFired_ = -1;
    oneLoopFrame_ = 0.0f;
}

// False only for an invalid name or a loop length that is not positive. A motion the list does not
// know is a success that stops the sounds, and without a list just the loop length and previous
// frame are set.
bool CXmMotionSEManager::ChangeMotion(const std::u16string& motion, float oneLoopFrame) {
    constexpr const char16_t* kMethod = u"CXmMotionSEManager::ChangeMotion";
    if (QnIsValidString(motion.c_str()) == 0) {
        XmLog().Report(xm_error::kNameNotFound, kMethod, u"Motion Name = %s", {motion});
        return false;
    }
    if (oneLoopFrame <= 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, kMethod, u"One Loop Frame = %0.3f",
                       {double(oneLoopFrame)});
        return false;
    }
    if (list_) {
        // The running motion goes on undisturbed: channels, last fired index and the loop length
        // given earlier are all kept.
        if (current_ && current_->MotionName() == motion) return true;
        CXmMotionSEData* data = list_->GetMotionSE(motion);
        if (!data) {
            channels_.clear();
            lastFired_ = -1;
            current_ = nullptr;
        } else {
            current_ = data;
            if (data->Count() == 0) {
                channels_.clear();
                return true;
            }
            // The old channels are set aside so that one already matching a newly drawn sound can
            // be carried over; those not claimed are destroyed at the end of this branch.
            std::vector<std::unique_ptr<CXmSEChannel>> leftover = std::move(channels_);
            channels_.clear();
            lastFired_ = -1;
            for (uint32_t i = 0; i < data->Count() && channels_.size() < kMaxChannels; ++i) {
                const CXmMotionSEResource& entry = *data->GetSEResource(i);
                // Entries are sorted, so the first later start ends the scan. With starts 0, 0 and
                // 12.5, two channels are set up, lastFired_ becomes 1 and the third entry is left
                // to Update.
                if (entry.StartFrame() != 0.0f) break;
                // The draw may choose no sound; the entry still takes a channel and counts as
                // fired.
                const CXmSEResource* resource =
                    entry.SelectSEResource(CXmRootManager::GetInstance().GetRandom());
                auto reused = std::find_if(leftover.begin(), leftover.end(),
                                           [&](const auto& channel) { return channel->Matches(resource); });
                std::unique_ptr<CXmSEChannel> channel;
                if (reused != leftover.end()) {
                    channel = std::move(*reused);
                    leftover.erase(reused);
                } else {
                    channel = std::make_unique<CXmSEChannel>();
                }
                channel->Setup(resource, entry.LivingTime(), int32_t(i));
                channels_.push_back(std::move(channel));
                lastFired_ = int32_t(i);
            }
        }
    }
    oneLoopFrame_ = oneLoopFrame;
    previousFrame_ = 0.0f;
    return true;
}

void CXmMotionSEManager::Update(float currentFrame, float frameTime) {
    if (!current_ || current_->Count() == 0) return;
    std::vector<std::unique_ptr<CXmSEChannel>> free;
    // Runs backwards because erasing shifts the channels behind the index, which have been visited
    // already.
    for (size_t i = channels_.size(); i-- > 0;) {
        channels_[i]->DecreaseLiveTime(frameTime);
        if (channels_[i]->IsFinished()) {
            // Finished channels are kept for reuse within this call and destroyed at its end.
            free.push_back(std::move(channels_[i]));
            channels_.erase(channels_.begin() + ptrdiff_t(i));
        }
    }
    int32_t idx = lastFired_;
    const auto carries = [](const auto& list, int32_t index) {
        return std::any_of(list.begin(), list.end(), [index](const auto& c) { return c->Index() == index; });
    };
    while (channels_.size() < kMaxChannels) {
        idx = FindNextSE(currentFrame, frameTime, idx);
        if (idx < 0) break;
        const CXmMotionSEResource* entry = current_->GetSEResource(uint32_t(idx));
        if (!entry) break;
        // The entry fired last may not start again while a channel carries it, nor in the call in
        // which that channel finished. With a single entry, the finishing frame ends here, and a
        // later call can fire it again once free no longer holds it.
        if (idx == lastFired_ && (carries(channels_, idx) || carries(free, idx))) break;
        std::unique_ptr<CXmSEChannel> channel;
        if (!free.empty()) {
            channel = std::move(free.front());
            free.erase(free.begin());
        } else {
            channel = std::make_unique<CXmSEChannel>();
        }
        channel->Setup(entry->SelectSEResource(CXmRootManager::GetInstance().GetRandom()),
                       entry->LivingTime(), idx);
        channels_.push_back(std::move(channel));
        lastFired_ = idx;
    }
    for (const auto& channel : channels_) channel->PlayIfPending();
    // Stored last, because FindNextSE above needs the frame of the call before to notice the end
    // of a loop.
    previousFrame_ = currentFrame;
}

// The index is a place in the channel list, not an entry index; one out of range is ignored.
void CXmMotionSEManager::SetPosition(const tagQN_3DVECTOR& position, int32_t index) {
    if (index == -1) {
        for (const auto& channel : channels_) channel->SetPosition(position);
    } else if (index >= 0 && size_t(index) < channels_.size()) {
        channels_[size_t(index)]->SetPosition(position);
    }
}

int32_t CXmMotionSEManager::FindNextSE(float t, float dt, int32_t from) const {
    const uint32_t n = current_ ? current_->Count() : 0;
    if (n == 0) return -1;
    // Starts behind the last fired entry and wraps; from -1 the unsigned sum overflows to 0, the
    // first entry.
    uint32_t idx = (uint32_t(from) + 1) % n;
    // The same moment counted from the loop before, for windows that run over the loop's end. With
    // a loop of 30, an entry at 28 living 5 frames ends at 33; at frame 2, t2 is 32 and lies
    // inside.
    const float t2 = t + oneLoopFrame_;
    // Up to n - 1 candidates are tested; after them the next one is taken untested.
    for (uint32_t tested = 0; n > 1 && tested + 1 < n; ++tested) {
        const CXmMotionSEResource& entry = *current_->GetSEResource(idx);
        const float start = entry.StartFrame(), end = start + entry.LivingTime();
        // Both ends are exclusive, so an entry starting at 0 does not match at frame 0;
        // ChangeMotion fires that one.
        if ((start < t && t < end) || (start < t2 && t2 < end)) break;
        idx = (idx + 1) % n;
    }
    // Coming back round to the last fired entry counts only when the loop is ending. With three
    // entries and from 0, entries 1 and 2 are tested and 0 is left: for a loop of 30, a previous
    // frame of 10 plus 1 gives -1, while 29.5 plus 1 lets entry 0 return.
    if (int32_t(idx) == from && previousFrame_ + dt < oneLoopFrame_) return -1;
    return int32_t(idx);
}
