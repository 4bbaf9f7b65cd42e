#pragma once

// The shop: its buy window (269) and its sell window (270), which hand over to each other.
#include "client/itemwindows/ShopBuyWindow.h"
#include "client/itemwindows/ShopSellWindow.h"
