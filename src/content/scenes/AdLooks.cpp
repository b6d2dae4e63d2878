#include "content/scenes/AdLooks.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/scenes/TeamNames.h"
#include "content/ui/ScreenFrame.h"
#include "content/ui/UiBuild.h"
#include "engine/RectTransform.h"
#include "fx/FadeIn.h"
#include "fx/HeartBeatAnimationEffect.h"

namespace content {

using namespace engine;
using sdk::Format;
namespace pal = palette;

namespace {

// Above every screen of the game, the pause panel included; the consent form above adverts.
constexpr int kBannerOrder = 900;
constexpr int kAdvertOrder = 1000;
constexpr int kConsentOrder = 1100;

// Each advert shows the next of the game's teams and fields, so they change from one to the
// next without drawing on the game's random numbers.
int nextShown() {
    static int shown = 0;
    return shown++;
}

GameObject& overlayCanvas(const std::string& name, int order) {
    GameObject& c = ui::canvas(name, order);
    c.getComponent<Canvas>()->area = Canvas::Area::Safe;
    return c;
}

// A full-screen cover that also keeps taps from reaching the game behind it.
void cover(GameObject& canvas, Color color) {
    Image& back = ui::image(canvas, "AdCover", ui::Centre, {}, {1920, 1080}, nullptr, color);
    back.gameObject().getComponent<RectTransform>()->coversScreen = true;
    back.raycastTarget = true;
}

Text& adTag(GameObject& parent, Vec2 anchor, Vec2 position, float height) {
    Image& chip =
        ui::image(parent, "AdTag", anchor, position, {height * 1.6f, height}, nullptr, pal::gold);
    Text& t = ui::text(chip.gameObject(), "AdTag-label", "Ad", ui::Centre, {0, 1},
                       {height * 1.6f, height}, height * 0.62f, pal::ink, true);
    return t;
}

// What the poster says and shows, by the kind of advert.
struct Poster {
    std::string headline, tagline;
    TextureRef picture;
    Vec2 pictureSize;
    bool roundPicture = false;
};

Poster posterFor(Format format) {
    Art& art = Art::get();
    int n = nextShown();
    switch (format) {
        case Format::AppOpen:
            return {"KNOCKOUT TOURNAMENT",
                    "Eight teams, one cup. Can you lift it?",
                    art.icon(Icon::Trophy),
                    {320, 320}};
        case Format::Interstitial: {
            int team = (n * 7) % art.flagCount();
            return {std::string(teamName(team)) + " want you",
                    "Sign new teams in the team shop",
                    art.flag(team),
                    {450, 300}};
        }
        case Format::BackupInterstitial: {
            const PitchStyle& field = art.pitch(n % art.pitchCount());
            return {"CRAZY MODE",
                    "New fields, wild bounces: anything can happen",
                    field.pitch,
                    {600, 338}};
        }
        default:
            return {"FREE COINS",
                    "Watch the video to its end for your reward",
                    art.icon(Icon::Coin),
                    {260, 260},
                    true};
    }
}

sdk::AdScreen fullScreen(Format format) {
    bool video = format == Format::Rewarded || format == Format::BackupRewarded;
    Poster poster = posterFor(format);
    sdk::AdScreen s;
    GameObject& canvas = overlayCanvas("HouseAd", kAdvertOrder);
    s.root = &canvas;
    cover(canvas, Color(0.02f, 0.04f, 0.09f, 0.97f));

    // The poster stands under the row of the tag, the count-down and the close button, so that
    // its frame crosses none of them in the smallest room.
    constexpr float kTopRow = screen::kEdge + screen::kTouch + screen::kGap;
    constexpr float kHeight = screen::kRoom.y - kTopRow - screen::kEdge;
    Image& card = ui::panel(canvas, "AdPoster", ui::Centre, {0, (screen::kEdge - kTopRow) / 2},
                            {1320, kHeight});
    GameObject& c = card.gameObject();
    Image& picture =
        ui::image(c, "AdPicture", ui::Centre, {0, 125}, poster.pictureSize, poster.picture);
    picture.round = poster.roundPicture;
    if (video)
        picture.gameObject().addComponent<game::HeartBeatAnimationEffect>().intensity = 1.06f;
    ui::text(c, "AdHeadline", poster.headline, ui::Bottom, {0, 190}, {1240, 110}, 84, pal::gold,
             true);
    ui::text(c, "AdTagline", poster.tagline, ui::Bottom, {0, 110}, {1240, 64}, 42, pal::cream);

    // The corner furniture sits on the full screen, clear of any notch-free edge margin.
    adTag(canvas, ui::TopLeft, {screen::kEdge, -screen::kEdge - 18}, 64);
    s.countdown = &ui::text(canvas, "countdown", "", ui::TopRight,
                            {-screen::kEdge - screen::kTouch - screen::kGap, -screen::kEdge},
                            {520, screen::kTouch}, 46, pal::cream, true);
    s.countdown->alignment = Text::Align::Right;
    s.close =
        &ui::closeButton(canvas, "closeAdvert", ui::TopRight, {-screen::kEdge, -screen::kEdge},
                         {screen::kTouch, screen::kTouch}, pal::cream, {});
    if (video) {
        ui::image(canvas, "progress-back", ui::Bottom, {0, 70}, {1320, 26}, nullptr,
                  pal::navyLight);
        s.progress =
            &ui::image(canvas, "progress", ui::Bottom, {0, 70}, {1320, 26}, nullptr, pal::gold);
        s.progress->fillMethod = Image::Fill::Horizontal;
        s.progress->fillAmount = 0;
    }
    return s;
}

// A banner view: its own strip along the edge, with a small poster inside, measured in dp as
// the networks' banners are.
GameObject* banner(bool top, float height) {
    GameObject& canvas = overlayCanvas(top ? "TopBannerView" : "BottomBannerView", kBannerOrder);
    Vec2 anchor = top ? ui::Top : ui::Bottom;
    Art& art = Art::get();
    if (top) {
        // The standard banner: 320 by 50 dp in the middle of the strip.
        Image& b = ui::image(canvas, "bannerView", anchor, {}, {sdk::standardBannerWidth, height},
                             nullptr, pal::cream);
        b.gameObject().getComponent<RectTransform>()->inDp = true;
        GameObject& o = b.gameObject();
        ui::image(o, "BannerFlag", ui::Left, {6, 0}, {42, 28},
                  art.flag(nextShown() % art.flagCount()));
        // Between the flag and the tag, drawn smaller rather than into the tag.
        Text& line = ui::text(o, "BannerText", "Sign new teams!", ui::Left, {56, 1}, {214, height},
                              19, pal::ink, true);
        line.alignment = Text::Align::Left;
        line.smallestFontSize = 14;
        adTag(o, ui::Right, {-5, 0}, 22);
        return &canvas;
    }
    Image& b = ui::image(canvas, "largeBannerView", anchor, {}, {0, height}, nullptr, pal::green);
    auto* rt = b.gameObject().getComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->inDp = true;
    GameObject& o = b.gameObject();
    Image& ball = ui::image(o, "BannerBall", ui::Left, {16, 0}, {height * 0.72f, height * 0.72f},
                            art.sprite(Sprite::Ball));
    ball.round = true;
    Text& line = ui::text(o, "BannerText", "Knockout tournament: lift the cup!", ui::Centre, {0, 1},
                          {420, height}, height * 0.4f, pal::ink, true);  // dark on green
    line.smallestFontSize = 14;
    adTag(o, ui::Right, {-16, 0}, 22);
    return &canvas;
}

sdk::ConsentScreen consentForm() {
    sdk::ConsentScreen s;
    GameObject& canvas = overlayCanvas("ConsentForm", kConsentOrder);
    s.root = &canvas;
    cover(canvas, Color(0, 0, 0, 0.7f));
    GameObject& box = ui::panel(canvas, "ConsentPanel", ui::Centre, {}, {1200, 700}).gameObject();
    ui::text(box, "ConsentTitle", "Your privacy", ui::Top, {0, -60}, {1100, 100}, 68, pal::gold,
             true);
    Text& body = ui::text(box, "ConsentText",
                          "This game is free because it shows adverts. With your consent, our ad "
                          "partners may use your device's identifier to choose adverts that suit "
                          "you. Without it, you still see adverts, just not personalised ones.",
                          ui::Centre, {0, 30}, {1040, 280}, 38, pal::cream);
    body.wrap = true;
    s.agree =
        &ui::button(box, "giveConsent", "Consent", ui::Bottom, {-280, 60}, {520, 130}, pal::gold);
    s.decline = &ui::button(box, "declineConsent", "Do not consent", ui::Bottom, {280, 60},
                            {520, 130}, pal::cream);
    ui::caption(*s.decline).fontSize = 46;
    canvas.addComponent<game::FadeIn>();  // built whole, so it fades in as it first shows
    return s;
}

}  // namespace

sdk::HouseAdLooks houseAdLooks() {
    return {fullScreen, banner, consentForm};
}

}  // namespace content
