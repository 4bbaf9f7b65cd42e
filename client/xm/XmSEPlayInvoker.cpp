/*
 * Decides once a frame which sound effects are heard. Regist collects the players, and Execute
 * ranks them by distance to the listener, starts or updates the nearest and stops the rest. The
 * list holds plain pointers it does not own, and each player's registered_ flag changes together
 * with it. Execute leaves the list empty even without a listener, since a player still flagged
 * would be refused next frame.
 */
#include "client/xm/XmSEPlayInvoker.h"

#include <algorithm>

#include "client/xm/XmRootManager.h"
#include "client/xm/XmSEPlayer.h"
#include "client/xm/XmSEResource.h"
#include "client/xm/XmSoundManager.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"

namespace {

constexpr size_t kGrowthStep = 16;

uint8_t PriorityOf(const CXmSEPlayer* player) {
    return player->Resource() ? player->Resource()->Priority() : 0;
}

}  // namespace

bool CXmSEPlayInvoker::Regist(CXmSEPlayer* player) {
    if (!player) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEPlayInvoker::Regist", u"Regist Player Is NULL");
        return false;
    }
    if (player->registered_) {
        XmLog().Report(xm_error::kAlreadyRegistered, u"CXmSEPlayInvoker::Regist", u"%d Is Already Regist",
                       {uint32_t(player->PlayId())});
        return false;
    }
    player->registered_ = true;
    registered_.push_back(player);
    return true;
}

void CXmSEPlayInvoker::ClearRegist() {
    for (CXmSEPlayer* player : registered_) player->registered_ = false;
    registered_.clear();
}

bool CXmSEPlayInvoker::UnRegist(CXmSEPlayer* player) {
    if (!player) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmSEPlayInvoker::UnRegist", u"UnRegist Player Is NULL");
        return false;
    }
    if (!player->registered_) return false;
    player->registered_ = false;
    registered_.erase(std::find(registered_.begin(), registered_.end(), player));
    // Asks for memory back once more than 16 slots are spare: at capacity 32, 16 remaining players
    // keep it and 15 shrink it.
    if (registered_.capacity() > registered_.size() + kGrowthStep) registered_.shrink_to_fit();
    return true;
}

uint32_t CXmSEPlayInvoker::Execute() {
    if (registered_.empty()) return 0;
    const CQnAudio* audio = QN::g_pGlobal->pAudio;
    const tagQN_LISTENERPARAM* listener = audio ? audio->GetListenerParam() : nullptr;
    if (!listener) {
        XmLog().Report(xm_error::kNotReady, u"CXmSEPlayInvoker::Execute", u"Listener Is NULL");
        ClearRegist();
        return 0;
    }
    const CXmSoundManager* manager = XmGetSoundManager();
    tagQN_3DVECTOR at = listener->position;
    // Player positions are unmirrored, so the listener's x is turned back to match: a player at x
    // 10 goes to the engine as -10, and a listener there at -10 becomes 10, no distance apart.
    if (!manager || manager->IsMirrorX()) at.x = -at.x;
    ranked_.clear();
    for (CXmSEPlayer* player : registered_)
        ranked_.push_back({player->UpdateDistance(at), PriorityOf(player), player});
    const auto nearer = [](const Ranked& a, const Ranked& b) {
        return a.distanceSquared != b.distanceSquared ? a.distanceSquared < b.distanceSquared
                                                      : a.priority > b.priority;
    };
    // The walk rarely passes twice the players that may sound: only that many are put in order, the rest
    // when the walk gets there.
    size_t ordered = std::min(ranked_.size(), size_t{2} * maxPlayers_);
    std::partial_sort(ranked_.begin(), ranked_.begin() + ptrdiff_t(ordered), ranked_.end(), nearer);
    uint32_t sounding = 0;
    size_t i = 0;
    for (; i < ranked_.size(); ++i) {
        if (i == ordered) {
            // Nothing in the tail ranks before the ordered block, so sorting the tail alone
            // completes the order. With 8 players allowed and 40 registered, 16 are ordered first
            // and the other 24 only if i reaches 16.
            std::sort(ranked_.begin() + ptrdiff_t(i), ranked_.end(), nearer);
            ordered = ranked_.size();
        }
        CXmSEPlayer& player = *ranked_[i].player;
        if (sounding >= maxPlayers_ || player.DistanceSquared() > maxDistanceSquared) break;
        // A max distance of 30 lets the player sound up to 60 away, compared squared as 3600. One
        // farther off takes up no place.
        const float audible = 2.0f * player.MaxDistance();
        if (player.DistanceSquared() <= audible * audible) {
            if (!player.Sound()) player.Ready();
            // The placement is sent before Play, so a new voice has its position when it starts. A
            // player that fails here is not counted, and the next one gets the place.
            if (player.Sound() && player.Update()) {
                if (!player.IsPlaying()) player.Play();
                ++sounding;
            }
        } else if (player.IsPlaying()) {
            player.Stop();
        }
    }
    for (; i < ranked_.size(); ++i) {
        if (ranked_[i].player->IsPlaying()) ranked_[i].player->Stop();
    }
    ClearRegist();
    return sounding;
}

void ClearSEPlayInvoker() {
    if (CXmSoundManager* manager = XmGetSoundManager()) {
        if (CXmSEPlayInvoker* invoker = manager->PlayInvoker()) invoker->ClearRegist();
    }
}
