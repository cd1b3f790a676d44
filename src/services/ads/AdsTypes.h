// Values the advertising manager and its providers exchange: corners, errors, rewards, the request
// configuration and the unit identifiers of the build.
#pragma once

#include <string>
#include <vector>

namespace koikoi {

// BottomLeft sits at the safe area's corner (the title's); TopLeft, the game's, sits at the top left of
// the middle the game's board keeps to on screens wider than kBannerWidestContent (the safe area's
// corner on any other screen), so it stays with the board.
enum class BannerPosition { TopLeft = 0, BottomLeft = 1 };
inline constexpr float kBannerWidestContent = 2.0f;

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
