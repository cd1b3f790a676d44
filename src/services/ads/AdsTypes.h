// Values the advertising manager and its providers exchange: corners, errors, rewards, the request
// configuration and the unit identifiers of the build.
#pragma once

#include <string>
#include <vector>

namespace koikoi {

enum class BannerPosition { TopLeft = 0, BottomLeft = 1 };

struct AdError {
    int code = 0;
    std::string message;
    // "code 2: No network connection" for the log.
    std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// Identifiers of the advertising units and the test devices (build configuration).
struct AdsUnitConfig {
    std::string bannerUnitId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::vector<std::string> testDeviceIds;

    static AdsUnitConfig FromBuild();
};

}  // namespace koikoi
