// The coin shop "BuyCoinPack-c#": the balance and the reward video that pays 200 coins.
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/ShopScenes.h"
#include "content/ui/ScreenFrame.h"
#include "fx/HeartBeatAnimationEffect.h"
#include "shop/MoneyController.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

// The controller is made before the widgets because the button handlers hold a reference to it,
// which is good only while the holder object lives. In return the controller gets a pointer to the
// coin chip, so that it can write the balance there.
void buildCoinShopScene() {
    GameObject& root = screen::begin("Coins");
    GameObject& holder = GameObject::create("MoneyController");
    auto& money = holder.addComponent<MoneyController>();
    screen::backButton(root, "GoBack", [&money] { money.GoBack(); });
    money.playerMoney = &screen::coinChip(root, "playerMoney");

    // The offer stands under the top row, in the smallest room (screen::kRoom) too.
    GameObject& offer =
        ui::panel(root, "VideoOffer", ui::Centre, {0, -67}, {900, 600}).gameObject();
    Image& coin =
        ui::image(offer, "OfferCoin", ui::Top, {0, -46}, {200, 200}, Art::get().icon(Icon::Coin));
    coin.gameObject().addComponent<HeartBeatAnimationEffect>().intensity = 1.08f;
    std::string amount = std::to_string(MoneyController::videoReward) + " coins";
    // insert changes the string in place and returns it, so a reward of 200 reads "+200 coins".
    // The number comes from the controller's own constant, which keeps the offer in step with it.
    ui::text(offer, "OfferAmount", amount.insert(0, 1, '+'), ui::Centre, {0, 4}, {800, 110}, 88,
             pal::gold, true);
    ui::text(offer, "OfferHint", "Watch a short video to earn them", ui::Centre, {0, -84},
             {800, 56}, 38, pal::cream);
    ui::button(offer, "FreecashVideoReward", "Watch a video", ui::Bottom, {0, 40}, {540, 124},
               pal::gold, [&money] { money.FreecashVideoReward(); });
}

}  // namespace content
