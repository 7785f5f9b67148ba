// The desktop host's login and loading backgrounds: each of the four layouts the product's factory names
// loads from the host's assets, and its animation file plays "S1" over objects that layout holds.
#include "bingo/widgets/LoadingBGView.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "support/DisplayTestScene.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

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

}  // namespace
