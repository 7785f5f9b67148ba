// The desktop host's login and loading backgrounds: each of the four layouts the product's factory names
// loads from the host's assets, and its animation file plays "S1" over objects that layout holds; the
// backdrop's title, the balls' numbers and the loading screen's buttons show whole and readable, and the
// frames of the sheets placed by hand (the loading screen's, the HUD's, the casino lobby's) keep apart, so
// that none shows a piece of its neighbour.
#include "bingo/widgets/LoadingBGView.h"
#include "tools/host/HostArtCheck.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "support/DisplayTestScene.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <json/json.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kAssets = std::string(ZBR_FIXTURES_DIR) + "/../../tools/host/assets";

using zbrtest::ReadFile;

class LoadingArtTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        folders.SetPackageFromFolder(kAssets);
    }
    void TearDown() override {
        zobrin::Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }
};

TEST_F(LoadingArtTest, EachBackgroundLoadsAndAnimatesItsOwnObjects) {
    for (const char* name : {"LoginLoadingBG", "LoginLoadingBG01", "LoginLoadingBG02", "LoginLoadingBG03"}) {
        SCOPED_TRACE(name);
        auto* parent = new zobrin::KSLayoutOnlyWidgetView("LoadingPanel");
        auto* view = new whitelabel::LoadingBGView();
        view->initWithModel(new zobrin::KSGenericWidgetModel<std::vector<std::string>>({name}));
        EXPECT_NE(view->GetLayoutObjectByName<zobrin::ZBRDrawable>("Backdrop"), nullptr);
        parent->AddWidget(view);
        ASSERT_NE(view->GetAnimationSequencer(), nullptr);
        EXPECT_GT(view->GetAnimationSequencer()->getRemainingGroups(), 0);

        // Every object the file moves is one of the layout's.
        auto* file = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(ReadFile(kAssets + "/" + name + "AnimConfig.json")));
        ASSERT_NE(file, nullptr);
        auto* groups = dynamic_cast<engine::Array*>(file->objectForKey("S1"));
        ASSERT_NE(groups, nullptr);
        for (engine::Object* group : *groups)
            for (const auto& entry : *dynamic_cast<engine::Dictionary*>(group))
                EXPECT_NE(view->GetLayoutObjectByName<zobrin::ZBRDrawable>(entry.key), nullptr) << entry.key;
        parent->Destroy();
    }
}

TEST_F(LoadingArtTest, TheTitleTheBallsAndTheButtonsShowTheirCaptionsWholeAndReadable) {
    std::vector<hostart::CaptionCase> cases = {
        {"LoginLoadingBG_00", "Backdrop"},      {"LoadingScreen_00", "LoginWithFaceBookBtn"},
        {"LoadingScreen_00", "PlayAsGuestBtn"}, {"LoadingScreen_00", "FacebookConnect"},
        {"LoadingScreen_00", "CloseBtn"},       {"LoadingScreen_00", "SupportLink"},
        {"LoadingScreen_00", "ContactSupport"},
    };
    static const char* const balls[] = {"BlueBall1",  "BlueBall2",  "BlueBall3", "GreenBall1",
                                        "GreenBall2", "GreenBall3", "GoldBall1", "GoldBall2",
                                        "GoldBall3",  "PinkBall1",  "PinkBall2", "PinkBall3"};
    for (const char* ball : balls) cases.push_back({"LoginLoadingBG_00", ball, {}, true});
    hostart::ExpectCaptions(cases);
}

// Two names may share one picture (one place); frames at different places must not overlap, or the one drawn
// last paints over the other's corner and its edge shows it.
TEST_F(LoadingArtTest, TheHandPlacedSheetsKeepTheirFramesApart) {
    for (const char* sheet : {"LoadingScreen_00", "LoadingScreen_00-hd", "TopHUD_00", "TopHUD_00-hd",
                              "MainLobby_00", "MainLobby_00-hd"}) {
        SCOPED_TRACE(sheet);
        Json::Value root;
        std::istringstream(ReadFile(kAssets + "/" + sheet + ".json")) >> root;
        const Json::Value& frames = root["frames"];
        ASSERT_GT(frames.size(), 1u);
        for (Json::ArrayIndex i = 0; i < frames.size(); ++i)
            for (Json::ArrayIndex j = i + 1; j < frames.size(); ++j) {
                const Json::Value& a = frames[i]["frame"];
                const Json::Value& b = frames[j]["frame"];
                if (a == b) continue;
                const bool overlap = a["x"].asInt() < b["x"].asInt() + b["w"].asInt() &&
                                     b["x"].asInt() < a["x"].asInt() + a["w"].asInt() &&
                                     a["y"].asInt() < b["y"].asInt() + b["h"].asInt() &&
                                     b["y"].asInt() < a["y"].asInt() + a["h"].asInt();
                EXPECT_FALSE(overlap)
                    << frames[i]["filename"].asString() << " runs into " << frames[j]["filename"].asString();
            }
    }
}

}  // namespace
