/*
 * Drives one voice of an engine sound for a resource, and wraps such a player in a channel that
 * adds a pending flag and a second clock. A player goes through Initialize, Ready, Update and
 * Play; the sound is fetched as late as Ready, so a player that never comes into range loads
 * nothing. Every call on the sound passes playId_, which names this player's voice. A channel
 * starts its player through XmPlaySE, which either registers it with the invoker or plays it at
 * once. Resources are borrowed pointers and must outlive the players using them.
 */
#include "client/xm/XmSEPlayer.h"

#include <algorithm>

#include "client/xm/XmRootManager.h"
#include "client/xm/XmSEResource.h"
#include "client/xm/XmSoundManager.h"
#include "qn/audio/QnAudio.h"

namespace {

constexpr uint32_t kInsideCone = 360, kOutsideCone = 360;

}  // namespace

CXmSEPlayer::~CXmSEPlayer() {
    // A player that goes while registered leaves the frame's registration.
    if (registered_) XmStopSE(this);
    Release();
}

bool CXmSEPlayer::Initialize(const CXmSEResource* resource) {
    Release();
    if (!resource) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEPlayer::Initialize", u"Resource = NULL");
        return false;
    }
    resource_ = resource;
    livingTime_ = float(resource->livingTime);
    maxDistance_ = float(resource->MaxDistance());
    minDistance_ = float(resource->MinDistance());
    playId_ = CXmRootManager::GetInstance().GetRandom();
    return true;
}

void CXmSEPlayer::Release() {
    // Needs the sound, the resource and the play id together, so it comes before they are reset. A
    // one-shot is not stopped here.
    if (sound_ && resource_ && resource_->loop == 1) sound_->Stop(playId_);
    XmDeleteSoundData(&sound_);
    resource_ = nullptr;
    position = velocity = {};
    cone_ = {0.0f, -1.0f, 0.0f};
    // Until Initialize draws a random id, the object's own address serves, which no other live
    // player shares.
    playId_ = reinterpret_cast<uintptr_t>(this);
    soundMode_ = 0;
    minDistance_ = maxDistance_ = 1.0f;
    distanceSquared_ = livingTime_ = 0.0f;
}

bool CXmSEPlayer::Ready() {
    // A sound already held is kept, so repeated calls are cheap. After a failure sound_ stays
    // null, and the invoker tries again in each frame the player is registered and within reach.
    if (sound_) return true;
    if (!resource_) {
        XmLog().Report(xm_error::kNotReady, u"CXmSEPlayer::Ready", u"SE Resource = NULL");
        return false;
    }
    sound_ = XmCreateSoundData(resource_->ResourceName().c_str());
    if (!sound_)
        XmLog().Report(xm_error::kCreationFailed, u"CXmSEPlayer::Ready", u"Resource Name = %s",
                       {resource_->ResourceName()});
    return sound_ != nullptr;
}

bool CXmSEPlayer::Play() {
    if (!sound_) {
        XmLog().Report(xm_error::kNotReady, u"CXmSEPlayer::Play", u"Sound Resource Is NULL");
        return false;
    }
    const uint8_t priority = resource_ ? resource_->Priority() : 0;
    const int32_t loop = resource_ && resource_->loop == 1 ? 1 : 0;
    return sound_->Play(playId_, priority, loop, 1) != 0;
}

bool CXmSEPlayer::Stop() {
    if (!sound_) {
        XmLog().Report(xm_error::kNotReady, u"CXmSEPlayer::Stop", u"Sound Resource Is NULL");
        return false;
    }
    return sound_->Stop(playId_) != 0;
}

bool CXmSEPlayer::Update() {
    if (!sound_) {
        XmLog().Report(xm_error::kNotReady, u"CXmSEPlayer::Update", u"Sound Resource Is NULL");
        return false;
    }
    const CXmSoundManager* manager = XmGetSoundManager();
    // The same test as in CXmSEPlayInvoker::Execute, including the mirroring when there is no
    // manager; the two must agree or the ranking would use other distances than the engine.
    const bool mirror = !manager || manager->IsMirrorX();
    const tagQN_3DVECTOR at{mirror ? -position.x : position.x, position.y, position.z};
    const uint32_t last = resource_ && resource_->loop == 1 ? 0 : 2;
    return sound_->Set3DParam(playId_, at, velocity, cone_, kInsideCone, kOutsideCone, 0, minDistance_,
                              maxDistance_, 0, soundMode_, last) != 0;
}

bool CXmSEPlayer::IsPlaying() const { return sound_ && sound_->IsPlaying(playId_) != 0; }

