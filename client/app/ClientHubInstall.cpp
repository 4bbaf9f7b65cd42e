#include "client/app/ClientHubInstall.h"

#include "client/session/ClientSessionPort.h"

void InstallClientHub() {
    static ClientSessionPort session;
    SessionPort::Install(&session);
}
