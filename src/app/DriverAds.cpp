// The driver's "ads" command: what the house ad networks serve, and the player's answers to
// adverts and the consent form.
#include <string>

#include "ads/AdsConfig.h"
#include "ads/AdsManager.h"
#include "app/Driver.h"
#include "app/DriverArgs.h"
#include "sdk/HouseAds.h"

namespace app {

using Json = Driver::Json;
using sdk::Format;
using sdk::HouseAds;

namespace {

constexpr double kMaxDelay = 600;

// Compares with the names the sdk itself gives, so a format added before Count is found without a
// change here. An unknown name gives nullopt, and the caller words the error.
std::optional<Format> formatNamed(const std::string& name) {
    for (int f = 0; f < static_cast<int>(Format::Count); ++f)
        if (name == sdk::formatName(static_cast<Format>(f))) return static_cast<Format>(f);
    return std::nullopt;
}

std::string formatList() {
    std::string list;
    // The index is 0 for the first name, which therefore gets an opening quote without a comma;
    // the rest are joined as "a", "b".
    for (int f = 0; f < static_cast<int>(Format::Count); ++f)
        list += (f ? ", \"" : "\"") + std::string(sdk::formatName(static_cast<Format>(f))) + "\"";
    return list;
}

// The fills asked for, checked whole before any is applied.
HouseAds::Settings readSettings(const Json& c) {
    HouseAds::Settings next = HouseAds::settings();  // copied: applied only when all is well
    DriverArgs a(c);
    if (a.has("fill")) {
        // Only the formats named are changed; the others keep the setting copied above. An error
        // part way through the loop throws away the copy, so earlier entries have no effect
        // either.
        const Json& fill = c["fill"];
        if (!fill.is_object()) throw BadCommand("field \"fill\" must be an object of formats");
        for (const auto& [name, value] : fill.items()) {
            auto format = formatNamed(name);
            if (!format)
                throw BadCommand("unknown format \"" + name + "\" in \"fill\"; the formats are " +
                                 formatList());
            if (!value.is_boolean())
                throw BadCommand("field \"fill\" \"" + name + "\" must be true or false");
            next.fill[static_cast<size_t>(*format)] = value.get<bool>();
        }
    }
    if (a.has("delay")) next.loadDelay = a.number("delay", 0, kMaxDelay);
    if (a.has("testDevice")) {
        if (!c["testDevice"].is_boolean())
            throw BadCommand("field \"testDevice\" must be true or false");
        next.deviceId = c["testDevice"].get<bool>() ? game::adsconfig::consentTestDeviceId : "";
    }
    if (a.has("privacyOptions")) {
        if (!c["privacyOptions"].is_boolean())
            throw BadCommand("field \"privacyOptions\" must be true or false");
        next.privacyOptionsRequired = c["privacyOptions"].get<bool>();
    }
    return next;
}

// Does what the player would; false when there is nothing of that kind on screen.
bool act(const std::string& action) {
    HouseAds* house = HouseAds::Instance;
    // Without an ad network object there is nothing to act on, which is answered as a refusal and
    // not followed through a null pointer.
    if (!house) return false;
    if (action == "close") return house->closeAdvert();
    if (action == "complete") return house->completeVideo();
    if (action == "skip") return house->skipVideo();
    // Only "consent" and "decline" get this far, as the caller has checked the name, so the
    // comparison is the player's yes or no.
    return house->answerConsent(action == "consent");
}

const char* nothingToAct(const std::string& action) {
    // Asked after act has returned false. For "close" that has two causes, told apart by whether
    // an advert is still showing.
    if (action == "close")
        return HouseAds::Instance && HouseAds::Instance->advertShowing()
                   ? "the advert's count-down is still running"
                   : "no advert is on screen";
    if (action == "consent" || action == "decline") return "no consent form is on screen";
    return "no video is running";
}

Json adsReport() {
    HouseAds* house = HouseAds::Instance;
    Json formats = Json::object();
    for (int f = 0; f < static_cast<int>(Format::Count); ++f) {
        auto format = static_cast<Format>(f);
        // With no ad network object the formats are still listed, each with the state None, so the
        // answer keeps its shape.
        formats[sdk::formatName(format)] =
            HouseAds::stateName(house ? house->state(format) : HouseAds::State::None);
    }
    game::AdsManager* ads = game::AdsManager::Instance;
    // Three answers are possible: true, false, or null when no value is held for that network or
    // there is no ad network object.
    auto told = [house](int network) -> Json {
        std::optional<bool> value = house ? house->personalisedTold(network) : std::nullopt;
        return value ? Json(*value) : Json(nullptr);
    };
    // Flags read through a pointer are guarded by it, so they answer false while the object does
    // not exist.
    return {{"ok", true},
            {"formats", formats},
            {"consent", sdk::consentStatusName(HouseAds::savedConsentStatus())},
            {"consentFormShowing", house && house->consentFormShowing()},
            {"privacyOptions", HouseAds::settings().privacyOptionsRequired},
            {"personalisedAds", {{"first", told(0)}, {"second", told(1)}}},
            {"preloadad", ads && ads->preloadad},
            {"freeCoinsButtonPressed", ads && ads->freeCoinsButtonPressed},
            {"freerename", ads && ads->freerename},
            {"isRewardedLoaded", ads && ads->isRewardedLoaded},
            {"isNonRewardedLoaded", ads && ads->isNonRewardedLoaded}};
}

}  // namespace

Json Driver::cmdAds(const Json& c) {
    // The settings are read and checked before the action, so a malformed field stops the command
    // before the player's answer is given.
    HouseAds::Settings next = readSettings(c);
    if (auto action = DriverArgs(c).optString("action")) {
        // Called for its check alone; the value is already in hand because "action" may be left
        // out.
        DriverArgs(c).oneOf("action", {"close", "complete", "skip", "consent", "decline"});
        if (!act(*action)) throw BadCommand("action \"" + *action + "\": " + nothingToAct(*action));
    }
    // Applied last, so a refused action leaves the settings as they were, and the report below
    // already shows the new ones.
    HouseAds::settings() = next;
    return adsReport();
}

}  // namespace app
