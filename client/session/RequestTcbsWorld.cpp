// The requests of the own position, other players, actions, combat and vehicles.
#include "client/core/GameState.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/RequestTcb.h"
#include "client/session/RequestTcbs.h"
#include "client/world/coords/WorldCoordinates.h"

using request::Count;
using request::NoWork;
using request::Rule;
using request::SendOutcome;
using request::Sent;

namespace request {

// Returns the converted point by value, so callers can pass the result straight into a request.
// Rows that carry a position keep it in local coordinates and convert it here only when they send.
Vect3DB ServerCoordOf(const tagQN_3DVECTOR& local) {
    Vect3DB coord;
    return LocalToServerCoord(local, coord);
}

// Without an own player the default-built rotation is returned. In a ground area the x and y
// angles are zeroed before the angles become a quaternion again, so only the z angle is kept:
// (0.2, 0.1, 1.5) goes on as (0, 0, 1.5).
Vect3D OwnServerRotation() {
    Vect3D rotation;
    const GameState* state = GetGameState();
    const PlayerObject* own = state->GetOwnPlayer();
    if (!own) return rotation;
    tagQN_3DVECTOR angles = own->pose.rotation.ToEuler();
    if (state->IsGroundArea()) angles.x = angles.y = 0.0f;
    QuaternionToServerRot(tagQN_QUATERNION::FromEuler(angles), rotation);
    return rotation;
}

}  // namespace request

namespace {

using request::OwnServerRotation;
using request::ServerCoordOf;

// The three message values equal the ids of RequestAttack, RequestAttackItem and
// RequestUseItemWithTarget in the session's message table. CreateCombatRequest stores one of them
// to mark which request holds the combat gate, so none may equal ClientSession::kNoCombatRequest.
constexpr std::int32_t kAttackMessage = 0x0F;
constexpr std::int32_t kAttackItemMessage = 0x11;
constexpr std::int32_t kReloadMessage = 0x1D;
constexpr std::int32_t kSpaceAttackKind = 4;
constexpr std::int32_t kGroundAttackKind = 5;
// Compared with the result of ValidKind. For these two kinds CrimeFlag takes the nationality from
// a template instead of from the owning player.
constexpr std::int32_t kTargetKind = 33;
constexpr std::int32_t kCampKind = 34;
constexpr std::int32_t kActionStatus = 1;

Vect3DB OwnServerPosition() { return ServerCoordOf(GetOwnPlayerTransform(*GetGameState()).translation); }

// The second parameter is auto so that ClearCombat<Work> can be the Refused hook of rows with
// different Work types. A refused request has to reopen the gate, or CreateCombatRequest would go
// on returning null.
void ClearCombat(ClientSession& session, auto&) { session.ClearPendingCombatRequest(); }

struct PlayerMoveRow {
    static constexpr const char16_t* kName = u"RequestPlayerMoveTcb";
    static constexpr Rule kRule{.errorCode = 76};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        const PlayerObject* own = GetGameState()->GetOwnPlayer();
        if (!own) return SendOutcome::kDropped;
        Vect3DB position;
        Vect3D rotation;
        own->GetServerCoord(position, rotation);
        // The flags are stored in the session before the update is requested, so they are already
        // in place during that call. They stay stored even if the request does not go out.
        session.flagByte = own->frameFlags;
        return Sent(session.RequestUpdateCoord(position, rotation));
    }
};

struct CoordListRow {
    static constexpr const char16_t* kName = u"RequestCoordListTcb";
    static constexpr Rule kRule{.errorCode = 81};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        // The list is asked for around the own position, so without an own player there is no
        // centre and the work is dropped.
        if (!GetGameState()->GetOwnPlayer()) return SendOutcome::kDropped;
        return Sent(session.RequestPlayerCoordDataList(OwnServerPosition()));
    }
};

