#include "client/app/ClientHubInstall.h"

#include "client/core/ClientHub.h"
#include "client/render/WorldViewManager.h"

void InstallClientHub() {
    static WorldViewManager worldView;
    WorldViewPort::Install(&worldView);
}
