/*
 * Gathers the advertising identifiers into one value, where a macro defined by the build wins over
 * the default given here.
 */
#include "services/ads/AdsTypes.h"

#ifndef KOIKOI_ADS_BANNER_UNIT
#define KOIKOI_ADS_BANNER_UNIT "local-banner"
#endif
#ifndef KOIKOI_ADS_INTERSTITIAL_UNIT
#define KOIKOI_ADS_INTERSTITIAL_UNIT "local-interstitial"
#endif
#ifndef KOIKOI_ADS_REWARDED_UNIT
#define KOIKOI_ADS_REWARDED_UNIT "local-rewarded"
#endif
#ifndef KOIKOI_ADS_TEST_DEVICE_1
#define KOIKOI_ADS_TEST_DEVICE_1 "local-test-device-1"
#endif
#ifndef KOIKOI_ADS_TEST_DEVICE_2
#define KOIKOI_ADS_TEST_DEVICE_2 "local-test-device-2"
#endif

namespace koikoi {

AdsUnitConfig AdsUnitConfig::FromBuild() {
    // The values fill the struct by position, so their order must follow its fields; two swapped
    // strings would still compile.
    return {KOIKOI_ADS_BANNER_UNIT,
            KOIKOI_ADS_INTERSTITIAL_UNIT,
            KOIKOI_ADS_REWARDED_UNIT,
            {KOIKOI_ADS_TEST_DEVICE_1, KOIKOI_ADS_TEST_DEVICE_2}};
}

}  // namespace koikoi