// The player cache asks only when what it holds of the player is missing or old.
struct SimplePlayerInfoRow {
    static constexpr const char16_t* kName = u"RequestSimplePlayerInfoTcb";
    static constexpr Rule kRule{.errorCode = 83};
    struct Work {
        std::uint32_t playerId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        const auto now = static_cast<std::uint32_t>(session.Clock().currentTime);
        return Sent(session.PlayerCache().UpdateSimpleInfo(work.playerId, now));
    }
};

// OneArgumentRow takes the name as a template argument. A string literal cannot be one, so these
// names are arrays with static storage.
constexpr char16_t kLockOnPlayer[] = u"RequestLockOnPlayerTcb";
constexpr char16_t kGetOnVehicleInHangar[] = u"GetOnVehicleInHangar";
using LockOnPlayerRow =
    request::OneArgumentRow<kLockOnPlayer, Rule{}, &kqc_Freedom::RequestLockOnPlayer, std::uint32_t>;

struct CompulsionMoveRow {
    static constexpr const char16_t* kName = u"RequestCompulsionMoveTcb";
    static constexpr Rule kRule{};
    // The position is held by value and in local coordinates until Send converts it, so the
    // caller's vector need not outlive the Create call.
    struct Work {
        std::uint32_t playerId;
        tagQN_3DVECTOR position;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestCompulsionMove(work.playerId, ServerCoordOf(work.position)));
    }
};

// The only request that is tried again, every frame, until it goes out.
struct SendActionInfoRow {
    static constexpr const char16_t* kName = u"SendActionInfoTcb";
    static constexpr Rule kRule{};
    struct Work {
        std::int32_t actionStatus;
        std::int32_t action;
        float radius;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The radius is scaled on the way out: 2.5 is sent as 10.0. The stored value is left
        // alone, so a retry sends 10.0 again and not 40.0.
        if (!session.SendActionInfo(work.radius * 4.0f, work.actionStatus, work.action))
            return SendOutcome::kRetry;
        return SendOutcome::kSent;
    }
};

struct AttackRow {
    static constexpr const char16_t* kName = u"RequestAttackTcb";
    static constexpr Rule kRule{};
    struct Work {
        std::uint32_t targetPlayerId;
        std::int32_t specialAttack;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        const GameState* state = GetGameState();
        // Work keeps the id and not a pointer, because the target may have gone between creation
        // and sending. The look-up here also gives its position at the time of sending.
        const PlayerObject* target = FindPlayer(*state, static_cast<std::int32_t>(work.targetPlayerId), 0);
        if (!target) {
            // The gate was closed at creation. Giving up must open it again, otherwise no later
            // attack, item attack or reload could be created.
            session.ClearPendingCombatRequest();
            return SendOutcome::kDropped;
        }
        // Whatever is not a space area counts as ground. The same kind fills both arguments: 4 and
        // 4 in space, 5 and 5 elsewhere.
        const std::int32_t kind = state->IsSpaceArea() ? kSpaceAttackKind : kGroundAttackKind;
        return Sent(session.RequestAttack(work.targetPlayerId, kind, kind, OwnServerPosition(),
                                          ServerCoordOf(target->pose.translation), work.specialAttack));
    }
    static constexpr auto Refused = ClearCombat<Work>;
};

// The crime flag marks an attack on something of the own nationality.
struct AttackItemRow {
    static constexpr const char16_t* kName = u"RequestAttackItemTcb";
    static constexpr Rule kRule{};
    struct Work {
        std::uint64_t itemId;
        std::int32_t specialAttack;
    };

