/*
 * Turns advert formats and consent states into fixed text names. Both functions return string
 * literals, so callers never free them, and neither returns null: a value without a name of its
 * own gives "unknown".
 */
#include "sdk/AdNetworks.h"

namespace sdk {

const char* formatName(Format format) {
    switch (format) {
        case Format::AppOpen:
            return "appOpen";
        case Format::Banner:
            return "banner";
        case Format::LargeBanner:
            return "largeBanner";
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::BackupInterstitial:
            return "backupInterstitial";
        case Format::BackupRewarded:
            return "backupRewarded";
        // Count marks the end of the enum and is no format, so it falls out to "unknown". Having
        // no default lets compilers that check switches warn about a new format left unnamed.
        case Format::Count:
            break;
    }
    return "unknown";
}

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotRequired:
            return "notRequired";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace sdk
