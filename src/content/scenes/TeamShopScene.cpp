// The team shop "ShopTeam-c#": a card per team in team-id order, six to a page; pages
// turn with the arrows, a swipe or the mouse wheel.
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/scenes/ShopScenes.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/ShortfallMark.h"
#include "engine/PageView.h"
#include "shell/SavedKeys.h"
#include "shop/ShopController.h"
#include "teams/TeamsManager.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;
using screen::kEdge;
using screen::kTouch;

namespace {
// Three by two, between the top row and the arrows, in the smallest room (screen::kRoom) too.
constexpr int kColumns = 3, kRows = 2, kPerPage = kColumns * kRows;
constexpr Vec2 kCard{436, 236}, kGrid{screen::kRoomInside, 520};

// The card's children keep their places: 0 the price label, 1 the flag, 2 the lock.
void teamCard(GameObject& page, ShopController& shop, int team, int slot) {
    Vec2 at{(slot % kColumns - 1) * (kCard.x + screen::kGap),
            (0.5f - slot / kColumns) * (kCard.y + screen::kGap)};
    Button& card = ui::plainButton(page, "TeamCard-" + std::to_string(team), ui::Centre, at, kCard,
                                   pal::cream);
    GameObject& face = card.gameObject();
    Text& price =
        ui::text(face, "itemDescription", "", ui::Bottom, {0, 8}, {420, 44}, 34, pal::ink, true);
    ui::image(face, "TeamFlag", ui::Left, {10, 24}, {120, 120}, Art::get().flag(team)).round = true;
    ui::image(face, "TeamLock", ui::Left, {0, 70}, {62, 62}, Art::get().icon(Icon::Lock));
    // The name and bars sit on a plate of their own, readable on the green of an owned card.
    Image& plate = ui::image(face, "TeamPlate", ui::Left, {138, 24}, {290, 152},
                             Art::get().sprite(Sprite::Button), pal::cream);
    plate.sliceBorder = kSkinBorder;
    Text& name = ui::text(face, "TeamName", std::string(teamName(team)), ui::TopLeft, {150, -14},
                          {272, 46}, 32, pal::ink, true);
    name.alignment = Text::Align::Left;
    Vec4 s = TeamsManager::getTeamSettings(team);
    const float values[] = {s.x, s.y, s.z};
    const Color colors[] = {pal::red, pal::sky, pal::green};
    const char* labels[] = {"Power", "Time", "Aim"};
    // Labels at the smallest text size, each row clear of the plate's edge.
    for (int i = 0; i < 3; ++i) {
        float y = 38.0f - i * 32;
        ui::text(face, std::string("Team") + labels[i], labels[i], ui::Left, {150, y}, {100, 32},
                 32, pal::navyLight)
            .alignment = Text::Align::Left;
        ui::image(face, "BarBack", ui::Left, {262, y}, {150, 16}, nullptr, pal::ink);
        Image& bar = ui::image(face, "Bar", ui::Left, {262, y}, {150, 16}, nullptr, colors[i]);
        bar.fillMethod = Image::Fill::Horizontal;
        bar.fillAmount = values[i] / 10;
    }
    auto& item = face.addComponent<ShopItemProperties>();
    item.itemIndex = static_cast<int>(keys::teamItemId(team));
    item.itemPrice = teamPrice(team);
    card.addListener([&shop, &item] { shop.BuyTeam(&item); });
    // Appended after the kept children: what the balance lacks, beside the price.
    auto& mark = face.addComponent<ShortfallMark>();
    mark.price = item.itemPrice;
    mark.card = &card;
    mark.priceLine = &price;
    mark.priceAlone = {{0, 8}, {420, 44}};
    mark.priceBeside = {{-105, 8}, {210, 44}};
    mark.makeLabel(face, "TeamShortfall-" + std::to_string(team), ui::Bottom, {110, 8}, {200, 44});
    shop.totalItemsForSale.push_back(&face);
}
}  // namespace

int teamPrice(int team) {
    Vec4 s = TeamsManager::getTeamSettings(team);
    return 50 * static_cast<int>(s.x + s.y + s.z);
}

void buildTeamShopScene() {
    GameObject& root = screen::begin("Teams");
    GameObject& holder = GameObject::create("ShopController");
    auto& shop = holder.addComponent<ShopController>();
    screen::backButton(root, "GoBack", [&shop] { shop.GoBack(); });
    shop.playerMoney = &screen::coinChip(root, "playerMoney");

    GameObject& grid = ui::element(root, "TeamPages", ui::Centre, {0, 0}, kGrid);
    auto& pages = grid.addComponent<PageView>();
    const int teams = TeamsManager::teamCount;
    const int pageCount = (teams + kPerPage - 1) / kPerPage;
    for (int p = 0; p < pageCount; ++p) {
        GameObject& page =
            ui::element(grid, "TeamPage-" + std::to_string(p), ui::Centre, {0, 0}, kGrid);
        for (int slot = 0; slot < kPerPage && p * kPerPage + slot < teams; ++slot)
            teamCard(page, shop, p * kPerPage + slot, slot);
        pages.pages.push_back(&page);
    }

    ui::button(root, "PreviousPage", "<", ui::Bottom, {-330, kEdge}, {kTouch, kTouch}, pal::cream,
               [&pages] { pages.previous(); });
    ui::button(root, "NextPage", ">", ui::Bottom, {330, kEdge}, {kTouch, kTouch}, pal::cream,
               [&pages] { pages.next(); });
    std::vector<Image*> dots;
    for (int p = 0; p < pageCount; ++p)
        dots.push_back(&ui::image(root, "PageDot-" + std::to_string(p), ui::Bottom,
                                  {(p - (pageCount - 1) * 0.5f) * 50, kEdge + 40}, {30, 30},
                                  nullptr, pal::grey));
    for (Image* d : dots) d->round = true;
    pages.onPageShown = [dots](int page) {
        for (size_t i = 0; i < dots.size(); ++i)
            dots[i]->color = static_cast<int>(i) == page ? pal::gold : pal::grey;
    };
}

}  // namespace content