    // Whether the attack is a crime; nothing when it must not be made at all.
    static std::optional<bool> CrimeFlag(const ClientSession& session, const KQ_SpaceCoordItem& item) {
        const std::uint32_t ownPlayer = session.PlayerId();
        // Cast once so that both nationality comparisons below are made with an unsigned value.
        const auto ownNationality = static_cast<std::uint32_t>(session.PlayerRecord().nationality);
        const std::int32_t kind = kqItemTemplateUtil::Instance().ValidKind(item.TemplateID);
        // Here the nationality belongs to the template. With an own nationality of 2, another
        // player's camp of nationality 2 gives true and one of nationality 3 gives false. An own
        // camp gives false before any template is looked up.
        if (kind == kCampKind || kind == kTargetKind) {
            if (item.PlayerID == ownPlayer) return false;
            const CampTemplate* owner = kind == kCampKind
                                            ? session.Registry().GetCampTemplate(item.TemplateID)
                                            : session.Registry().GetTargetTemplate(item.TemplateID);
            // Without a template the question has no answer, and the empty result makes Send drop
            // the attack instead of sending a guessed flag.
            if (!owner) return std::nullopt;
            return owner->nationality == ownNationality;
        }
        // This test has to come before the cache look-up. An own item, or one for which the
        // requirement check returns non-zero, is no crime whatever is known of its owner, and must
        // not be held back by missing player information.
        if (item.PlayerID == ownPlayer || CheckRequirementAgainstPlayer(item) != 0) return false;
        CachedSimplePlayerInfo info;
        // A cache entry counts only once received is set. Until then the owner's nationality is
        // unknown, so the attack is not made.
        if (!session.PlayerCache().GetSimplePlayerInfo(item.PlayerID, info) || !info.received)
            return std::nullopt;
        return info.info.Nationality == ownNationality;
    }

    static SendOutcome Send(ClientSession& session, Work& work) {
        KQ_SpaceCoordItem item;
        // Stays empty both when the item is not among the space items and when CrimeFlag gives no
        // answer, so one test covers both. That test asks whether a value is present: a stored
        // false is a valid answer and the attack is sent.
        std::optional<bool> crime;
        if (session.SpaceItems().GetSpaceCoordItem(work.itemId, item)) crime = CrimeFlag(session, item);
        if (!crime) {
            session.ClearPendingCombatRequest();
            return SendOutcome::kDropped;
        }
        return Sent(session.RequestAttackItem(work.itemId, *crime, work.specialAttack));
    }
    static constexpr auto Refused = ClearCombat<Work>;
};

// Does nothing while there is no object data manager, so callers need not check for one.
void SetReloadPending(bool on) {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetStateBit0(on);
}

struct ReloadAmmunitionRow {
    static constexpr const char16_t* kName = u"RequestReloadAmmunitionTcb";
    static constexpr Rule kRule{};
    struct Work {
        std::uint64_t weaponId;
        std::uint64_t ammunitionId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // The reload bit is set only once the request has been accepted. A refusal returns first
        // and leaves the clean-up to Refused.
        if (!session.RequestReloadAmmunition(work.weaponId, work.ammunitionId)) return SendOutcome::kRefused;
        SetReloadPending(true);
        return SendOutcome::kSent;
    }
    // Undoes both marks of a reload: the combat gate closed by CreateCombatRequest and the reload
    // bit in the object data manager.
    static void Refused(ClientSession& session, Work&) {
        session.ClearPendingCombatRequest();
        SetReloadPending(false);
    }
};

struct ChainExplosionRow {
    static constexpr const char16_t* kName = u"ChainExplosion";
    static constexpr Rule kRule{};
    struct Work {
        // The fields stand in the order in which CreateChainExplosion passes them, while
        // RequestChainExplosion takes the vehicle first.
        std::uint32_t explosionTemplateId;
        std::uint64_t vehicleItemId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestChainExplosion(work.vehicleItemId, work.explosionTemplateId));
    }
};

// Only an item the world shows can be boarded.
struct GetOnVehicleRow {
    static constexpr const char16_t* kName = u"RequestGetOnVehicleTcb";
    static constexpr Rule kRule{.gated = true, .count = Count::kOnSend};
    struct Work {
        std::uint64_t itemId;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        KQ_SpaceCoordItem item;
        // The item is fetched only to learn whether its id is known. Its contents are not used,
        // and the request carries just the id.
        if (!session.SpaceItems().GetSpaceCoordItem(work.itemId, item)) return SendOutcome::kDropped;
        return Sent(session.RequestGetOnVehicle(work.itemId));
    }
};

