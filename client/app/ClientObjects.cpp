/*
 * The constructor's two calls fix which object is made first, and so which ends last.
 */
#include "client/app/ClientObjects.h"

#include "client/comms/CommunicationClient.h"
#include "client/core/LongLived.h"
#include "client/session/CommsServerConnection.h"

ClientObjects::ClientObjects() {
    GetCommunicationClient();
    GetCommsServerConnection();
}

ClientObjects::~ClientObjects() { longlived::EndAll(); }
