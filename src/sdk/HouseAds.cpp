// The house ad networks: loads answered later, adverts on screen until the player closes them,
// banners in strips along the edges.
#include "sdk/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace sdk {

using namespace engine;

namespace {
// Added on the side that ends a wait sooner, so a deadline missed by a rounding error is met in
// this frame and not the next.
constexpr double kTolerance = 1e-6;  // seconds: frame times add up to whole seconds only nearly
constexpr const char* kInterstitialPlacement = "Interstitial_Android";
constexpr const char* kRewardedPlacement = "Rewarded_Android";

double now() {
    return services().clock.realtimeSinceStartup;
}

// A count-down's figure: the seconds left, rounded up.
std::string wholeSeconds(double left) {
    // With 3.0000004 seconds left a bare ceil would say 4; less the tolerance it sees 2.9999994
    // and says 3.
    return std::to_string(static_cast<int>(std::ceil(left - kTolerance)));
}

void setVisible(Button* b, bool visible) {
    if (b) b->gameObject().setActive(visible);
}
}  // namespace

const char* HouseAds::stateName(State state) {
    switch (state) {
        case State::Loading:
            return "loading";
        case State::Ready:
            return "ready";
        case State::Showing:
            return "showing";
        case State::None:
            break;
    }
    return "none";
}

HouseAds* HouseAds::Instance = nullptr;

// Built on the first call, so it can be filled in before a HouseAds component exists, and it is
// shared by all of them.
HouseAds::Settings& HouseAds::settings() {
    static Settings s;
    return s;
}

// --- full-screen adverts of the first network ---

class HouseAds::HouseFullScreenAd : public FullScreenAd,
                                    public std::enable_shared_from_this<HouseFullScreenAd> {
  public:
    HouseFullScreenAd(Link owner, Format format) : owner_(std::move(owner)), format_(format) {}

    // Readiness is kept per format, not per advert: once one advert shows, another unused one of
    // the same format reads not ready until a later load of that format fills.
    bool canShow() const override {
        HouseAds* o = owner_.get();
        return o && !used_ && !destroyed_ && o->state(format_) == State::Ready;
    }
    void show() override { start(nullptr); }
    void show(std::function<void()> onReward) override { start(std::move(onReward)); }
    // Gives the format back only while the advert still waits to be shown. One already on screen
    // stays there and keeps its Showing state until it is closed.
    void destroy() override {
        destroyed_ = true;
        HouseAds* o = owner_.get();
        if (o && !used_ && o->state(format_) == State::Ready) o->setState(format_, State::None);
    }
    std::string responseInfo() const override {
        return std::string("house advert (") + formatName(format_) + ")";
    }

  private:
    void start(std::function<void()> onReward) {
        HouseAds* o = owner_.get();
        if (!o) return;
        if (!canShow()) return failLater(*o, "the advert is not ready");
        // Set before present(), which may close an earlier advert and run its onClose at once: a
        // show() made from there must find this one spent.
        used_ = true;
        std::weak_ptr<HouseFullScreenAd> self = shared_from_this();
        bool video = format_ == Format::Rewarded;
        // The completed flag is dropped because the reward has its own path: onReward goes in as
        // onVideoDone, which tickShowing() calls only for a video. For a format other than
        // Rewarded it is never called.
        o->present(format_, video, std::move(onReward), [self](bool) {
            if (auto ad = self.lock(); ad && ad->onClosed) ad->onClosed();
        });
        // Queued even with no delay, so the opening events come from update() and not inside
        // show(). The weak pointer drops them if the holder has let the advert go.
        o->later(
            [self] {
                auto ad = self.lock();
                if (!ad) return;
                if (ad->onOpened) ad->onOpened();
                if (ad->onImpression) ad->onImpression();
                if (ad->onPaid) ad->onPaid(0, "USD");
            },
            0);
    }
    void failLater(HouseAds& o, const std::string& error) {
        std::weak_ptr<HouseFullScreenAd> self = shared_from_this();
        o.later(
            [self, error] {
                if (auto ad = self.lock(); ad && ad->onFailedToOpen) ad->onFailedToOpen(error);
            },
            0);
    }

    Link owner_;
    Format format_;
    bool used_ = false, destroyed_ = false;
};

