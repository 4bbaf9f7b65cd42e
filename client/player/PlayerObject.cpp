#include "client/player/PlayerObject.h"

#include "client/world/WorldCoordinates.h"

void PlayerObject::GetServerCoord(Vect3DB& position, Vect3D& rotation) const {
    LocalToServerCoord(pose.translation, position);
    QuaternionToServerRot(pose.rotation, rotation);
}
