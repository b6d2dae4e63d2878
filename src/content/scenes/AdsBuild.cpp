/*
 * Builds the object that runs the adverts and joins it to the rest of the game. One HouseAds
 * component serves as both networks and as the consent prompt, while AdsManager takes its ids from
 * the configuration, its callbacks from connectAdCoordinator and its three covering canvases from
 * the helpers here. The canvases are children of the coordinator and start hidden.
 */
#include "content/scenes/AdsBuild.h"

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "ads/GDPRScript.h"
#include "content/art/Palette.h"
#include "content/scenes/AdLooks.h"
#include "content/ui/UiBuild.h"
#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "menus/Preloader.h"
#include "menus/ProfileScript.h"
#include "sdk/HouseAds.h"
#include "shop/MoneyController.h"

namespace content {

using namespace engine;
namespace pal = palette;

namespace {

// AdLooks.cpp puts banners at 900 and full-screen adverts at 1000, so 950 covers a banner but
// never an advert that has arrived.
constexpr int kOverlayOrder = 950;  // over the screens, under the adverts themselves
// It has to stay below the banners' 900, or the band would hide the banner it frames.
constexpr int kStripOrder = 890;    // under the banner views

GameObject& overlay(GameObject& parent, const std::string& name, int order) {
    GameObject& c = ui::canvas(name, order);
    c.transform().setParent(&parent.transform(), false);
    c.getComponent<Canvas>()->area = Canvas::Area::Safe;
    // Starting inactive keeps the cover from dimming the screen, or taking taps, before an advert
    // is asked for.
    c.setActive(false);
    return c;
}

// Dims the screen while a full-screen advert is on its way, and keeps taps off the game.
GameObject& loadingOverlay(GameObject& parent) {
    GameObject& c = overlay(parent, "loadingADCanvas", kOverlayOrder);
    Image& dim = ui::image(c, "loadingADCover", ui::Centre, {}, {1920, 1080}, nullptr,
                           Color(0.02f, 0.04f, 0.09f, 0.85f));
    dim.gameObject().getComponent<RectTransform>()->coversScreen = true;
    dim.raycastTarget = true;
    ui::text(c, "loadingADText", "Advert coming up...", ui::Centre, {}, {1000, 90}, 56, pal::cream,
             true);
    return c;
}

// The band a banner sits in, edge to edge, so the strip reads as one bar at any width.
GameObject& bannerStrip(GameObject& parent, const std::string& name, bool top, float height) {
    GameObject& c = overlay(parent, name, kStripOrder);
    Image& band = ui::image(c, name + "-band", top ? ui::Top : ui::Bottom, {}, {0, height}, nullptr,
                            pal::ink);
    auto* rt = band.gameObject().getComponent<RectTransform>();
    // Anchors at both sides stretch the band across the canvas, which is why its own width is
    // given as 0; the two y anchors are equal, so the height stays as passed.
    rt->anchorMin = {0, top ? 1.0f : 0.0f};
    rt->anchorMax = {1, top ? 1.0f : 0.0f};
    rt->inDp = true;
    band.raycastTarget = true;
    return c;
}

}  // namespace

// The callbacks capture nothing and search afresh at each call, so they hold no pointer into a
// scene that has since been unloaded. Where the search finds no object, the call does nothing.
void connectAdCoordinator(game::AdsManager& ads) {
    ads.creditCoinShop = [](int coins) {
        if (auto* shop = GameObject::findObjectOfType<game::MoneyController>())
            shop->RewardVideoCoinpack(coins);
    };
    ads.saveProfile = [] {
        if (auto* profile = GameObject::findObjectOfType<game::ProfileScript>())
            profile->SaveProfile();
    };
    ads.resumeLoading = [] {
        if (auto* preloader = GameObject::findObjectOfType<game::Preloader>())
            preloader->startSequence(preloader->LoadScenenow());
    };
}

void buildAdCoordinator() {
    GameObject& o = GameObject::create("AdsManager");
    auto& house = o.addComponent<sdk::HouseAds>();
    house.looks = houseAdLooks();

    auto& ads = o.addComponent<game::AdsManager>();
    ads.enableTestMode = game::adsconfig::testMode;
    ads.appOpenID = game::adsconfig::appOpenID;
    ads.bannerID = game::adsconfig::bannerID;
    ads.largeBannerID = game::adsconfig::largeBannerID;
    ads.interstitialID = game::adsconfig::interstitialID;
    ads.staticInterstitialID = game::adsconfig::staticInterstitialID;
    ads.rewardedID = game::adsconfig::rewardedID;
    ads.gameID = game::adsconfig::gameID;
    ads.videoPlacement = game::adsconfig::videoPlacement;
    ads.rewardedVideoPlacement = game::adsconfig::rewardedVideoPlacement;
    // These pointers lead to a component on the same object as the manager, so neither outlives
    // the other's owner.
    ads.firstNetwork = &house;
    ads.secondNetwork = &house;
    ads.consent = &house;
    connectAdCoordinator(ads);
    ads.loadingADCanvas = &loadingOverlay(o);
    ads.loadingADTopCanvas = &bannerStrip(o, "loadingADTopCanvas", true, sdk::standardBannerHeight);
    // Dividing by the density turns pixels into dp, the unit the strip is laid out in: 1080 pixels
    // at density 3 are 360 dp.
    ads.loadingADBottomCanvas =
        &bannerStrip(o, "loadingADBottomCanvas", false,
                     sdk::adaptiveBannerHeight(Screen::height() / Screen::density()));

    o.addComponent<game::GDPRScript>().consent = &house;
}

}  // namespace content
