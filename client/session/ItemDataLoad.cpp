/*
 * Takes a readable container in worn slot 0 as proof of loaded item data, and repeats the request
 * on each failing call.
 */
#include "client/session/ItemDataLoad.h"

#include "client/session/ClientSession.h"
#include "client/session/RequestBatches.h"

std::int32_t EnsureItemDataLoaded() {
    SimpleItemInfo backpack;
    if (GetClientSession()->GetWornSimpleItemInfo(0, backpack)) return 1;
    RequestFixedContainerInfos();
    return 0;
}
