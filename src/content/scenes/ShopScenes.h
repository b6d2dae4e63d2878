#pragma once

namespace content {

// The shops, one builder each.
void buildShopScene();           // "Shop-c#", the hub
void buildTeamShopScene();       // "ShopTeam-c#"
void buildFormationShopScene();  // "ShopFormation-c#"
void buildCoinShopScene();       // "BuyCoinPack-c#"

// What a team costs: stronger teams dearer, 50 coins a point of power, time and aim.
int teamPrice(int team);

}  // namespace content
