// The HUD's counter positions: "CurrencyPos" entries by the key their name
// contains, other entries ignored, missing keys absent, and a copy handed out;
// its enabled, hidden and view-visibility records and what reaches the Java HUD.
#include "lobby/KSGenericHud.h"

#include "java/JavaSideControl.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSGenericHud;

// The HUD is built inside the display scene of the base fixture, and each test supplies its own
// layout through Package, or none at all.
class KSGenericHudTest : public zbrtest::DisplayTestScene {
protected:
    // Takes the inner text of the objects array, so an empty string yields a valid layout with no
    // objects. The same text goes under four device names, which keeps the tests independent of
    // the device the scene picks.
    void Package(const std::string& objects) {
        const std::string layout = "{\"screenName\": \"TestHud\", \"objects\": [" + objects + "]}";
        std::vector<std::pair<std::string, std::string>> assets;
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("TestHud_layout_") + device + ".json", layout);
        folders.SetPackagedAssets(assets);
    }
};

// Two of the four entries must survive. "CoinPos_primary" shows that the key may sit anywhere in
// the name, "tertiary_label" has a key but the wrong type, and "other" has the right type but no
// key.
TEST_F(KSGenericHudTest, CurrencyPositionsAreKeptByTheKeyInTheirName) {
    Package(R"({"name": "CoinPos_primary", "type": "CurrencyPos", "x": 100, "y": 300, "w": 4, "h": 4},
               {"name": "secondary", "type": "CurrencyPos", "x": 200, "y": 310, "w": 4, "h": 4},
               {"name": "tertiary_label", "type": "Label", "x": 300, "y": 320, "w": 4, "h": 4},
               {"name": "other", "type": "CurrencyPos", "x": 400, "y": 330, "w": 4, "h": 4})");
    auto* hud = new KSGenericHud("TestHud");
    hud->LoadContent();
    std::map<std::string, engine::Point> positions = hud->GetHUDCurrencyPos();
    // Checked before the lookups below, because operator[] on a std::map inserts a missing key and
    // would change the size.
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
    // No layout was packaged under this name, so LoadContent has to come through a failed load and
    // leave the map empty.
    auto* hud = new KSGenericHud("NoSuchHud");
    hud->LoadContent();
    EXPECT_TRUE(hud->GetHUDCurrencyPos().empty());
    hud->release();
}

TEST_F(KSGenericHudTest, ButtonSwitchesViewsAndTheWebGameHudAreRecordedAndMirroredToJava) {
    const char* utils = "com/zobrin/zbrjavalib/KSGenericUtils";
    for (const char* method : {"EnableAllButtons", "DisableAllButtons"})
        jni::hosttest::registerAnswer(utils, method, "()V", jni::Value());
    jni::hosttest::registerAnswer(utils, "UpdateViewVisiblityTo", "(Ljava/lang/String;Z)V", jni::Value());
    // Empties the call record, so the counts below start at zero.
    jni::hosttest::clearRecordedCalls();
    auto* hud = new KSGenericHud("TestHud");
    EXPECT_TRUE(hud->getIsHUDEnabled());
    EXPECT_FALSE(hud->getIsHUDHidden());

    hud->DisableAllButtons();
    EXPECT_FALSE(hud->getIsHUDEnabled());
    hud->setIsHudVisible(true);  // visible enables every button
    EXPECT_TRUE(hud->getIsHUDEnabled());
    EXPECT_EQ(jni::hosttest::recordedCallsTo(utils, "DisableAllButtons").size(), 1u);
    EXPECT_EQ(jni::hosttest::recordedCallsTo(utils, "EnableAllButtons").size(), 1u);

    // A name that was never set reads as hidden.
    EXPECT_FALSE(hud->GetViewVisiblity("LevelUpToast"));
    hud->SetViewVisiblity("LevelUpToast", true);
    // Setting false on an unset name changes nothing that can be read back, yet it still reaches
    // Java, hence the two recorded calls.
    hud->SetViewVisiblity("PiggyBroken", false);
    EXPECT_TRUE(hud->GetViewVisiblity("LevelUpToast"));
    EXPECT_FALSE(hud->GetViewVisiblity("PiggyBroken"));
    const auto views = jni::hosttest::recordedCallsTo(utils, "UpdateViewVisiblityTo");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].args[0].asString(), "LevelUpToast");
    EXPECT_TRUE(views[0].args[1].asBool());

    // The hidden flag and IsWebGameHUDShown are opposite views of one state, so both are checked
    // after hiding.
    hud->HideWebGameHUD();
    EXPECT_TRUE(hud->getIsHUDHidden());
    EXPECT_FALSE(hud->IsWebGameHUDShown());
    hud->ShowWebGameHUD();
    EXPECT_FALSE(hud->getIsHUDHidden());
    hud->release();
}

}  // namespace
