#pragma once

#include <cstdint>
#include <memory>

#include "qn/math/QnMath.h"

class CXmSEResource;
struct tagQN_SOUND;

// One engine voice of a sound effect, placed in the world.
class CXmSEPlayer {
  public:
    CXmSEPlayer() { Release(); }
    virtual ~CXmSEPlayer();
    CXmSEPlayer(const CXmSEPlayer&) = delete;
    CXmSEPlayer& operator=(const CXmSEPlayer&) = delete;

    // Takes the resource's distances and living time and a new play id.
    bool Initialize(const CXmSEResource* resource);
    // Stops a looping voice, gives the sound back, forgets the resource; every field to its default.
    void Release();
    // The engine sound of the resource's name.
    bool Ready();
    bool Play();
    bool Stop();
    // The voice's 3D placement to the engine (x mirrored while the sound manager mirrors).
    bool Update();
    bool IsPlaying() const;
    bool IsFinished() const;
    void DecreaseLiveTime(float frameTime);
    float UpdateDistance(const tagQN_3DVECTOR& listener);
    void SetConeOrientation(const tagQN_3DVECTOR& orientation);
    // 0 normal, 1 head-relative.
    void Set3DSoundMode(uint32_t mode);

    const CXmSEResource* Resource() const { return resource_; }
    tagQN_SOUND* Sound() const { return sound_; }
    uintptr_t PlayId() const { return playId_; }
    float DistanceSquared() const { return distanceSquared_; }
    float LivingTime() const { return livingTime_; }
    uint32_t SoundMode() const { return soundMode_; }
    const tagQN_3DVECTOR& ConeOrientation() const { return cone_; }
    float MinDistance() const { return minDistance_; }
    float MaxDistance() const { return maxDistance_; }

    tagQN_3DVECTOR position;
    tagQN_3DVECTOR velocity;

  private:
    friend class CXmSEPlayInvoker;
    bool registered_ = false;  // in the invoker's registration of this frame

    const CXmSEResource* resource_ = nullptr;
    tagQN_SOUND* sound_ = nullptr;
    tagQN_3DVECTOR cone_{0.0f, -1.0f, 0.0f};
    uintptr_t playId_ = 0;
    uint32_t soundMode_ = 0;
    float minDistance_ = 1.0f;
    float maxDistance_ = 1.0f;
    float distanceSquared_ = 0.0f;
    float livingTime_ = 0.0f;
};

// One frame-timed effect of a motion: a player of the effect's resource, started when pending.
class CXmSEChannel {
  public:
    static constexpr int32_t kNoIndex = -1;

    CXmSEChannel() { Release(); }
    virtual ~CXmSEChannel() { Release(); }
    CXmSEChannel(const CXmSEChannel&) = delete;
    CXmSEChannel& operator=(const CXmSEChannel&) = delete;

    // A new player of the resource (head-relative, facing +z), pending; the living time and entry index.
    void Setup(const CXmSEResource* resource, float livingTime, int32_t index);
    void Release();
    // Registers (or plays) the player while pending; a play-once one-shot stops being pending.
    bool PlayIfPending();
    void DecreaseLiveTime(float frameTime);
    bool IsFinished() const;
    // Both loop with a resource of the same name.
    bool Matches(const CXmSEResource* resource) const;
    CXmSEPlayer* SetPosition(const tagQN_3DVECTOR& position);

    CXmSEPlayer* Player() const { return player_.get(); }
    intptr_t Index() const { return index_; }
    float LivingTime() const { return livingTime_; }
    bool Pending() const { return pending_; }

  private:
    std::unique_ptr<CXmSEPlayer> player_;
    intptr_t index_ = 0;
    float livingTime_ = 0.0f;
    bool pending_ = false;
};
