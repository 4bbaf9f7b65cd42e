#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/xm/WideKeyHashTable.h"
#include "client/xm/XmSEPlayer.h"
#include "client/xm/XmSEResource.h"

struct tagQN_FILE;

// Sound effects timed on a model's motions: an SE list (".XSEL") holds, per motion, entries sorted by their
// start frame, each with its candidate sounds; a model's manager fires the entries whose window the motion
// frame passes into at most two channels.

// How an entry chooses among its sounds.
enum XmSEDataType : uint32_t {
    kXmSEFirst = 0,     // the one sound
    kXmSEWeighted = 1,  // by frequency, the frequencies adding up to at most 100
    kXmSEUniform = 2,   // one at random, which sounds unless the draw passes its frequency
};

class CXmMotionSEResource {
  public:
    explicit CXmMotionSEResource(uint32_t dataType = kXmSEFirst);

    void SetStartFrame(float frame);
    void SetLivingTime(float time);
    // A copy of the sound by the data type's rule.
    bool AddSEResource(const CXmSEResource& resource);
    const CXmSEResource* GetSEResourceFromIdx(uint32_t index) const;
    // The sound the draw r chooses, or none.
    const CXmSEResource* SelectSEResource(uint32_t r) const;
    void Clear();

    uint32_t DataType() const { return dataType_; }
    float StartFrame() const { return startFrame_; }
    float LivingTime() const { return livingTime_; }
    uint32_t Count() const { return uint32_t(resources_.size()); }

  private:
    std::vector<CXmSEResource> resources_;
    uint32_t dataType_ = kXmSEFirst;
    float startFrame_ = 0.0f;
    float livingTime_ = 0.0f;
};

class CXmMotionSEData {
  public:
    explicit CXmMotionSEData(const std::u16string& name);

    // One motion record of the file.
    bool LoadData(tagQN_FILE* file, uint16_t version);
    // A new entry in its sorted place (start frame, then data type).
    CXmMotionSEResource* AddNewData(float startFrame, uint32_t dataType);
    const CXmMotionSEResource* GetSEResource(uint32_t index) const;
    void Clear();

    const std::u16string& MotionName() const { return name_; }
    uint32_t Count() const { return uint32_t(entries_.size()); }

  private:
    std::vector<std::unique_ptr<CXmMotionSEResource>> entries_;
    std::u16string name_;
};

class CXmMotionSEList {
  public:
    static constexpr uint16_t kCurrentVersion = 0x101;

    ~CXmMotionSEList() { Clear(); }

    bool LoadData(const char16_t* path);
    // The whole file or nothing usable: any failure fails the load.
    bool LoadData(tagQN_FILE* file);
    CXmMotionSEData* GetMotionSE(const std::u16string& motion) const;
    bool AddManageData(std::unique_ptr<CXmMotionSEData> data);
    bool RemoveSEData(const std::u16string& motion);
    void Clear();
    uint32_t Count() const { return motions_.EntryCount(); }

  private:
    WideKeyHashTable<CXmMotionSEData*> motions_;
};

class CXmMotionSEManager {
  public:
    static constexpr size_t kMaxChannels = 2;

    ~CXmMotionSEManager() { Clear(); }

    bool SetMotionSEList(CXmMotionSEList* list);
    void Clear();
    // The motion playing now and the length of its loop in frames.
    bool ChangeMotion(const std::u16string& motion, float oneLoopFrame);
    // Once a frame: channels age and finish, entries whose window the frame is in fire, pending players
    // register.
    void Update(float currentFrame, float frameTime);
    // -1: every channel's player.
    void SetPosition(const tagQN_3DVECTOR& position, int32_t index);
    // The next entry to fire after index from, or -1.
    int32_t FindNextSE(float currentFrame, float frameTime, int32_t from) const;

    CXmMotionSEList* List() const { return list_; }
    const std::vector<std::unique_ptr<CXmSEChannel>>& Channels() const { return channels_; }
    int32_t LastFiredIndex() const { return lastFired_; }

  private:
    CXmMotionSEList* list_ = nullptr;
    CXmMotionSEData* current_ = nullptr;
    std::vector<std::unique_ptr<CXmSEChannel>> channels_;
    int32_t lastFired_ = -1;
    float oneLoopFrame_ = 0.0f;
    float previousFrame_ = 0.0f;
};
