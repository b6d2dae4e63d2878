// The tournament screen "Tournament-c#": the bracket of eight, four, two and one flags, the
// player's team marked in the first slot, start and exit.
#include <cmath>
#include <string>
#include <vector>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/ScreenFrame.h"
#include "fx/ScaleAnimator.h"
#include "modes/TournamentManager.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;
using screen::kEdge;
using screen::kTouch;

namespace {
// The bracket stands between the top row and the foot of the smallest room (screen::kRoom):
// the first round at kFirstX, each team's name outside it.
constexpr float kFlag = 96, kStep = 120, kBracketY = 10;
constexpr float kFirstX = 355, kSecondX = 235, kSemiX = 130;
const Color kLine{pal::cream.r, pal::cream.g, pal::cream.b, 0.35f};

void line(GameObject& root, Vec2 from, Vec2 to) {
    Vec2 centre = (from + to) * 0.5f;
    Vec2 size{std::max(6.0f, std::fabs(to.x - from.x)), std::max(6.0f, std::fabs(to.y - from.y))};
    ui::image(root, "BracketLine", ui::Centre, centre, size, nullptr, kLine);
}

// Two pictures of one round feed the next one's: out from each, down the middle, across.
void join(GameObject& root, Vec2 a, Vec2 b, Vec2 next) {
    float mid = (a.x + next.x) * 0.5f;
    line(root, a, {mid, a.y});
    line(root, b, {mid, b.y});
    line(root, {mid, a.y}, {mid, b.y});
    line(root, {mid, next.y}, next);
}

GameObject& slot(GameObject& root, const std::string& name, Vec2 at, bool shown) {
    Image& ring = ui::image(root, name + "-Ring", ui::Centre, at, {kFlag + 16, kFlag + 16}, nullptr,
                            pal::navyLight);
    ring.round = true;
    Image& flag = ui::image(root, name, ui::Centre, at, {kFlag, kFlag}, nullptr);
    flag.round = true;
    flag.setEnabled(shown);
    return flag.gameObject();
}

// Where each level's pictures stand: level A on both outer edges, the final in the middle.
std::vector<Vec2> places(int count, float x) {
    std::vector<Vec2> out;
    int half = count / 2;
    float step = kStep * 4 / static_cast<float>(half);  // the next level sits between pairs
    for (int i = 0; i < count; ++i) {
        bool left = i < half;
        int k = left ? i : i - half;
        float y = (static_cast<float>(half - 1) * 0.5f - static_cast<float>(k)) * step;
        out.push_back({left ? -x : x, kBracketY + y});
    }
    return out;
}
}  // namespace

void buildTournamentScene() {
    GameObject& root = screen::begin("Tournament");
    GameObject& holder = GameObject::create("TournamentManager");
    auto& t = holder.addComponent<TournamentManager>();
    for (int team = 0; team < Art::get().flagCount(); ++team)
        t.availableFlags.push_back(Art::get().flag(team));
    screen::backButton(root, "GoBack", [&t] { t.GoBack(); });

    // The first round stands in from the edges, with each team's name on its outer side.
    std::vector<Vec2> a = places(8, kFirstX), b = places(4, kSecondX), c = places(2, kSemiX);
    for (int i = 0; i < 4; ++i) join(root, a[2 * i], a[2 * i + 1], b[i]);
    for (int i = 0; i < 2; ++i) join(root, b[2 * i], b[2 * i + 1], c[i]);
    line(root, c[0], c[1]);

    Image& you = ui::image(root, "PlayerSlotMark", ui::Centre, a[0], {kFlag + 30, kFlag + 30},
                           nullptr, pal::gold);
    you.round = true;
    // On the slot's inner side, above the line out of it.
    ui::text(root, "PlayerSlotLabel", "You", ui::Centre, a[0] + Vec2{kFlag / 2 + 50, 36}, {76, 40},
             30, pal::gold, true);
    t.teamNames = allTeamNames();
    for (int i = 0; i < 8; ++i) {
        t.LevelATeams.push_back(&slot(root, "LevelATeam-" + std::to_string(i), a[i], true));
        bool left = a[i].x < 0;
        const float width = screen::kRoomInside / 2 - kFirstX - kFlag / 2 - 24;
        float x = (left ? -1.0f : 1.0f) * (screen::kRoomInside / 2 - width / 2);
        Text& name = ui::text(root, "LevelATeamName-" + std::to_string(i), "", ui::Centre,
                              {x, a[i].y}, {width, 44}, 30, pal::cream);
        name.alignment = left ? Text::Align::Right : Text::Align::Left;
        name.smallestFontSize = 24;  // a long name shrinks before it is cut
        name.ellipsis = true;
        t.LevelATeamNames.push_back(&name);
    }
    for (int i = 0; i < 4; ++i)
        t.LevelBTeams.push_back(&slot(root, "LevelBTeam-" + std::to_string(i), b[i], false));
    for (int i = 0; i < 2; ++i)
        t.LevelCTeams.push_back(&slot(root, "LevelCTeam-" + std::to_string(i), c[i], false));
    Image& trophy = ui::image(root, "Trophy", ui::Centre, {0, kBracketY + 150}, {130, 130},
                              Art::get().icon(Icon::Trophy));
    trophy.gameObject().addComponent<ScaleAnimator>().intensity = 1.1f;
    GameObject& champion = slot(root, "LevelDTeam-0", {0, kBracketY}, false);
    champion.transform().setLocalScale({1.1f, 1.1f, 1});
    t.LevelDTeams.push_back(&champion);

    Button& start = ui::button(root, "ClickStart", "Start", ui::Bottom, {0, kEdge}, {440, 120},
                               pal::gold, [&t] { t.ClickStart(); });
    start.gameObject().transform().child(0)->gameObject().name = "btnStartText";
    t.btnStart = &start;
    t.btnStartText = start.gameObject().transform().child(0)->gameObject().getComponent<Text>();
    Button& exit = ui::button(root, "ClickExit", "Abandon", ui::BottomLeft, {kEdge, kEdge},
                              {280, kTouch}, pal::cream, [&t] { t.ClickExit(); });
    t.btnExit = &exit.gameObject();
}

}  // namespace content
