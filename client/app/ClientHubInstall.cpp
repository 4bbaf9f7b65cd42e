#include "client/app/ClientHubInstall.h"

#include "client/core/ClientHub.h"

void InstallClientHub() {}