// --- banners ---

class HouseAds::HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
  public:
    HouseBanner(Link owner, Format format, bool top, float height)
        : owner_(std::move(owner)), format_(format), top_(top), height_(height) {}
    // destroy() may thus run a second time after the holder's own call; root_ is null by then.
    ~HouseBanner() override { destroy(); }

    void load() override {
        HouseAds* o = owner_.get();
        if (!o) return;
        o->setState(format_, State::Loading);
        std::weak_ptr<HouseBanner> self = shared_from_this();
        o->later(
            [self] {
                if (auto b = self.lock()) b->loaded();
            },
            loadDelay());
    }
    void show() override { setShown(true); }
    void hide() override { setShown(false); }
    void destroy() override {
        // The view's canvas goes with the world when the network has gone already.
        if (!owner_.get()) return;
        // Hiding comes first, to hand the strip back to the game's layout before the canvas goes.
        setShown(false);
        if (root_ && !root_->isDestroyed()) GameObject::destroy(*root_);
        root_ = nullptr;
    }

  private:
    void loaded() {
        HouseAds* o = owner_.get();
        if (!o) return;
        if (!fills(format_)) {
            o->setState(format_, State::None);
            if (onLoadFailed) onLoadFailed("no fill");
            return;
        }
        // The canvas is built on the first load that fills and kept for later ones.
        if (!root_ && o->looks.banner) {
            root_ = o->looks.banner(top_, height_);
            if (root_) GameObject::keepAcrossLoads(*root_);
        }
        if (root_) root_->setActive(visible_);
        // show() may have come while the load was running; visible_ remembers it, and the banner
        // then goes straight from Loading to Showing.
        o->setState(format_, visible_ ? State::Showing : State::Ready);
        if (visible_) o->setStrip(top_, root_ ? height_ : 0);
        // Told last, so that the listener finds the state and the strip already settled.
        if (onLoaded) onLoaded();
    }
    // The wish is recorded whatever the state. During a load the state stays Loading, and loaded()
    // applies the wish when the answer comes.
    void setShown(bool shown) {
        visible_ = shown;
        HouseAds* o = owner_.get();
        if (!o) return;
        if (root_ && !root_->isDestroyed()) root_->setActive(shown);
        State s = o->state(format_);
        if (s == State::Ready || s == State::Showing)
            o->setState(format_, shown ? State::Showing : State::Ready);
        o->setStrip(top_, shown && root_ ? height_ : 0);
    }

    Link owner_;
    Format format_;
    bool top_;
    float height_;
    bool visible_ = false;
    GameObject* root_ = nullptr;
};

// --- the component ---

void HouseAds::awake() {
    GameObject::keepAcrossLoads(gameObject());
    // The first component keeps the place; a later copy removes itself and leaves Instance alone.
    if (Instance && Instance != this) {
        GameObject::destroy(gameObject());
        return;
    }
    Instance = this;
}

void HouseAds::onDestroy() {
    life_.reset();  // the adverts handed out go quiet
    // Loads still waiting are dropped unanswered: their callbacks are not called, not even with an
    // error.
    pending_.clear();
    // A duplicate removed by awake() must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

void HouseAds::setStrip(bool top, float height) {
    // A banner on screen takes its strip: the game's canvases lay out beside it.
    (top ? topStrip_ : bottomStrip_) = height;
    Screen::setStrips(topStrip_, bottomStrip_);
}

// Even a zero or negative delay waits for update(), so a callback never runs inside the call that
// queued it.
void HouseAds::later(std::function<void()> run, double delay) {
    pending_.push_back({now() + std::max(0.0, delay), std::move(run)});
}

void HouseAds::earlyUpdate() {
    InputState& input = services().input;
    if (!showing_ && !consentScreen_.root) {
        // The release of a back key that closed an advert belongs to the advert too.
        if (backClosing_ && input.keyUp(Key::Escape)) input.takeKeys();
        // Updated after the release test above: clearing the flag first would let the release
        // through to the game.
        backClosing_ = backClosing_ && input.keyHeld(Key::Escape);
        return;
    }
    // An advert or the form covers the game and takes its keys; the back key closes an
    // advert once it may be closed, as on a phone.
    bool back = input.keyDown(Key::Escape);
    input.takeKeys();
    // Only an advert answers to the back key. With just the consent form up, the key is taken and
    // does nothing.
    if (back && showing_ && closeAdvert()) backClosing_ = input.keyHeld(Key::Escape);
}

void HouseAds::update() {
    tickShowing();
    double t = now() + kTolerance;
    std::vector<Pending> due;
    // Due runs are moved out before the first is called, because a callback may call later() and
    // grow pending_, which must not happen while it is being walked. What a callback queues waits
    // for the next update().
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > t) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.run();
}