bool CXmSEPlayer::IsFinished() const {
    // A resource without a living time never runs down: its loop is never finished and its
    // one-shot counts as finished from the start. Otherwise the clock decides, and a player
    // without a resource has it at 0.
    if (resource_ && resource_->livingTime == 0) return resource_->loop != 1;
    return livingTime_ <= 0.0f;
}

void CXmSEPlayer::DecreaseLiveTime(float frameTime) {
    if (frameTime < 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEPlayer::DecreaseLiveTime", u"Frame Time = %0.3f",
                       {double(frameTime)});
        return;
    }
    livingTime_ = std::max(0.0f, livingTime_ - frameTime);
}

float CXmSEPlayer::UpdateDistance(const tagQN_3DVECTOR& listener) {
    const tagQN_3DVECTOR apart = position - listener;
    distanceSquared_ = apart.Dot(apart);
    return distanceSquared_;
}

void CXmSEPlayer::SetConeOrientation(const tagQN_3DVECTOR& orientation) {
    // A zero vector has no direction and is refused; any other is stored as given, without being
    // normalised.
    if (orientation.Dot(orientation) == 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEPlayer::SetConeOrientation",
                       u"Cone Orientation Vector X:%0.3f Y:%0.3f Z:%0.3f",
                       {double(orientation.x), double(orientation.y), double(orientation.z)});
        return;
    }
    cone_ = orientation;
}

void CXmSEPlayer::Set3DSoundMode(uint32_t mode) {
    if (mode > 1) {
        XmLog().Report(xm_error::kUnsupportedType, u"CXmSEPlayer::Set3DSoundMode", u"Sound Mode = %d",
                       {int32_t(mode)});
        return;
    }
    soundMode_ = mode;
}

void CXmSEChannel::Setup(const CXmSEResource* resource, float livingTime, int32_t index) {
    Release();
    if (resource) {
        player_ = std::make_unique<CXmSEPlayer>();
        player_->Initialize(resource);
        // Mode and cone are set after Initialize, whose Release would put them back to their
        // defaults.
        player_->Set3DSoundMode(1);
        player_->SetConeOrientation({0, 0, 1});
        pending_ = true;
    }
    livingTime_ = livingTime;
    // A channel without an entry index takes its own address instead, which keeps it distinct from
    // other such channels.
    index_ = index == kNoIndex ? reinterpret_cast<intptr_t>(this) : index;
}

void CXmSEChannel::Release() {
    if (player_) {
        // Taken off the registration, or stopped when there is no invoker, before the player is
        // deleted.
        XmStopSE(player_.get());
        player_.reset();
    }
    index_ = reinterpret_cast<intptr_t>(this);
    livingTime_ = 0.0f;
    pending_ = false;
}

bool CXmSEChannel::PlayIfPending() {
    if (!pending_ || !player_) return false;
    const bool played = XmPlaySE(player_.get());
    const CXmSEResource* resource = player_->Resource();
    // A loop stays pending because the invoker forgets its registrations every frame and the
    // player has to be registered anew. A play-once one-shot gets a single attempt, whether or not
    // it succeeded.
    if (resource && resource->loop != 1 && resource->playOnce == 1) pending_ = false;
    return played;
}

void CXmSEChannel::DecreaseLiveTime(float frameTime) {
    if (player_) player_->DecreaseLiveTime(frameTime);
    if (frameTime < 0.0f) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEChannel::DecreaseLiveTime", u"Frame Time = %0.3f",
                       {double(frameTime)});
        return;
    }
    livingTime_ = std::max(0.0f, livingTime_ - frameTime);
}

bool CXmSEChannel::IsFinished() const {
    if (!player_) return livingTime_ <= 0.0f;
    // Both clocks must run out: with 10 on the player and 30 on the channel, steps of 1 finish it
    // after 30 at the earliest. A loop may end while pending; a one-shot may not.
    if (!player_->IsFinished() || livingTime_ > 0.0f) return false;
    const CXmSEResource* resource = player_->Resource();
    return (resource && resource->loop == 1) || !pending_;
}

bool CXmSEChannel::Matches(const CXmSEResource* resource) const {
    // Names are compared, not pointers, so two separate resource objects for the same sound match.
    const CXmSEResource* mine = player_ ? player_->Resource() : nullptr;
    return mine && resource && mine->ResourceName() == resource->ResourceName() && mine->loop == 1 &&
           resource->loop == 1;
}

CXmSEPlayer* CXmSEChannel::SetPosition(const tagQN_3DVECTOR& at) {
    if (player_) player_->position = at;
    return player_.get();
}
