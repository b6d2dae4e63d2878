#pragma once

#include <cstdint>
#include <string>

#include "engine/Prefs.h"

namespace game {

// The player's coins ("PlayerMoney"): every credit and payment of the game comes through
// here, by the one rule of saved counts: a balance never reads below 0 (a damaged one reads
// as 0, with an error line) and never passes the 32-bit limit.
int32_t savedCoins();
int32_t savedCoins(const engine::Prefs::Transaction& t);  // as the transaction will leave it
// Adds coins now, or within a transaction; returns the new balance.
int32_t addCoins(int64_t delta);
int32_t addCoins(engine::Prefs::Transaction& t, int64_t delta);
// Pays `price` within the transaction when the balance covers it; false, and nothing written,
// when it does not. A damaged negative price pays out, and stops at the limit.
bool spendCoins(engine::Prefs::Transaction& t, int64_t price);

// What a refused payment tells the player: how many more coins `what` needs, and where
// coins come from.
std::string shortOfCoins(int64_t missing, const std::string& what);

}  // namespace game
