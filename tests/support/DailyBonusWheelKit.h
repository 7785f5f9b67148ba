// Test support for the spin wheel, the daily bonus wheel stage, the scratcher
// stage and their benchmark: an app package holding their fixtures
// (tests/fixtures/dailybonus: layouts, font configurations, wedge and title
// sequences, the "DailyBonusWheel" and "DailyBonusScratcher" sprite sheets
// with made-up pictures) next to the UI fixtures' fonts; sheets as the game
// data hands them over; scripted draws for the weighted picks; and a recorder
// of what a wheel or a stage reports.
#pragma once

#include "engine/Array.h"
#include "rewards/dailybonus/DailyBonusWidgetDelegate.h"
#include "rewards/dailybonus/KSCurrencyType.h"
#include "rewards/dailybonus/KSSpinWheelWidgetDelegate.h"
#include "support/UITestScene.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zbrtest {

// tests/fixtures/dailybonus.
std::string DailyBonusFixturesPath();
// The package entries: the daily bonus fixtures and the UI fixtures (fonts under "fonts/").
std::vector<std::pair<std::string, std::string>> DailyBonusWheelAssets();

// The rows of sheets/<name>.json (autoreleased), or null when it is missing.
engine::Array* WheelSheet(const std::string& name);
// Rows from JSON text (autoreleased), or null when it is not an array.
engine::Array* WheelRows(const std::string& json);

// The draws the weighted pick gets, in order; the last one repeats.
void ScriptDraws(std::vector<int> draws);
// Back to the C library's rand().
void ResetDraws();

struct BonusReport {
    int64_t amount = 0;
    zobrin::KSCurrencyType currency = zobrin::KSCurrencyTypeNone;
    bool quickStopped = false;
    bool operator==(const BonusReport& other) const {
        return amount == other.amount && currency == other.currency && quickStopped == other.quickStopped;
    }
};

// Records every report, whether it comes as the end of a bonus game or of a spin.
class BonusRecorder : public zobrin::DailyBonusWidgetDelegate, public zobrin::KSSpinWheelWidgetDelegate {
public:
    void BonusGameOver(int64_t amount, zobrin::KSCurrencyType currency, bool quickStopped) override {
        reports.push_back(BonusReport{amount, currency, quickStopped});
    }
    void KSSpinWheelGameOver(int64_t payout, zobrin::KSCurrencyType currency, bool quickStopped) override {
        reports.push_back(BonusReport{payout, currency, quickStopped});
    }
    std::vector<BonusReport> reports;
};

// The UI test scene on a standard display with the wheel's package; draws
// come from the C library again after each test.
class DailyBonusWheelScene : public UITestScene {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace zbrtest
