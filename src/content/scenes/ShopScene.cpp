// The shop hub "Shop-c#": the balance, and the ways to the team and formation shops.
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/ShopScenes.h"
#include "content/ui/FormationSketch.h"
#include "content/ui/ScreenFrame.h"
#include "fx/HR_ButtonSlideAnimation.h"
#include "shop/ShopManager.h"
#include "teams/FormationManager.h"
#include "teams/TeamsManager.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {
// "Five", for a hint that reads as a sentence; digits beyond ten.
std::string countInWords(int n) {
    // The index is the number itself, so 0 reads "No" and 10 reads "Ten"; a word put in or moved
    // shifts every later number.
    static const char* words[] = {"No",  "One",   "Two",   "Three", "Four", "Five",
                                  "Six", "Seven", "Eight", "Nine",  "Ten"};
    // The range test comes before the lookup, so a negative count never indexes the table: 4 gives
    // "Four", 11 gives "11".
    return n >= 0 && n <= 10 ? words[n] : std::to_string(n);
}
}  // namespace

void buildShopScene() {
    GameObject& root = screen::begin("Shop");
    GameObject& holder = GameObject::create("ShopManager");
    // The button callbacks below capture this component by reference and run long after this
    // function returns, so it has to live as long as the buttons do.
    auto& shop = holder.addComponent<ShopManager>();
    screen::backButton(root, "GoBack", [&shop] { shop.GoBack(); });
    shop.playerMoney = &screen::coinChip(root, "playerMoney");

    // Two cards side by side under the top row, in the smallest room (screen::kRoom) too.
    constexpr Vec2 kCard{680, 560};
    // Half a card plus half a gap from the middle: centres at -kCardX and +kCardX are 680 + kGap
    // apart, which leaves exactly kGap between the cards.
    constexpr float kCardX = (kCard.x + screen::kGap) / 2, kCardY = -67;
    Button& teams = ui::button(root, "BuyTeams", "", ui::Centre, {-kCardX, kCardY}, kCard,
                               pal::cream, [&shop] { shop.BuyTeams(); });
    ui::text(teams.gameObject(), "BuyTeamsTitle", "Teams", ui::Top, {0, -40}, {600, 90}, 64,
             pal::ink, true);
    // A fan of flags: what the shop sells at a glance.
    for (int i = 0; i < 5; ++i) {
        // Centres run from -240 to 240 in steps of 120, so flags 150 wide overlap by 30; the
        // height alternates between -10 and 30. The flag ids are 3, 10, 17, 24 and 31.
        Image& flag = ui::image(teams.gameObject(), "TeamsFlag", ui::Centre,
                                {-240.0f + i * 120, -10 + (i % 2) * 40.0f}, {150, 150},
                                Art::get().flag(3 + i * 7));
        flag.round = true;
    }
    ui::text(teams.gameObject(), "BuyTeamsHint",
             std::to_string(TeamsManager::teamCount) + " teams to choose from", ui::Bottom, {0, 60},
             {640, 50}, 34, pal::navyLight);

    Button& formations = ui::button(root, "BuyFormations", "", ui::Centre, {kCardX, kCardY}, kCard,
                                    pal::cream, [&shop] { shop.BuyFormations(); });
    ui::text(formations.gameObject(), "BuyFormationsTitle", "Formations", ui::Top, {0, -40},
             {600, 90}, 64, pal::ink, true);
    Image& plate = ui::image(formations.gameObject(), "BuyFormationsPlate", ui::Centre, {0, 0},
                             {480, 272}, Art::get().pitch(0).pitch);
    // The sketch is a temporary that ends with this statement, so show has to be called here and
    // nothing later can change the formation through it.
    FormationSketch(plate.gameObject(), {-116, 0}, {233, 176}, 34, pal::gold).show(2);
    ui::text(formations.gameObject(), "BuyFormationsHint",
             countInWords(FormationManager::formations) + " ways to line up", ui::Bottom, {0, 60},
             {640, 50}, 34, pal::navyLight);
    using From = HR_ButtonSlideAnimation::SlideFrom;
    // The pairs hold pointers because the loop variable is a copy: the slide must land on the real
    // buttons. Each card enters from the side it stands on.
    for (auto [b, from] : {std::pair{&teams, From::Left}, std::pair{&formations, From::Right}}) {
        auto& slide = b->gameObject().addComponent<HR_ButtonSlideAnimation>();
        slide.slideFrom = from;
        slide.actWhenEnabled = true;
    }
}

}  // namespace content