// Machines that land are left by a get-off; the others are put down where the player stands.
struct GetOffVehicleRow {
    static constexpr const char16_t* kName = u"RequestGetOffVehicleTcb";
    static constexpr Rule kRule{.gated = true};
    using Work = NoWork;
    static SendOutcome Send(ClientSession& session, Work&) {
        SimpleItemInfo vehicle;
        if (!session.GetWornVehicle(vehicle)) return SendOutcome::kDropped;
        // A machine of kind 0 is put down at the own position and rotation. The result of that
        // call is not looked at, and the branch ends in kDropped without adding a pending reply.
        if (GetMachineKindByTemplateId(vehicle._item_template_id) == 0) {
            session.RequestPutDownVehicle(vehicle._item_id, OwnServerPosition(), OwnServerRotation());
            return SendOutcome::kDropped;
        }
        if (!session.RequestGetOffVehicle(vehicle._item_id)) return SendOutcome::kRefused;
        // Counted by hand, because only this branch awaits a reply through the row. It must follow
        // the refusal test, or a request that never went out would leave the count one too high.
        session.AddPendingReply();
        return SendOutcome::kSent;
    }
};

using GetOnVehicleInHangarRow =
    request::OneArgumentRow<kGetOnVehicleInHangar, Rule{.gated = true, .count = Count::kOnSend},
                            &PlayerSession::RequestGetOnVehicleInHangar, std::uint64_t>;

struct GetOnTransporterRow {
    static constexpr const char16_t* kName = u"GetOnTransporter";
    static constexpr Rule kRule{.gated = true};
    struct Work {
        std::uint32_t templateId;
        std::uint32_t targetTownId;
        std::uint32_t targetFacilityId;
        tagQN_3DVECTOR destination;
        std::int32_t flag;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        // Only zero selects 4. Any other flag, negative ones included, selects 3.
        const std::uint16_t section = work.flag != 0 ? 3 : 4;
        return Sent(session.RequestGetOnTransporter(work.templateId, work.targetTownId, work.targetFacilityId,
                                                    ServerCoordOf(work.destination), section));
    }
};

struct ChangeMachineOwnerRow {
    static constexpr const char16_t* kName = u"ChangeMachineOwnerTcb";
    static constexpr Rule kRule{};
    struct Work {
        std::uint64_t itemId;
        std::uint32_t newOwnerId;
        std::int32_t ownerFlag;
    };
    static SendOutcome Send(ClientSession& session, Work& work) {
        return Sent(session.RequestChangeMachineOwner(work.itemId, work.newOwnerId, work.ownerFlag != 0));
    }
};

// The combat gate: one attack, item attack or reload awaits its reply at a time.
template <class Row, class... Args>
tagQN_TCB* CreateCombatRequest(std::int32_t messageId, Args&&... args) {
    // The gate is tested and closed at creation, not at sending, so a second combat request made
    // in the same frame already gets null. A client session must exist, since the pointer is used
    // unchecked.
    ClientSession& session = *GetClientSession();
    if (session.PendingCombatRequest() != ClientSession::kNoCombatRequest) return nullptr;
    tagQN_TCB* tcb = request::CreateRequest<Row>(std::forward<Args>(args)...);
    // Closed only when a TCB exists. After a failed creation there would be no work left whose
    // Send or Refused could open the gate again.
    if (tcb) session.SetPendingCombatRequest(messageId);
    return tcb;
}

}  // namespace

