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
void card(GameObject& root, LeagueController& controller, int id, int balance) {
    Vec3 table = LeagueManager::GetLeaguesSettings(id);
    int column = id % 3, row = id / 3;
    Vec2 at{-580.0f + column * 580, 220.0f - row * 250};
    bool affordable = balance >= static_cast<int>(table.y);
    Button& b = ui::button(root, "LeagueCard-" + std::to_string(id), "", ui::Centre, at, {540, 226},
                           affordable ? pal::cream : pal::grey);
    GameObject& face = b.gameObject();
    ui::text(face, "LeagueName", std::string(leagueName(id)), ui::Top, {0, -18}, {500, 60}, 44,
             pal::ink, true);
    auto& lp = face.addComponent<LeagueProperties>();
    lp.leagueID = id;
    lp.leaguePrize = static_cast<int>(table.x);
    lp.leagueEntryfee = static_cast<int>(table.y);
    lp.leagueDuration = static_cast<int>(table.z);
    Text** captions[] = {&lp.leagueEntreFeeUI, &lp.leaguePrizeUI, &lp.leagueDurationUI};
    const char* names[] = {"leagueEntreFeeUI", "leaguePrizeUI", "leagueDurationUI"};
    for (int i = 0; i < 3; ++i)
        *captions[i] = &ui::text(face, names[i], "", ui::Top, {0, -84.0f - i * 42}, {500, 44}, 34,
                                 i == 1 ? pal::amber : pal::ink, i == 1);
    if (!affordable)
        ui::image(face, "LeagueLock", ui::TopRight, {-16, -16}, {60, 60},
                  Art::get().icon(Icon::Lock));
    b.addListener([&controller, &lp] { controller.LoadLeague(&lp); });
}
}  // namespace

void buildLeagueScene() {
    GameObject& root = screen::begin("Choose a league");
    GameObject& holder = GameObject::create("LeagueController");
    auto& controller = holder.addComponent<LeagueController>();
    holder.addComponent<AudioSource>();
    controller.notEnoughMoney = Sounds::get().clip(Sound::Error);
    screen::backButton(root, "GoBack", [&controller] { controller.GoBack(); });
    controller.playerMoney = &screen::coinChip(root, "playerMoney");
    int balance = savedCoins();
    for (int id = 0; id < LeagueManager::totalLeagues; ++id) card(root, controller, id, balance);
}

}  // namespace content
