// The short network names the ad adapters report.
#include "marketing/ads/GADAdReports.h"

#include <gtest/gtest.h>

// Each row sends one raw adapter name through ShortAdNetworkName. "AdMobFacebookBridge" holds two
// known names and must give "admob", so reordering the lookup can change results. A name that
// matches nothing, such as "SomethingElse" or the empty string, also gives "admob".
TEST(GADAdReports, ShortNetworkNameTakesTheFirstKnownNetworkInItsOrder) {
    const struct {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"com.google.ads.mediation.adcolony.Adapter", "admob"},  // case as written
        {"AdColonyAdapter", "adcolony"},
        {"ApplovinAdapter", "applovin"},
        {"com.google.ads.AdMobAdapter", "admob"},
        {"MoPubAdapter", "mopub"},
        {"TapjoyAdapter", "tapjoy"},
        {"GADMAdapterCustomEvents", "custom"},
        {"FacebookAdapter", "fbaudience"},
        {"AdMobFacebookBridge", "admob"},  // the earlier row wins
        {"IronSourceAdapter", "ironsource"},
        {"VungleAdapter", "vungle"},
        {"UnityAdapter", "unityads"},
        {"InMobiAdapter", "inmobi"},
        {"ChartboostAdapter", "chartboost"},
        {"SomethingElse", "admob"},
        {"", "admob"},
    };
    // The raw name is streamed into the failure message, so a failing row can be told from the
    // others.
    for (const auto& c : cases) EXPECT_EQ(kestova::ShortAdNetworkName(c.raw), c.expected) << c.raw;
}