tagQN_TCB* CreateRequestPlayerMoveTcb() { return request::CreateRequest<PlayerMoveRow>(); }
tagQN_TCB* CreateRequestCoordListTcb() { return request::CreateRequest<CoordListRow>(); }
tagQN_TCB* CreateRequestSimplePlayerInfoTcb(std::uint32_t playerId) {
    return request::CreateRequest<SimplePlayerInfoRow>(playerId);
}
tagQN_TCB* CreateRequestLockOnPlayerTcb(std::uint32_t playerId) {
    return request::CreateRequest<LockOnPlayerRow>(playerId);
}
tagQN_TCB* CreateRequestCompulsionMoveTcb(std::uint32_t playerId, const tagQN_3DVECTOR& position) {
    return request::CreateRequest<CompulsionMoveRow>(playerId, position);
}
tagQN_TCB* CreateSendActionInfoTcb(std::int32_t action, float radius) {
    // The arguments follow the field order of Work, so the fixed action status goes first, ahead
    // of the caller's action and radius.
    return request::CreateRequest<SendActionInfoRow>(kActionStatus, action, radius);
}

tagQN_TCB* CreateRequestAttackTcb(std::uint32_t targetPlayerId, std::int32_t specialAttack) {
    return CreateCombatRequest<AttackRow>(kAttackMessage, targetPlayerId, specialAttack);
}
tagQN_TCB* CreateRequestAttackItemTcb(std::uint64_t itemId, std::int32_t specialAttack) {
    return CreateCombatRequest<AttackItemRow>(kAttackItemMessage, itemId, specialAttack);
}
tagQN_TCB* CreateRequestReloadAmmunitionTcb(std::uint64_t weaponId, std::uint64_t ammunitionId) {
    return CreateCombatRequest<ReloadAmmunitionRow>(kReloadMessage, weaponId, ammunitionId);
}
tagQN_TCB* CreateChainExplosion(std::uint32_t explosionTemplateId) {
    // The worn vehicle is read now and its id stored, so the explosion stays tied to it even if
    // the player leaves it before the request is sent. Without a worn vehicle nothing is created
    // and the caller gets null.
    SimpleItemInfo vehicle;
    if (!GetClientSession()->GetWornVehicle(vehicle)) return nullptr;
    return request::CreateRequest<ChainExplosionRow>(explosionTemplateId, vehicle._item_id);
}

tagQN_TCB* CreateRequestGetOnVehicleTcb(std::uint64_t itemId) {
    return request::CreateRequest<GetOnVehicleRow>(itemId);
}
tagQN_TCB* CreateRequestGetOffVehicleTcb() { return request::CreateRequest<GetOffVehicleRow>(); }
tagQN_TCB* CreateGetOnVehicleInHangar(std::uint64_t itemId) {
    return request::CreateRequest<GetOnVehicleInHangarRow>(itemId);
}
tagQN_TCB* CreateGetOnTransporter(std::uint32_t templateId, std::uint32_t targetTownId,
                                  std::uint32_t targetFacilityId, const tagQN_3DVECTOR& destination,
                                  std::int32_t flag) {
    return request::CreateRequest<GetOnTransporterRow>(templateId, targetTownId, targetFacilityId,
                                                       destination, flag);
}
tagQN_TCB* CreateGetOnTransporterTo(std::uint32_t templateId, std::int32_t flag) {
    // Town and facility go out as 0. The default vector still passes through ServerCoordOf like a
    // real destination.
    return CreateGetOnTransporter(templateId, 0, 0, tagQN_3DVECTOR{}, flag);
}
tagQN_TCB* CreateChangeMachineOwnerTcb(std::uint64_t itemId, std::uint32_t newOwnerId) {
    const ClientSession& session = *GetClientSession();
    // Either test on the new owner is enough to give 1. The answer is settled at creation, so a
    // change in that player's state before sending has no effect, and Send passes it on as a bool.
    const std::int32_t flag =
        session.IsOtherNationality(newOwnerId) || session.IsPlayerStateBit0(newOwnerId) ? 1 : 0;
    return request::CreateRequest<ChangeMachineOwnerRow>(itemId, newOwnerId, flag);
}
