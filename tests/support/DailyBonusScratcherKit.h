// Test support for the scratcher stage: the stage built as a host builds it
// (the fixtures' layout "DailyBonusScratcherWidget_layout_widget" and font
// configuration, the sheets scratcherCount and scratcherReward unless a test
// hands rows of its own), frames that refresh and draw it, taps on its cards
// and the draws that give a wanted pick. Built on the daily bonus wheel scene,
// whose package holds the scratcher's fixtures too.
#pragma once

#include "engine/Array.h"
#include "rewards/dailybonus/DailyBonusScratcherWidgetController.h"
#include "rewards/dailybonus/DailyBonusScratcherWidgetView.h"
#include "support/DailyBonusWheelKit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zobrin {
class ScratchCardObject;
}

namespace zbrtest {

constexpr const char* kScratcherFonts = "DailyBonusScratcherFontConfig.json";
constexpr const char* kScratchSound = "KSDailyBonusScratch.mp3";
constexpr const char* kScratcherWinSound = "KSDailyBonusWinAnim.mp3";
// The largest draw of the C library's generator.
constexpr int kTopDraw = 2147483647;

// The draw that makes r the fraction (exactly when fraction × 2^31 is whole).
int DrawFor(double fraction);
// How often the effect was played since the audio was last reset.
size_t EffectsPlayed(const std::string& path);

// What a stage is built with: ScratcherSetup(2).Rewards(rows).Multiplier(3).
struct ScratcherSetup {
    explicit ScratcherSetup(int32_t streakDay) : day(streakDay) {}
    // Null rows: the fixture sheet.
    ScratcherSetup& Counts(engine::Array* rows) {
        countRows = rows;
        return *this;
    }
    ScratcherSetup& Rewards(engine::Array* rows) {
        rewardRows = rows;
        return *this;
    }
    ScratcherSetup& Multiplier(int32_t m) {
        multiplier = m;
        return *this;
    }
    ScratcherSetup& Host(bool with) {
        withDelegate = with;
        return *this;
    }
    ScratcherSetup& Fonts(bool with) {
        withFonts = with;
        return *this;
    }

    int32_t day;
    engine::Array* countRows = nullptr;
    engine::Array* rewardRows = nullptr;
    int32_t multiplier = 1;
    bool withDelegate = true;
    bool withFonts = true;
};

class DailyBonusScratcherScene : public DailyBonusWheelScene {
protected:
    void TearDown() override;

    zobrin::DailyBonusScratcherWidgetView* Build(const ScratcherSetup& setup);
    void Destroy();
    // Each frame: the controller's refresh, then the drawing (which advances
    // the frame animations and the count-up).
    void Frames(int count);
    // Frames until the recorder holds `reports` reports, at most `limit`; the frames run.
    int FramesUntilReports(size_t reports, int limit = 200);
    // A tap on the card's button, which the fixture lays over its animation.
    void TapCard(size_t index);
    zobrin::ScratchCardObject* Card(size_t index) const;
    // The total's label as shown (or "<no label>").
    std::string WinValueText() const;

    BonusRecorder recorder;
    zobrin::DailyBonusScratcherWidgetView* view = nullptr;
    std::unique_ptr<zobrin::DailyBonusScratcherWidgetController> controller;
};

}  // namespace zbrtest
