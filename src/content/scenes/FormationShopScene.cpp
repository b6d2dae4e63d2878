// The formation shop "ShopFormation-c#": a card per formation with its name and shape.
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/ShopScenes.h"
#include "content/ui/FormationSketch.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/ShortfallMark.h"
#include "shell/SavedKeys.h"
#include "shop/FormationController.h"
#include "teams/FormationManager.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

void buildFormationShopScene() {
    GameObject& root = screen::begin("Formations");
    GameObject& holder = GameObject::create("FormationController");
    auto& shop = holder.addComponent<FormationController>();
    screen::backButton(root, "GoBack", [&shop] { shop.GoBack(); });
    shop.playerMoney = &screen::coinChip(root, "playerMoney");

    // As many cards as there are formations, across the smallest room inside its edges.
    ui::Row cards = ui::row(FormationManager::formations, screen::kRoomInside, 340, 22);
    float w = cards.card;
    for (int f = 0; f < FormationManager::formations; ++f) {
        // The card's children keep their places: 0 the price label, 1 the owned mark.
        Button& card = ui::plainButton(root, "FormationCard-" + std::to_string(f), ui::Centre,
                                       {cards.x(f), -67}, {w, 520}, pal::cream);
        GameObject& face = card.gameObject();
        // The price (or "Unlocked!") across the card; the owned mark over it, where a card for
        // sale shows its shortfall: a card never shows both.
        Text& price = ui::text(face, "itemDescription", "", ui::Bottom, {0, 40}, {w - 24, 50}, 32,
                               pal::ink, true);
        price.smallestFontSize = 22;  // on a narrower card the price shrinks to stay whole
        GameObject& owned = ui::image(face, "FormationOwned", ui::Bottom, {0, 96}, {44, 44},
                                      Art::get().icon(Icon::Tick))
                                .gameObject();
        owned.setActive(false);
        // The name on a band of its own, read alike on a card for sale and an owned one.
        Image& band = ui::panel(face, "FormationNameBand", ui::Top, {0, -16}, {w - 32, 84});
        band.raycastTarget = false;
        Text& name =
            ui::text(band.gameObject(), "FormationName", FormationManager::getFormationString(f),
                     ui::Centre, {0, 1}, {w - 56, 70}, 42, pal::gold, true);
        name.smallestFontSize = 30;
        // Side 1's half pitch, its goal on the left.
        Image& plate = ui::image(face, "FormationPlate", ui::Centre, {0, 10}, {w - 80, 250},
                                 nullptr, pal::green);
        FormationSketch::halfPitchLines(plate.gameObject(), {w - 80, 250}, Color(1, 1, 1, 0.8f));
        FormationSketch(plate.gameObject(), {0, -10}, {w - 110, 200}, 30, pal::navy).show(f);
        auto& item = face.addComponent<ShopItemProperties>();
        item.itemIndex = static_cast<int>(keys::formationItemId(f));
        item.itemPrice = static_cast<int>(FormationManager::getFormationInfo(f).x);
        card.addListener([&shop, &item] { shop.BuyFormation(&item); });
        // What the balance lacks, over the price.
        auto& mark = face.addComponent<ShortfallMark>();
        mark.price = item.itemPrice;
        mark.card = &card;
        mark.priceLine = &price;
        mark.priceAlone = mark.priceBeside = {{0, 40}, {w - 24, 50}};
        mark.makeLabel(face, "FormationShortfall-" + std::to_string(f), ui::Bottom, {0, 94},
                       {w - 24, 48});
        shop.totalItemsForSale.push_back(&face);
    }
}

}  // namespace content
