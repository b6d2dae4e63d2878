#pragma once

// The ad networks' account settings, all in one place. With test mode on (the default) the
// coordinator uses the networks' sample units, which always serve test adverts.
namespace game::adsconfig {

inline constexpr bool testMode = true;

// The first network's units for this game.
inline constexpr const char* appOpenID = "house-1/tablefootball/app-open";
inline constexpr const char* bannerID = "house-1/tablefootball/banner";
inline constexpr const char* largeBannerID = "house-1/tablefootball/large-banner";
inline constexpr const char* interstitialID = "house-1/tablefootball/interstitial";
inline constexpr const char* staticInterstitialID = "house-1/tablefootball/interstitial-static";
inline constexpr const char* rewardedID = "house-1/tablefootball/rewarded";
// The first network's published sample units, for test mode.
inline constexpr const char* sampleAppOpenID = "house-1/sample/app-open";
inline constexpr const char* sampleBannerID = "house-1/sample/banner";
inline constexpr const char* sampleInterstitialID = "house-1/sample/interstitial";
inline constexpr const char* sampleRewardedID = "house-1/sample/rewarded";

// The second network.
inline constexpr const char* gameID = "house-2/tablefootball";
inline constexpr const char* videoPlacement = "Interstitial_Android";
inline constexpr const char* rewardedVideoPlacement = "Rewarded_Android";

// Consent testing: the geography to pretend (1: the European Economic Area) and the hashed
// id of the test device.
inline constexpr int consentDebugGeography = 1;
inline constexpr const char* consentTestDeviceId = "house-test-device";

}  // namespace game::adsconfig
