// The league screen "Leagues": a card for each league of the table, the balance, back.
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/TeamNames.h"
#include "content/sound/Sounds.h"
#include "content/ui/ScreenFrame.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "modes/LeagueController.h"
#include "modes/LeagueManager.h"
#include "modes/LeagueProperties.h"
#include "shell/Coins.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {
// The cards stand three by three between the top row and the foot, in the smallest room
// (screen::kRoom) too.
constexpr Vec2 kCard{440, 196};
// The middle row of cards is centred on this height; the rows above and below are one card and one
// gap away.
constexpr float kGridY = -67;  // the middle of what lies under the top row

void card(GameObject& root, LeagueController& controller, int id, int balance) {
    // The league's settings come packed in a vector: x is the prize, y the entry fee and z the
    // duration.
    Vec3 table = LeagueManager::GetLeaguesSettings(id);
    int column = id % 3, row = id / 3;
    // Column 1 and row 1 are the centre of the grid, and y grows upward, hence the minus. League 5
    // is column 2, row 1: one step right on the middle line. A tenth league would start a fourth
    // row below the grid.
    Vec2 at{(column - 1) * (kCard.x + screen::kGap), kGridY - (row - 1) * (kCard.y + screen::kGap)};
    // A balance equal to the fee is enough. The result only sets the card's look: a card out of
    // reach still gets its listener, and the press goes to the controller.
    bool affordable = balance >= static_cast<int>(table.y);
    Button& b = ui::button(root, "LeagueCard-" + std::to_string(id), "", ui::Centre, at, kCard,
                           affordable ? pal::cream : pal::grey);
    GameObject& face = b.gameObject();
    ui::text(face, "LeagueName", std::string(leagueName(id)), ui::Top, {0, -10}, {410, 50}, 40,
             pal::ink, true);
    auto& lp = face.addComponent<LeagueProperties>();
    lp.leagueID = id;
    lp.leaguePrize = static_cast<int>(table.x);
    lp.leagueEntryfee = static_cast<int>(table.y);
    lp.leagueDuration = static_cast<int>(table.z);
    // The captions are made empty and handed to the properties through these pointers. The two
    // arrays and the i == 1 test, which picks out the prize, must keep the same order.
    Text** captions[] = {&lp.leagueEntreFeeUI, &lp.leaguePrizeUI, &lp.leagueDurationUI};
    const char* names[] = {"leagueEntreFeeUI", "leaguePrizeUI", "leagueDurationUI"};
    for (int i = 0; i < 3; ++i)
        *captions[i] = &ui::text(face, names[i], "", ui::Top, {0, -62.0f - i * 40}, {410, 38}, 30,
                                 i == 1 ? pal::amber : pal::ink, i == 1);
    if (!affordable)
        ui::image(face, "LeagueLock", ui::BottomRight, {-12, 12}, {50, 50},
                  Art::get().icon(Icon::Lock));
    b.addListener([&controller, &lp] { controller.LoadLeague(&lp); });
}
}  // namespace

void buildLeagueScene() {
    GameObject& root = screen::begin("Choose a league");
    GameObject& holder = GameObject::create("LeagueController");
    auto& controller = holder.addComponent<LeagueController>();
    // The source shares the controller's object, beside the clip assigned next.
    holder.addComponent<AudioSource>();
    controller.notEnoughMoney = Sounds::get().clip(Sound::Error);
    screen::backButton(root, "GoBack", [&controller] { controller.GoBack(); });
    controller.playerMoney = &screen::coinChip(root, "playerMoney");
    // Read once, so all cards are judged against the same balance; they aren't recoloured here if
    // it changes later.
    int balance = savedCoins();
    for (int id = 0; id < LeagueManager::totalLeagues; ++id) card(root, controller, id, balance);
}

}  // namespace content