void HouseAds::initialize(std::function<void()> done) {
    later(std::move(done), loadDelay());
}

void HouseAds::loadFullScreen(Format format, LoadCallback done) {
    setState(format, State::Loading);
    later(
        [this, format, done = std::move(done)] {
            // The fill setting is read when the load answers, so a change made during the delay
            // still counts.
            if (!fills(format)) {
                setState(format, State::None);
                return done(nullptr, "no fill");
            }
            // Ready is set before the callback, which may then show the advert at once.
            setState(format, State::Ready);
            done(std::make_shared<HouseFullScreenAd>(Link(life_), format), "");
        },
        loadDelay());
}

void HouseAds::loadAppOpen(const std::string&, LoadCallback done) {
    loadFullScreen(Format::AppOpen, std::move(done));
}
void HouseAds::loadInterstitial(const std::string&, LoadCallback done) {
    loadFullScreen(Format::Interstitial, std::move(done));
}
void HouseAds::loadRewarded(const std::string&, LoadCallback done) {
    loadFullScreen(Format::Rewarded, std::move(done));
}

BannerViewRef HouseAds::createBanner(const std::string&, bool adaptive,
                                     BannerView::Position position) {
    // The adaptive height is worked out from the screen height in dp: 2400 at a density of 3 gives
    // 800. An adaptive banner also counts as a format of its own, with its own fill setting and
    // state.
    bool top = position == BannerView::Position::Top;
    float heightDp = adaptive ? adaptiveBannerHeight(Screen::height() / Screen::density())
                              : standardBannerHeight;
    return std::make_shared<HouseBanner>(
        Link(life_), adaptive ? Format::LargeBanner : Format::Banner, top, heightDp);
}

void HouseAds::initialize(const std::string&, bool, SecondNetworkListener* listener) {
    // The listener is held as a bare pointer, here and in load() and show(), so it must outlive
    // the answers it waits for.
    later([listener] { listener->onInitializationComplete(); }, loadDelay());
}

namespace {
std::optional<Format> placementFormat(const std::string& placement) {
    if (placement == kInterstitialPlacement) return Format::BackupInterstitial;
    if (placement == kRewardedPlacement) return Format::BackupRewarded;
    return std::nullopt;
}
}  // namespace

void HouseAds::load(const std::string& placement, SecondNetworkListener* listener) {
    auto format = placementFormat(placement);
    // An unknown name is answered after the usual delay and touches no format's state.
    if (!format)
        return later([=] { listener->onPlacementFailedToLoad(placement, "no such placement"); },
                     loadDelay());
    setState(*format, State::Loading);
    later(
        [this, placement, listener, f = *format] {
            if (!fills(f)) {
                setState(f, State::None);
                return listener->onPlacementFailedToLoad(placement, "no fill");
            }
            setState(f, State::Ready);
            listener->onPlacementLoaded(placement);
        },
        loadDelay());
}

void HouseAds::show(const std::string& placement, SecondNetworkListener* listener) {
    auto format = placementFormat(placement);
    // Refuses while another advert is up, whereas a show on the first network goes through
    // present() and closes that advert.
    if (!format || state(*format) != State::Ready || showing_) {
        return later([=] { listener->onShowFailure(placement, "the placement is not ready"); }, 0);
    }
    bool video = *format == Format::BackupRewarded;
    present(*format, video, nullptr, [=](bool completed) {
        listener->onShowComplete(placement,
                                 completed ? CompletionState::Completed : CompletionState::Skipped);
    });
    later([=] { listener->onShowStart(placement); }, 0);
}

