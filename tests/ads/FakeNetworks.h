/*
 * Plays both ad networks in memory, so that a test decides when and how each load ends. A
 * first-network load passes through request(), which notes it and parks its callback under the
 * advert's kind; fill() or fail() then takes that callback out through answer() and runs it. The
 * second network's calls keep the latest listener for the test to call itself. Showing an advert
 * or a banner changes that object alone and adds nothing to calls.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AdNetworks.h"

namespace testing_support {

// Ad networks that answer only when a test says so, recording every call in order.
class FakeAd : public sdk::FullScreenAd {
  public:
    bool ready = true;
    bool destroyed = false;
    int shows = 0;
    // Kept, not called: the test runs it to pay the reward. The plain show() leaves it as it was.
    std::function<void()> reward;

    // Showing does not clear ready, so an advert can be shown again until a test clears the flag
    // or destroy() is called.
    bool canShow() const override { return ready && !destroyed; }
    void show() override { ++shows; }
    void show(std::function<void()> onReward) override {
        ++shows;
        reward = std::move(onReward);
    }
    void destroy() override { destroyed = true; }
    std::string responseInfo() const override { return "fake response"; }
};

class FakeBanner : public sdk::BannerView {
  public:
    int loads = 0;
    bool visible = true;  // a real view shows as soon as it is created
    // Counts the load and reports nothing; a test that wants an outcome calls the view's handlers
    // itself.
    void load() override { ++loads; }
    void show() override { visible = true; }
    void hide() override { visible = false; }
    void destroy() override {}
};

class FakeNetworks : public sdk::FirstNetwork, public sdk::SecondNetwork {
  public:
    std::vector<std::string> calls;
    std::function<void()> initialized;
    std::map<std::string, sdk::LoadCallback> pending;  // by kind: appOpen, interstitial, rewarded
    std::map<std::string, std::string> unitIds;        // the last unit asked for, by kind
    std::shared_ptr<FakeBanner> banner, largeBanner;
    sdk::SecondNetworkListener* listener = nullptr;
    bool secondTestMode = false;

    // The first network's side.
    void raiseEventsOnMainThread(bool) override { calls.push_back("mainThread"); }
    void initialize(std::function<void()> done) override {
        calls.push_back("initialize");
        initialized = std::move(done);
    }
    void loadAppOpen(const std::string& unit, sdk::LoadCallback done) override {
        request("appOpen", unit, std::move(done));
    }
    void loadInterstitial(const std::string& unit, sdk::LoadCallback done) override {
        request("interstitial", unit, std::move(done));
    }
    void loadRewarded(const std::string& unit, sdk::LoadCallback done) override {
        request("rewarded", unit, std::move(done));
    }
    sdk::BannerViewRef createBanner(const std::string& unit, bool adaptive,
                                    sdk::BannerView::Position) override {
        calls.push_back(adaptive ? "createLargeBanner" : "createBanner");
        unitIds[adaptive ? "largeBanner" : "banner"] = unit;
        // The same view is kept here and returned, so the test sees what the caller does to it.
        // Another banner of the same sort replaces the pointer.
        auto view = std::make_shared<FakeBanner>();
        (adaptive ? largeBanner : banner) = view;
        return view;
    }
    void setNonPersonalisedAds(bool npa) override {
        calls.push_back(npa ? "nonPersonalised" : "personalised");
    }

    // The second network's side.
    void initialize(const std::string&, bool testMode, sdk::SecondNetworkListener* l) override {
        calls.push_back("second.initialize");
        secondTestMode = testMode;
        listener = l;
    }
    void load(const std::string& placement, sdk::SecondNetworkListener* l) override {
        calls.push_back("second.load " + placement);
        listener = l;
    }
    void show(const std::string& placement, sdk::SecondNetworkListener* l) override {
        calls.push_back("second.show " + placement);
        listener = l;
    }
    void setConsentMetaData(bool consent) override {
        calls.push_back(consent ? "second.consent" : "second.noConsent");
    }

    // Answers the pending load of that kind with a fresh advert, or with an error.
    std::shared_ptr<FakeAd> fill(const std::string& kind) {
        auto ad = std::make_shared<FakeAd>();
        answer(kind, ad, "");
        return ad;
    }
    void fail(const std::string& kind) { answer(kind, nullptr, "no fill"); }

  private:
    void request(const std::string& kind, const std::string& unit, sdk::LoadCallback done) {
        calls.push_back("load " + kind);
        unitIds[kind] = unit;
        // One callback waits per kind: a second request before the answer replaces the first,
        // which is then never called.
        pending[kind] = std::move(done);
    }
    void answer(const std::string& kind, std::shared_ptr<FakeAd> ad, const std::string& error) {
        // at() throws when no load of that kind is waiting, so answering too early fails the test.
        // The entry is erased before the callback runs because the callback may request the same
        // kind again, and erasing afterwards would lose that new request.
        auto done = std::move(pending.at(kind));
        pending.erase(kind);
        done(ad, error);
    }
};

}  // namespace testing_support
