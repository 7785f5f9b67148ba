// Test support for the hourly bonus widget: its layout (every entry the
// count-down and collect views know, and one neither knows) and font
// configuration packaged into the app, and a host that builds the widget
// through the game delegate's "HourlyBonusWidget" factory, holds it in a
// parent view and registers its controller as the main lobby does, and runs
// its updates at a given server time.
#pragma once

#include "support/SysPopupFixtures.h"
#include "support/TempAppFolders.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestova {
class KSGameDelegate;
}
namespace zobrin {
class HourlyBonusControllerDelegate;
class HBCollectRewardView;
class HBTimerView;
class HourlyBonusController;
class HourlyBonusView;
class KSWidgetHolder;
}  // namespace zobrin

namespace zbrtest {

// The collect button's layout centre, in points.
constexpr float kCollectButtonX = 120;
constexpr float kCollectButtonY = 40;

std::vector<std::string> HourlyBonusFrames();
// Sets the user-data manager's server time early in a device second, so that
// it still reads `now` for a while (its clock moves on with the device's).
void HoldServerTime(int64_t now);
// The layout "HourlyBonusWidget_layout_widget" and "HourlyBonusFontConfig.json".
Assets HourlyBonusAssets();
// The app package with the display fixtures, the hourly bonus assets and `more`.
void PackageHourlyBonus(TempAppFolders& folders, const Assets& more = {});

class HourlyBonusHost {
public:
    // Built by the delegate's factory; nothing when it builds no hourly bonus.
    explicit HourlyBonusHost(kestova::KSGameDelegate* game);
    // Built here, as the factory builds it, with the delegate given (not owned).
    HourlyBonusHost(zobrin::HourlyBonusControllerDelegate* delegate, int64_t amount, bool adAvailable,
                    bool watchAdWithTimer = false);
    ~HourlyBonusHost();
    HourlyBonusHost(const HourlyBonusHost&) = delete;
    HourlyBonusHost& operator=(const HourlyBonusHost&) = delete;

    zobrin::HourlyBonusView* View() const { return m_view; }
    zobrin::HourlyBonusController* Controller() const;
    zobrin::HBTimerView* Timer() const;
    zobrin::HBCollectRewardView* Collect() const;
    // One update of the widget tree with the server clock at `now` (started
    // early in a device second, so the seconds left are exactly end - now).
    void UpdateAt(int64_t now);
    // The count-down label's text ("" without one).
    std::string TimerText() const;
    // Which view shows: "timer", "collect", "both" or "none".
    std::string Shown() const;

private:
    void Hold();

    zobrin::KSWidgetHolder* m_parent = nullptr;
    zobrin::HourlyBonusView* m_view = nullptr;
};

}  // namespace zbrtest
