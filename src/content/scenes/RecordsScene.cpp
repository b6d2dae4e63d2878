// The record "Records": a table of the numbers per mode and in total, a line of what counts
// across all play, the leagues won, and the last ten results as a strip of marks.
#include <algorithm>
#include <string>
#include <string_view>

#include "content/art/Icons.h"
#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "engine/PageView.h"
#include "engine/RectTransform.h"
#include "fx/FadeIn.h"
#include "match/Achievements.h"
#include "menus/RecordsScreen.h"
#include "modes/LeagueManager.h"
#include "shell/MatchRecord.h"
#include "shell/SavedMatchLogs.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;

namespace {

// Laid out for the smallest room (screen::kRoom): the table and the line of
// totals from the top, the last results and the achievements along the foot.
constexpr float kTableWidth = screen::kRoomInside, kModeColumn = 250, kRowHeight = 50,
                kTableTop = 175;
// The first row starts under this band, 175 + 64 = 239 below the top edge; `row` and `overall`
// both add the height in, so changing it moves the rows and the totals together.
constexpr float kHeadingHeight = 64;  // two lines where a heading needs them
// These run in step with RecordsScreen::columns: `table` pairs the two by index, and the column
// width is shared out by this list's length. Adding, dropping or reordering a heading needs the
// same change there, or numbers stand under the wrong heading or past the table's edge.
const char* const kHeadings[] = {"Played",  "Won",      "Drawn",  "Lost",   "For",
                                 "Against", "Best win", "Streak", "Longest"};

// What the mode column leaves of the table is split evenly between the headings, and the added
// half lands on a column's centre: column 0 is half a width right of the mode column, column 1 one
// and a half.
float columnX(int column) {  // a numeric column's centre, from the table's middle
    float width = (kTableWidth - kModeColumn) / static_cast<float>(std::size(kHeadings));
    return -kTableWidth / 2 + kModeColumn + width * (static_cast<float>(column) + 0.5f);
}

// Writes one heading or number, centred on `x`. `top` counts downwards from the screen's top edge,
// so it is negated for the layout, where y grows upwards. The box is 4 narrower than its column,
// which keeps neighbours from touching.
Text& cellText(GameObject& root, const std::string& name, const std::string& value, float x,
               float top, Color colour, bool bold = false, float size = 34,
               float height = kRowHeight - 6) {
    float width = (kTableWidth - kModeColumn) / static_cast<float>(std::size(kHeadings));
    return ui::text(root, name, value, ui::Top, {x, -top}, {width - 4, height}, size, colour, bold);
}

// Lays one line of the table and files its number cells in `screen.cells` under "<mode>-<column>",
// the mode being the key passed in. `index` only sets the height and the shade of the band, so
// rows may be made in any order as long as no index is used twice.
void row(GameObject& root, RecordsScreen& screen, const std::string& mode, const char* title,
         int index) {
    float top = kTableTop + kHeadingHeight + kRowHeight * static_cast<float>(index);
    // The key itself picks the gold, bold look, so it has to match the literal that `table` passes
    // for the total.
    bool total = mode == "total";
    // The band is made before the texts that lie on it. Even rows are a little brighter than odd
    // ones, to lead the eye along a wide line.
    Image& band = ui::image(
        root, "RecordRow-" + mode, ui::Top, {0, -top + 3}, {kTableWidth, kRowHeight}, nullptr,
        total ? withAlpha(pal::gold, 0.18f) : Color(1, 1, 1, index % 2 ? 0.04f : 0.09f));
    band.raycastTarget = false;
    // With 250 for the mode column the box is 230 wide and its centre is shifted by 10, so the
    // name starts 20 inside the table and ends just where the first number column begins.
    Text& name = ui::text(
        root, "RecordMode-" + mode, title, ui::Top, {-kTableWidth / 2 + kModeColumn / 2 + 10, -top},
        {kModeColumn - 20, kRowHeight - 6}, 32, total ? pal::gold : pal::cream, true);
    name.alignment = Text::Align::Left;
    for (int c = 0; c < static_cast<int>(std::size(RecordsScreen::columns)); ++c) {
        std::string key = mode + "-" + RecordsScreen::columns[c];
        screen.cells[key] = &cellText(root, "Record-" + key, "0", columnX(c), top,
                                      total ? pal::gold : pal::cream, total);
    }
}

// Headings first, then a row for each mode in the order of the enum's values, which must therefore
// run from 0 without holes up to recordModes. Total and online take the next two indexes, and
// `overall` counts on exactly those two extra rows.
void table(GameObject& root, RecordsScreen& screen) {
    // Only a heading with a space, such as "Best win", may wrap; a single word stays on one line
    // and is not broken in the middle.
    for (int c = 0; c < static_cast<int>(std::size(kHeadings)); ++c)
        cellText(root, std::string("RecordHeading-") + RecordsScreen::columns[c], kHeadings[c],
                 columnX(c), kTableTop, pal::grey, false, 30, kHeadingHeight)
            .wrap = std::string_view(kHeadings[c]).find(' ') != std::string_view::npos;
    for (int m = 0; m < recordModes; ++m) {
        auto mode = static_cast<RecordMode>(m);
        row(root, screen, keyNameOf(mode), titleOf(mode), m);
    }
    row(root, screen, "total", "Total", recordModes);
    row(root, screen, "online", "Online", recordModes + 1);  // apart from the total
}

// Places five captioned numbers in equal fifths of the table's width, and the leagues line below
// them. Each number is filed in `screen.overall` under its `field`, so those strings are keys and
// not words for the player.
void overall(GameObject& root, RecordsScreen& screen) {
    struct Item {
        const char* field;
        const char* caption;
    };
    const Item items[] = {{"flicks", "Flicks"},
                          {"shotsOnTarget", "On target"},
                          {"cleanSheets", "Clean sheets"},
                          {"goalsFromOwnHalf", "From your half"},
                          {"tournamentsWon", "Cups won"}};
    // The 2 stands for the total and online rows after the modes; another row in `table` must be
    // counted here too, or it would run into these captions. The 12 is the space beneath the
    // table.
    float top = kTableTop + kHeadingHeight + kRowHeight * (recordModes + 2) + 12;
    // The fifth here and the 5 in the loop are both the length of `items`, and change with it.
    float pitch = kTableWidth / 5;
    for (int i = 0; i < 5; ++i) {
        float x = -kTableWidth / 2 + pitch * (static_cast<float>(i) + 0.5f);
        ui::text(root, std::string("RecordCaption-") + items[i].field, items[i].caption, ui::Top,
                 {x, -top}, {pitch - 20, 38}, 30, pal::grey);
        screen.overall[items[i].field] =
            &ui::text(root, std::string("Record-") + items[i].field, "0", ui::Top, {x, -top - 38},
                      {pitch - 20, 44}, 40, pal::cream, true);
    }
    // The number ends 38 + 44 = 82 below the captions' top, so a line placed at 88 clears it by 6.
    screen.leaguesWon = &ui::text(root, "leaguesWon", "", ui::Top, {0, -top - 88},
                                  {kTableWidth, 40}, 30, pal::cream);
    screen.leaguesWon->ellipsis = true;
    // Names are added in league order, so that a name's place in the list is the league's own
    // index.
    for (int l = 0; l < LeagueManager::totalLeagues; ++l)
        screen.leagueNames.emplace_back(leagueName(l));
}

// The last results left to right along the foot, beside the achievements' button.
void recentStrip(GameObject& root, RecordsScreen& screen) {
    constexpr float kBox = 80, kBoxGap = 8;
    // The whole strip opens the matches kept to watch again, when there are any.
    constexpr float kStrip = kBox * recentResultsKept + kBoxGap * (recentResultsKept - 1);
    // A fully transparent button lies under the boxes. They hang from the root and not from it, so
    // hiding this object through `screen.openMatchLogs` takes away the press and the hint but
    // leaves the results standing.
    Button& open = ui::plainButton(root, "OpenMatchLogs", ui::BottomLeft,
                                   {screen::kEdge, screen::kEdge}, {kStrip, screen::kTouch},
                                   Color(1, 1, 1, 0), [&screen] { screen.OpenMatchLogs(); });
    // A positive y from the top edge lifts the hint above the strip, clear of the boxes.
    Text& hint = ui::text(open.gameObject(), "WatchAgainHint",
                          "\xE2\x96\xB6 Tap the results to watch a match again", ui::TopLeft,
                          {0, 40}, {kStrip, 38}, 28, pal::grey);
    hint.alignment = Text::Align::Left;
    screen.openMatchLogs = &open.gameObject();
    // Boxes join `screen.recent` from left to right, so entry 0 is the leftmost. With ten kept,
    // the strip is 10 * 80 + 9 * 8 = 872 wide.
    for (size_t i = 0; i < recentResultsKept; ++i) {
        float x = screen::kEdge + (kBox + kBoxGap) * static_cast<float>(i);
        std::string n = std::to_string(i);
        Image& box = ui::image(root, "RecentResult-" + n, ui::BottomLeft, {x, screen::kEdge},
                               {kBox, screen::kTouch}, nullptr, pal::grey);
        box.round = false;
        box.raycastTarget = false;  // the strip beneath takes the press
        RecordsScreen::Mark mark;
        mark.box = &box;
        mark.mark = &ui::text(box.gameObject(), "RecentMark-" + n, "", ui::Top, {0, -4}, {kBox, 56},
                              44, pal::white, true);
        mark.score = &ui::text(box.gameObject(), "RecentScore-" + n, "", ui::Bottom, {0, 6},
                               {kBox, 40}, 30, pal::white, true);
        screen.recent.push_back(mark);
    }
    // It shares the strip's corner and would lie over the boxes if both were seen, which is why
    // the screen gets a handle to it.
    Text& none = ui::text(root, "NoMatchesYet", "No matches played yet", ui::BottomLeft,
                          {screen::kEdge, screen::kEdge}, {700, screen::kTouch}, 38, pal::grey);
    none.alignment = Text::Align::Left;
    screen.noMatchesYet = &none.gameObject();
}

// Where the dot of page `p` of `count` stands, the row centred.
float dotX(int p, int count) {
    // Dots stand 50 apart about zero: three pages give -50, 0 and 50, and a single page gives 0.
    return (static_cast<float>(p) - static_cast<float>(count - 1) * 0.5f) * 50;
}

// The arrows at the panel's foot, with a dot for each page between them.
// `what` names them: "PreviousAchievements", "NextAchievements", "AchievementDot-0".
// Returns the dots.
std::vector<Image*> pageTurns(GameObject& panel, PageView& pages, const std::string& what,
                              const std::string& dot) {
    constexpr float kFoot = 30;
    ui::button(panel, "Previous" + what, "<", ui::Bottom, {-300, kFoot},
               {screen::kTouch, screen::kTouch}, pal::cream, [&pages] { pages.previous(); });
    ui::button(panel, "Next" + what, ">", ui::Bottom, {300, kFoot},
               {screen::kTouch, screen::kTouch}, pal::cream, [&pages] { pages.next(); });
    std::vector<Image*> dots;
    // The dots are counted once, here, so the caller must have filled `pages.pages` before
    // calling; pages added later would get no dot.
    int count = static_cast<int>(pages.pages.size());
    for (int p = 0; p < count; ++p) {
        dots.push_back(&ui::image(panel, dot + "-" + std::to_string(p), ui::Bottom,
                                  {dotX(p, count), kFoot + 40}, {30, 30}, nullptr, pal::grey));
        dots.back()->round = true;
    }
    // The list of dots is captured by value because the local one ends with this function; the
    // images it points to belong to the panel.
    pages.onPageShown = [dots](int page) {
        for (size_t i = 0; i < dots.size(); ++i)
            dots[i]->color = static_cast<int>(i) == page ? pal::gold : pal::grey;
    };
    return dots;
}

void achievementsPanel(GameObject& root, RecordsScreen& screen) {
    Button& open = ui::button(root, "OpenAchievements", "Achievements", ui::BottomRight,
                              {-screen::kEdge, screen::kEdge}, {440, screen::kTouch}, pal::gold,
                              [&screen] { screen.OpenAchievements(); });
    // The button's own caption doubles as the counter, so the screen can write the count into it.
    screen.achievementsCount = &ui::caption(open);
    screen.achievementsCount->fontSize = 36;
    screen.iconFor = [](int index, bool earned) { return makeAchievementIcon(index, earned); };

    GameObject& canvas = ui::canvas("AchievementsCanvas", 5);
    ui::veil(canvas, "AchievementsVeil", 0.6f);
    // Six cards a page, three by two, so that the panel fits the smallest room (screen::kRoom)
    // with its words at a readable size; the pages turn as the team shop's.
    GameObject& panel =
        ui::panel(canvas, "AchievementsPanel", ui::Centre, {0, 0}, {1360, 784}).gameObject();
    ui::text(panel, "AchievementsTitle", "Achievements", ui::Top, {0, -30}, {900, 80}, 60,
             pal::cream, true);
    ui::closeButton(panel, "CloseAchievements", ui::TopRight, {-30, -24},
                    {screen::kTouch, screen::kTouch}, pal::cream,
                    [&screen] { screen.CloseAchievements(); });
    constexpr float kCardW = 420, kCardH = 230, kGapX = 18, kGapY = 16;
    constexpr int kColumns = 3, kPerPage = 6;
    // Three cards with two gaps make 3 * 420 + 2 * 18 = 1296, and two lines make 2 * 230 + 16 =
    // 476, which leaves 32 on either side of the 1360 panel.
    constexpr Vec2 kGrid{3 * kCardW + 2 * kGapX, 2 * kCardH + kGapY};
    GameObject& grid = ui::element(panel, "AchievementPages", ui::Centre, {0, 10}, kGrid);
    auto& pages = grid.addComponent<PageView>();
    for (int i = 0; i < achievementCount; ++i) {
        const AchievementInfo& info = infoOf(static_cast<Achievement>(i));
        // A new page opens at every sixth achievement, before its card is made, so
        // `pages.pages.back()` below is the page that card belongs on.
        if (i % kPerPage == 0) {
            pages.pages.push_back(&ui::element(grid,
                                               "AchievementPage-" + std::to_string(i / kPerPage),
                                               ui::Centre, {0, 0}, kGrid));
        }
        int slot = i % kPerPage, column = slot % kColumns, line = slot / kColumns;
        Vec2 at{(static_cast<float>(column) - 1) * (kCardW + kGapX),
                (0.5f - static_cast<float>(line)) * (kCardH + kGapY)};
        std::string key = info.key;
        RecordsScreen::Card card;
        card.face = &ui::image(*pages.pages.back(), "Achievement-" + key, ui::Centre, at,
                               {kCardW, kCardH}, nullptr, Color(1, 1, 1, 0.08f));
        GameObject& face = card.face->gameObject();
        card.icon =
            &ui::image(face, "AchievementIcon-" + key, ui::TopLeft, {14, -14}, {110, 110}, nullptr);
        Text& name = ui::text(face, "AchievementName-" + key, info.name, ui::TopLeft, {136, -18},
                              {270, 50}, 40, pal::cream, true);
        name.alignment = Text::Align::Left;
        // The caption shrinks down to this size first; the ellipsis is for a name that still does
        // not fit.
        name.smallestFontSize = 32;  // whole where it can be
        name.ellipsis = true;
        card.progress = &ui::text(face, "AchievementProgress-" + key, "", ui::TopLeft, {136, -72},
                                  {270, 46}, 34, pal::gold, true);
        card.progress->alignment = Text::Align::Left;
        Text& line2 = ui::text(face, "AchievementLine-" + key, info.line, ui::Bottom, {0, 14},
                               {kCardW - 28, 100}, 32, pal::grey);
        line2.wrap = true;
        // The card is copied in once its pointers are set; the key is the achievement's own, so
        // the order of the cards may change without breaking the lookup.
        screen.cards[key] = card;
    }
    // This has to follow the loop, since the dots are made from the finished list of pages.
    pageTurns(panel, pages, "Achievements", "AchievementDot");
    canvas.addComponent<FadeIn>();
    canvas.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;
    screen.achievementsPanel = &canvas;
    canvas.setActive(false);
}

// The matches kept as logs, four a page, newest first: what each was, and its way back.
void matchLogsPanel(RecordsScreen& screen) {
    GameObject& canvas = ui::canvas("MatchLogsCanvas", 5);
    ui::veil(canvas, "MatchLogsVeil", 0.6f);
    GameObject& panel =
        ui::panel(canvas, "MatchLogsPanel", ui::Centre, {0, 0}, {1360, 784}).gameObject();
    ui::text(panel, "MatchLogsTitle", "Watch again", ui::Top, {0, -30}, {900, 80}, 60, pal::cream,
             true);
    ui::closeButton(panel, "CloseMatchLogs", ui::TopRight, {-30, -24},
                    {screen::kTouch, screen::kTouch}, pal::cream,
                    [&screen] { screen.CloseMatchLogs(); });
    constexpr float kRowW = 1160, kRowH = screen::kTouch, kGap = 4;
    constexpr int kPerPage = 4;
    constexpr Vec2 kList{kRowW, kPerPage * kRowH + (kPerPage - 1) * kGap};
    GameObject& list = ui::element(panel, "MatchLogPages", ui::Centre, {0, 0}, kList);
    auto& pages = list.addComponent<PageView>();
    // Rows are made for the greatest number of logs that can be kept, so showing fewer or more
    // later only switches pages and never builds anything.
    for (int i = 0; i < matchLogsKept; ++i) {
        if (i % kPerPage == 0)
            pages.pages.push_back(&ui::element(list, "MatchLogPage-" + std::to_string(i / kPerPage),
                                               ui::Centre, {0, 0}, kList));
        int slot = i % kPerPage;
        std::string n = std::to_string(i);
        Image& row =
            ui::image(*pages.pages.back(), "MatchLogRow-" + n, ui::Top, {0, -slot * (kRowH + kGap)},
                      {kRowW, kRowH}, nullptr, Color(1, 1, 1, 0.08f));
        row.raycastTarget = false;
        RecordsScreen::LogRow logRow;
        logRow.row = &row.gameObject();
        // The line runs from 24 to 824 of the row's 1160 and the button from 848 to 1148, so a
        // long line is cut with an ellipsis before it reaches the button.
        logRow.line = &ui::text(row.gameObject(), "MatchLogLine-" + n, "", ui::Left, {24, 0},
                                {kRowW - 360, kRowH}, 40, pal::cream);
        logRow.line->alignment = Text::Align::Left;
        logRow.line->ellipsis = true;
        // The row's number is captured by value and is what `WatchAgain` receives, so row i has to
        // show log i.
        auto index = static_cast<size_t>(i);
        ui::button(row.gameObject(), "WatchAgain-" + n, "Watch", ui::Right, {-12, 0},
                   {300, kRowH - 12}, pal::gold, [&screen, index] { screen.WatchAgain(index); });
        screen.logRows.push_back(logRow);
    }
    std::vector<Image*> dots = pageTurns(panel, pages, "MatchLogs", "MatchLogDot");
    // As many pages as the kept matches fill, their dots centred.
    std::vector<GameObject*> allPages = pages.pages;
    // `allPages` keeps the full list, because `pages.pages` is cut to the pages in use and could
    // not grow again without it. `kept` must not exceed matchLogsKept, or the copy would read past
    // the end of that list.
    screen.showMatchLogPages = [&pages, allPages, dots](size_t kept) {
        // Rounds up to whole pages: 5 logs give (5 + 3) / 4 = 2. None at all would give 0, so one
        // page is kept at the least.
        int count = std::max(1, static_cast<int>((kept + kPerPage - 1) / kPerPage));
        pages.pages.assign(allPages.begin(), allPages.begin() + count);
        for (int p = 0; p < static_cast<int>(allPages.size()); ++p) {
            allPages[static_cast<size_t>(p)]->setActive(p < count && p == pages.page());
            // A lone page needs no dot, so dots show only from two pages on.
            dots[static_cast<size_t>(p)]->gameObject().setActive(p < count && count > 1);
            // The dots were spaced for the full number of pages, so they are centred anew for the
            // number in use: with two they stand at -25 and 25. Their height stays.
            if (auto* rect =
                    dots[static_cast<size_t>(p)]->gameObject().getComponent<RectTransform>())
                rect->anchoredPosition = Vec2{dotX(p, count), rect->anchoredPosition->y};
        }
    };
    canvas.addComponent<FadeIn>();
    canvas.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;
    screen.matchLogsPanel = &canvas;
    canvas.setActive(false);
}

}  // namespace

void buildRecordsScene() {
    GameObject& root = screen::begin("Your record");
    // The component comes before the builders because they store their elements in it and their
    // buttons' handlers hold a reference to it. The variable shares its name with the namespace
    // `screen`, yet `screen::` still finds the namespace, since a name before `::` is never looked
    // up as a variable.
    auto& screen = GameObject::create("RecordsScreen").addComponent<RecordsScreen>();
    screen::backButton(root, "GoBack", [&screen] { screen.GoBack(); });
    screen.playerMoney = &screen::coinChip(root, "playerMoney");
    table(root, screen);
    overall(root, screen);
    recentStrip(root, screen);
    achievementsPanel(root, screen);
    matchLogsPanel(screen);
}

}  // namespace content
