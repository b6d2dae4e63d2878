// The main menu "Menu-c#": the player's profile, balance and wins, the five modes, the
// shops, the settings and the profile panel.
#include <algorithm>
#include <string>
#include <vector>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/MenuScenes.h"
#include "content/ui/CentredLine.h"
#include "content/ui/FitsContent.h"
#include "content/ui/ScreenFrame.h"
#include "engine/RectTransform.h"
#include "engine/System.h"
#include "fx/CoinCounter.h"
#include "fx/FadeIn.h"
#include "fx/HR_ButtonSlideAnimation.h"
#include "fx/HeartBeatAnimationEffect.h"
#include "fx/Rotator.h"
#include "fx/ScaleAnimator.h"
#include "menus/MenuController.h"
#include "menus/ProfileScript.h"
#include "menus/SettingsPanel.h"
#include "shell/MatchModes.h"
#include "shell/PlaySettings.h"
#include "shell/SavedKeys.h"
#include "shop/FreeCoinController.h"

namespace content {

using namespace engine;
using namespace game;
namespace pal = palette;
using screen::kEdge;
using screen::kGap;
using screen::kTouch;

namespace {

// The one web address the menu opens: the build's setting TF_WEBSITE.
constexpr const char* kWebsite = TF_WEBSITE;

void slideIn(Button& b, HR_ButtonSlideAnimation::SlideFrom from) {
    auto& slide = b.gameObject().addComponent<HR_ButtonSlideAnimation>();
    slide.slideFrom = from;
    slide.actWhenEnabled = true;
}

// The menu is laid out for the smallest room the interface gives it (screen::kRoom): six rows,
// the top one and the title under it from the top edge, the bottom one along the bottom edge,
// the three between them about the middle.
constexpr float kTitleY = -(kEdge + kTouch + 12);  // its top, where an achievement's toast rests
constexpr float kPlayY = 81, kModesY = -65, kShopsY = -201;
constexpr float kRowButton = 320;  // the width of a button in a row of modes or shops

void profileChip(GameObject& root, MenuController& menu, ProfileScript& profile) {
    Button& open = ui::button(root, "OpenProfile", "", ui::TopLeft, {kEdge, -kEdge}, {400, kTouch},
                              pal::navyLight, [&profile] { profile.OpenProfile(); });
    Image& avatar =
        ui::image(open.gameObject(), "mainAvatar", ui::Left, {10, 0}, {92, 92}, nullptr);
    avatar.round = true;
    Text& name = ui::text(open.gameObject(), "mainName", "Player", ui::Left, {120, 2}, {262, 80},
                          44, pal::cream, true);
    name.alignment = Text::Align::Left;
    name.ellipsis = true;
    profile.mainAvatar = &avatar;
    profile.mainName = &name;
    menu.playerMoney = &screen::coinChip(root, "playerMoney");
    menu.playerWins = &screen::iconChip(root, "playerWins", {-kEdge - 330 - kGap, -kEdge},
                                        Art::get().icon(Icon::Trophy), "wins");
    // The menu's balance is the saved one at every moment: free coins count up at once.
    screen::counterOf(*menu.playerMoney).showsSavedCoins = true;
}

void title(GameObject& root) {
    ui::text(root, "GameTitle", "TABLE FOOTBALL", ui::Top, {0, kTitleY}, {1100, 100}, 84, pal::gold,
             true);
    for (float side : {-1.0f, 1.0f}) {
        Image& ball =
            ui::image(root, side < 0 ? "TitleBallLeft" : "TitleBallRight", ui::Top,
                      {side * 620, kTitleY - 5}, {90, 90}, Art::get().sprite(Sprite::Ball));
        ball.round = true;
        auto& spin = ball.gameObject().addComponent<Rotator>();
        spin.dir = static_cast<int>(side);
        spin.speed = 90;
    }
}

void modes(GameObject& root, MenuController& menu) {
    using From = HR_ButtonSlideAnimation::SlideFrom;
    Button& play = ui::button(
        root, "LoadSinglePlayerMode", rowOf(MatchMode::Choice::SinglePlayer).menuCaption,
        ui::Centre, {0, kPlayY}, {560, 130}, pal::gold, [&menu] { menu.LoadSinglePlayerMode(); });
    play.gameObject().addComponent<HeartBeatAnimationEffect>().intensity = 1.06f;
    // A button for every mode that has one, centred in the room; narrower when more would
    // not fit, and the left half sliding in from the left, the right half from the right.
    std::vector<const ModeRow*> row;
    for (const ModeRow& m : kModes)
        if (m.menuButton) row.push_back(&m);
    const float n = static_cast<float>(row.size());
    const float width = std::min(kRowButton, (screen::kRoomInside - (n - 1) * kGap) / n);
    for (size_t i = 0; i < row.size(); ++i) {
        const ModeRow& m = *row[i];
        float at = (static_cast<float>(i) - (n - 1) / 2) * (width + kGap);
        Button& b = ui::button(root, m.menuButton, m.menuCaption, ui::Centre, {at, kModesY},
                               {width, kTouch}, pal::cream,
                               [&menu, h = MenuController::modeHandler(m.choice)] { (menu.*h)(); });
        Text& caption = ui::caption(b);
        caption.fontSize = 40;
        caption.smallestFontSize = 28;  // a narrower button's caption shrinks to stay whole
        slideIn(b, at < 0 ? From::Left : From::Right);
    }
    // The offer is made first, so that it has shown or hidden itself when the row wakes; it
    // stands where the row puts it when shown, since its slide wakes first. Its line of terms
    // stands under its caption, inside it.
    constexpr float kOfferWidth = 560;
    constexpr float kOfferX = (2 * (kRowButton + kGap) + kOfferWidth) / 2 - kOfferWidth / 2;
    Button& free = ui::button(root, "GetFreeCoins", "Free coins", ui::Centre, {kOfferX, kShopsY},
                              {kOfferWidth, kTouch}, pal::green);
    ui::caption(free).gameObject().getComponent<RectTransform>()->anchoredPosition = {0, 20};
    ui::caption(free).fontSize = 44;
    // Waiting for its next coins it dims, but its dark caption still reads on it.
    free.disabledColor = {0.8f, 0.8f, 0.8f, 1};
    auto& offer = free.gameObject().addComponent<FreeCoinController>();
    offer.buttonLabel = &ui::text(free.gameObject(), "buttonLabel", "", ui::Bottom, {0, 22},
                                  {520, 36}, 28, pal::ink, true);
    free.addListener([&menu, &offer] {
        menu.GetFreeCoins();
        offer.GetFreeCoins();
    });
    // The line wakes after the offer decides whether it shows and before the buttons' slides
    // note where they rest (objects wake in creation order), so each slides to its centred
    // place.
    auto& shopRow = GameObject::create("ShopRow").addComponent<CentredLine>();
    Button& shop =
        ui::button(root, "OpenBuyItemsScene", "Shop", ui::Centre, {0, kShopsY},
                   {kRowButton, kTouch}, pal::cream, [&menu] { menu.OpenBuyItemsScene(); });
    Button& coins = ui::button(root, "OpenCoinShop", "Coins", ui::Centre, {0, kShopsY},
                               {kRowButton, kTouch}, pal::cream, [&menu] { menu.OpenCoinShop(); });
    shopRow.members = {&shop.gameObject(), &coins.gameObject(), &free.gameObject()};
    shopRow.gap = kGap;
    for (Button* b : {&shop, &coins, &free}) slideIn(*b, From::Bottom);
}

// An icon button whose two pictures are the on and off markers of one setting.
std::vector<GameObject*> toggle(GameObject& root, const char* name, const char* markers, Vec2 at,
                                Icon on, Icon off, std::function<void()> onClick) {
    Button& b = ui::button(root, name, "", ui::TopLeft, at, {kTouch, kTouch}, pal::navyLight,
                           std::move(onClick));
    std::vector<GameObject*> list;
    for (Icon icon : {on, off}) {
        std::string marker = std::string(markers) + "-" + std::to_string(list.size());
        list.push_back(
            &ui::image(b.gameObject(), marker, ui::Centre, {0, 4}, {72, 72}, Art::get().icon(icon))
                 .gameObject());
    }
    return list;
}

// Sound and music beside the profile; the graphics, the settings, the website and quitting
// along the foot.
void settings(GameObject& root, MenuController& menu, SettingsPanel& more) {
    float x = kEdge + 400 + kGap;
    menu.VolSelected = toggle(root, "SetVolume", "VolSelected", {x, -kEdge}, Icon::SoundOn,
                              Icon::SoundOff, [&menu] { menu.SetVolume(); });
    menu.MusicSelected = toggle(root, "SetMusic", "MusicSelected", {x + kTouch + kGap, -kEdge},
                                Icon::MusicOn, Icon::MusicOff, [&menu] { menu.SetMusic(); });
    ui::text(root, "QualityTitle", "Graphics", ui::BottomLeft, {kEdge, kEdge}, {150, kTouch}, 34,
             pal::grey)
        .alignment = Text::Align::Left;
    x = kEdge + 150 + kGap;
    const auto& levels = QualitySettings::names();
    constexpr float kLevelWidth = 180;
    for (size_t i = 0; i < levels.size(); ++i) {
        int level = static_cast<int>(i);
        Button& b =
            ui::button(root, "GraphicsFunction-" + std::to_string(i), levels[i], ui::BottomLeft,
                       {x + level * (kLevelWidth + kGap), kEdge}, {kLevelWidth, kTouch}, pal::cream,
                       [&menu, level] { menu.GraphicsFunction(level); });
        ui::caption(b).fontSize = 36;
        Image& tick = ui::image(b.gameObject(), "GraSelected-" + std::to_string(i), ui::TopRight,
                                {12, 12}, {44, 44}, Art::get().icon(Icon::Tick));
        menu.GraSelected.push_back(&tick.gameObject());
    }
    float moreX = x + static_cast<float>(levels.size()) * (kLevelWidth + kGap) + kGap;
    Button& gear = ui::button(root, "OpenSettings", "", ui::BottomLeft, {moreX, kEdge},
                              {kTouch, kTouch}, pal::navyLight, [&more] { more.OpenSettings(); });
    ui::image(gear.gameObject(), "OpenSettings-Icon", ui::Centre, {0, 2}, {80, 80},
              Art::get().icon(Icon::Gear));
    Button& quit = ui::button(root, "QuiteGame", "Quit", ui::BottomRight, {-kEdge, kEdge},
                              {170, kTouch}, pal::cream, [&menu] { menu.QuiteGame(); });
    Button& site =
        ui::button(root, "Openlink", "Website", ui::BottomRight, {-kEdge - 170 - kGap, kEdge},
                   {220, kTouch}, pal::cream, [&menu] { menu.Openlink(kWebsite); });
    for (Button* b : {&quit, &site}) ui::caption(*b).fontSize = 40;
}

// The first lesson's way in and the records, either side of the play button; the lesson's
// beats until it has been finished once.
void lessonButton(GameObject& root, MenuController& menu) {
    constexpr float side = 280 + kGap + kRowButton / 2;
    Button& lesson = ui::button(root, "LoadLesson", "How to play", ui::Centre, {-side, kPlayY},
                                {kRowButton, kTouch}, pal::cream, [&menu] { menu.LoadLesson(); });
    ui::caption(lesson).fontSize = 40;
    if (!lessonFinished()) lesson.gameObject().addComponent<ScaleAnimator>().intensity = 1.06f;
    Button& records = ui::button(root, "OpenRecords", "Records", ui::Centre, {side, kPlayY},
                                 {kRowButton, kTouch}, pal::cream, [&menu] { menu.OpenRecords(); });
    Text& caption = ui::caption(records);
    caption.fontSize = 40;
    caption.gameObject().getComponent<RectTransform>()->anchoredPosition = {36, 3};
    ui::image(records.gameObject(), "OpenRecords-Icon", ui::Left, {22, 2}, {68, 68},
              Art::get().icon(Icon::Trophy));
}

// One switch of the settings panel, for the setting `field` ("Vibration"): the button
// "Set<field>" with the setting's name on the left, its state "<field>State" in words in the
// pill "<field>Pill" on the right, coloured as well.
void settingSwitch(GameObject& panel, const std::string& field, const char* caption, float y,
                   std::function<void()> onClick, Text*& state, Image*& pill) {
    Button& row = ui::button(panel, "Set" + field, caption, ui::Top, {0, y}, {900, 124}, pal::cream,
                             std::move(onClick));
    Text& label = ui::caption(row);
    label.alignment = Text::Align::Left;
    label.fontSize = 48;
    label.gameObject().getComponent<RectTransform>()->anchoredPosition = {40, 3};
    pill = &ui::image(row.gameObject(), field + "Pill", ui::Right, {-30, 0}, {170, 80},
                      Art::get().sprite(Sprite::Button));
    pill->sliceBorder = row.gameObject().getComponent<Image>()->sliceBorder;
    state = &ui::text(pill->gameObject(), field + "State", "", ui::Centre, {0, 2}, {170, 80}, 40,
                      pal::white, true);
}

void settingsPanel(SettingsPanel& more) {
    GameObject& canvas = ui::canvas("SettingsCanvas", 5);
    ui::veil(canvas, "SettingsVeil", 0.6f);
    // Its rows stand from the top, and it is as tall as the rows it shows.
    GameObject& panel =
        ui::panel(canvas, "SettingsPanel", ui::Centre, {0, 0}, {1100, 600}).gameObject();
    ui::text(panel, "SettingsTitle", "Settings", ui::Top, {0, -36}, {800, 90}, 64, pal::cream,
             true);
    ui::closeButton(panel, "CloseSettings", ui::TopRight, {-30, -30}, {kTouch, kTouch}, pal::cream,
                    [&more] { more.CloseSettings(); });
    settingSwitch(
        panel, "Vibration", "Vibration", -198, [&more] { more.SetVibration(); },
        more.VibrationState, more.VibrationPill);
    settingSwitch(
        panel, "ReduceMotion", "Reduce motion", -352, [&more] { more.SetReduceMotion(); },
        more.ReduceMotionState, more.ReduceMotionPill);
    ui::text(panel, "ReduceMotionNote", "Menus and celebrations rest; the ball still rolls",
             ui::Top, {0, -484}, {900, 44}, 32, pal::grey);
    Button& privacy = ui::button(panel, "OpenPrivacyOptions", "Privacy choices", ui::Top, {0, -578},
                                 {900, 124}, pal::cream, [&more] { more.OpenPrivacyOptions(); });
    ui::caption(privacy).fontSize = 48;
    ui::text(privacy.gameObject(), "PrivacyNote", "Change what you agreed to for adverts",
             ui::Bottom, {0, -50}, {900, 44}, 32, pal::grey);
    more.privacyEntry = &privacy.gameObject();
    auto& fit = panel.addComponent<FitsContent>();
    fit.baseHeight = 600;
    fit.parts = {{&privacy.gameObject(), 220}};
    more.settingsPanel = &canvas;
    canvas.addComponent<FadeIn>();
    canvas.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;
    canvas.setActive(false);
}

void profilePanel(ProfileScript& profile) {
    GameObject& canvas = ui::canvas("ProfileCanvas", 5);
    ui::veil(canvas, "ProfileVeil", 0.6f);
    // Its contents stand from the top (`top(y, h)`: the place of an element whose centre
    // lay y above the middle of the whole panel, 980 tall), so that it may end where they do.
    GameObject& panel =
        ui::panel(canvas, "ProfilePanel", ui::Centre, {0, 0}, {1340, 980}).gameObject();
    auto top = [](float x, float y, float h) { return Vec2{x, y + h / 2 - 490}; };
    ui::text(panel, "ProfileTitle", "Your profile", ui::Top, {0, -36}, {800, 90}, 64, pal::cream,
             true);
    ui::closeButton(panel, "CloseProfile", ui::TopRight, {-30, -30}, {kTouch, kTouch}, pal::cream,
                    [&profile] { profile.CloseProfile(); });

    Image& preview =
        ui::image(panel, "profilePanelAvatar", ui::Top, top(-430, 210, 230), {230, 230}, nullptr);
    preview.round = true;
    ui::text(panel, "NameTitle", "Your name", ui::Top, top(150, 310, 50), {720, 50}, 36, pal::grey)
        .alignment = Text::Align::Left;
    InputField& name = ui::inputField(panel, "profilePanelNameInput", "Type a name", ui::Top,
                                      top(150, 240, kTouch), {720, kTouch}, 16);
    ui::text(panel, "NameRule", "3 to 16 letters", ui::Top, top(150, 160, 46), {720, 46}, 32,
             pal::grey)
        .alignment = Text::Align::Left;

    ui::text(panel, "AvatarTitle", "Pick a face", ui::Top, top(0, 50, 50), {720, 50}, 36,
             pal::grey);
    for (int i = 0; i < Art::get().avatarCount(); ++i) {
        Image& face = ui::image(panel, "SelectAvatar-" + std::to_string(i), ui::Top,
                                top(-532.0f + i * 152, -55, 130), {130, 130}, Art::get().avatar(i));
        face.round = true;
        face.gameObject().addComponent<Button>().addListener(
            [&profile, i] { profile.SelectAvatar(i); });
        profile.Avatars.push_back(Art::get().avatar(i));
    }

    // The ways to save side by side, so that the panel fits the smallest room with both.
    GameObject& choices =
        ui::element(panel, "mainContent", ui::Top, top(0, -220, 140), {1200, 140});
    Button& pay = ui::button(choices, "PriceDonePress", "Save for 50", ui::Centre, {0, 0},
                             {540, 124}, pal::gold, [&profile] { profile.PriceDonePress(); });
    ui::caption(pay).gameObject().getComponent<RectTransform>()->anchoredPosition = {-36, 3};
    ui::image(pay.gameObject(), "PriceCoin", ui::Right, {-30, 2}, {64, 64},
              Art::get().icon(Icon::Coin));
    Button& video = ui::button(choices, "VideoDonePress", "Save after a video", ui::Centre, {0, 0},
                               {540, 124}, pal::cream, [&profile] { profile.VideoDonePress(); });
    ui::caption(video).fontSize = 44;
    auto& ways = GameObject::create("ProfileSaveRow").addComponent<CentredLine>();
    ways.members = {&pay.gameObject(), &video.gameObject()};
    ways.gap = kGap;

    profile.profilePanelAvatar = &preview;
    profile.profilePanelNameInput = &name;
    profile.profilepanel = &canvas;
    profile.mainContent = &choices;
    profile.VideDonebtn = &video.gameObject();
    // Down to the faces; the ways to save.
    auto& fit = panel.addComponent<FitsContent>();
    fit.baseHeight = 660;
    fit.parts = {{&choices, 160}};
    canvas.addComponent<FadeIn>();
    canvas.getComponent<Canvas>()->fadeOutSeconds = screen::kPanelFadeOut;
    canvas.setActive(false);
}

}  // namespace

void buildMenuScene() {
    GameObject& root = screen::begin("");
    GameObject& holder = GameObject::create("MenuController");
    auto& menu = holder.addComponent<MenuController>();
    auto& profile = holder.addComponent<ProfileScript>();
    auto& more = holder.addComponent<SettingsPanel>();
    profileChip(root, menu, profile);
    lessonButton(root, menu);
    title(root);
    modes(root, menu);
    settings(root, menu, more);
    profilePanel(profile);
    settingsPanel(more);
}

}  // namespace content
