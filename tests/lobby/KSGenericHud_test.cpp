// The HUD's counter positions: "CurrencyPos" entries by the key their name
// contains, other entries ignored, missing keys absent, and a copy handed out.
#include "lobby/KSGenericHud.h"

#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGenericHud;

class KSGenericHudTest : public zbrtest::DisplayTestScene {
protected:
    void Package(const std::string& objects) {
        const std::string layout = "{\"screenName\": \"TestHud\", \"objects\": [" + objects + "]}";
        std::vector<std::pair<std::string, std::string>> assets;
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("TestHud_layout_") + device + ".json", layout);
        folders.SetPackagedAssets(assets);
    }
};

TEST_F(KSGenericHudTest, CurrencyPositionsAreKeptByTheKeyInTheirName) {
    Package(R"({"name": "CoinPos_primary", "type": "CurrencyPos", "x": 100, "y": 300, "w": 4, "h": 4},
               {"name": "secondary", "type": "CurrencyPos", "x": 200, "y": 310, "w": 4, "h": 4},
               {"name": "tertiary_label", "type": "Label", "x": 300, "y": 320, "w": 4, "h": 4},
               {"name": "other", "type": "CurrencyPos", "x": 400, "y": 330, "w": 4, "h": 4})");
    auto* hud = new KSGenericHud("TestHud");
    hud->LoadContent();
    std::map<std::string, engine::Point> positions = hud->GetHUDCurrencyPos();
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_FLOAT_EQ(positions["primary"].x, 100);
    EXPECT_FLOAT_EQ(positions["primary"].y, 300);
    EXPECT_FLOAT_EQ(positions["secondary"].x, 200);
    EXPECT_EQ(positions.count("tertiary"), 0u) << "only CurrencyPos entries count";
    positions.clear();
    EXPECT_EQ(hud->GetHUDCurrencyPos().size(), 2u) << "the caller gets a copy";
    hud->release();
}

TEST_F(KSGenericHudTest, AMissingLayoutLeavesNoPositions) {
    Package("");
    auto* hud = new KSGenericHud("NoSuchHud");
    hud->LoadContent();
    EXPECT_TRUE(hud->GetHUDCurrencyPos().empty());
    hud->release();
}

}  // namespace
