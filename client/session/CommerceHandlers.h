#pragma once
// Game-information handlers of the money-moving requests: repairs, deposits, purchases (also a ride on a
// transporter), sales and productions. Each wakes what waits for its reply and answers whether it took
// its message.

bool OnGameInfoPayRepair();
bool OnGameInfoUpdateDeposit();
bool OnGameInfoBuyItem();
bool OnGameInfoSellItems();
bool OnGameInfoProductItem();
bool OnGameInfoCancelProductContainer();