bool HouseAds::present(Format format, bool video, std::function<void()> onVideoDone,
                       std::function<void(bool completed)> onClose) {
    // The earlier advert ends as not completed, and its onClose runs before the new one is built.
    if (showing_) finishShowing(false);  // one advert at a time
    Showing s;
    s.format = format;
    s.shownAt = now();
    s.video = video;
    s.onVideoDone = std::move(onVideoDone);
    s.onClose = std::move(onClose);
    if (looks.fullScreen) s.screen = looks.fullScreen(format);
    if (s.screen.root) GameObject::keepAcrossLoads(*s.screen.root);
    if (s.screen.close) s.screen.close->addListener([this] { closeAdvert(); });
    // A video can be closed at any time (before its end it pays nothing); other adverts after
    // their count-down.
    setVisible(s.screen.close, video);
    setState(format, State::Showing);
    showing_ = std::move(s);
    // Ticked at once so that the count-down and progress are right from the start; showing_ must
    // be set by then.
    tickShowing();
    return true;
}

void HouseAds::tickShowing() {
    if (!showing_) return;
    Showing& s = *showing_;
    double elapsed = now() - s.shownAt;
    if (s.video && !s.videoDone) {
        // Two seconds into a five-second video the fill is 0.4 and the text "Reward in 3".
        if (s.screen.progress)
            s.screen.progress->fillAmount =
                static_cast<float>(std::min(1.0, elapsed / videoLength));
        if (s.screen.countdown)
            s.screen.countdown->text = "Reward in " + wholeSeconds(videoLength - elapsed);
        if (elapsed + kTolerance >= videoLength) {
            s.videoDone = true;  // a reward is granted at most once a video
            if (s.onVideoDone) {
                // Moved to a local because the callback may close the advert and so end the object
                // s refers to; nothing reads s after pay().
                auto pay = std::move(s.onVideoDone);
                pay();
            }
        }
        return;
    }
    bool closable = canClose();
    if (s.screen.countdown)
        s.screen.countdown->text = closable ? (s.video ? "Reward earned" : "")
                                            : "Close in " + wholeSeconds(closeAfter - elapsed);
    if (closable && s.screen.close && !s.screen.close->gameObject().activeSelf())
        setVisible(s.screen.close, true);
}

void HouseAds::finishShowing(bool completed) {
    if (!showing_) return;
    Showing s = std::move(*showing_);
    // Emptied, and the format set to None, before onClose runs: the callback may then load or show
    // another advert without this one overwriting its state.
    showing_.reset();
    setState(s.format, State::None);
    if (s.screen.root && !s.screen.root->isDestroyed()) GameObject::destroy(*s.screen.root);
    if (s.onClose) s.onClose(completed);
}

bool HouseAds::canClose() const {
    if (!showing_) return false;
    return showing_->video || now() - showing_->shownAt + kTolerance >= closeAfter;
}

// An advert that is no video counts as completed whenever it closes.
bool HouseAds::closeAdvert() {
    if (!canClose()) return false;
    // A video closed before its end is a skip: it pays nothing.
    finishShowing(!showing_->video || showing_->videoDone);
    return true;
}

bool HouseAds::completeVideo() {
    if (!showing_ || !showing_->video) return false;
    // Moves the start back a full length, so tickShowing() sees the video at its end and pays by
    // the usual path. If it has paid already, videoDone stops a second reward.
    showing_->shownAt = now() - videoLength;
    tickShowing();
    finishShowing(true);
    return true;
}

bool HouseAds::skipVideo() {
    // Once the reward is granted there is nothing to skip; closeAdvert() ends the advert then.
    if (!showing_ || !showing_->video || showing_->videoDone) return false;
    finishShowing(false);
    return true;
}

}  // namespace sdk
