// The collectible reward view built from its layout and texts: its three
// labels as given, every plain picture of its layout, the collectible's
// picture only for a file that exists, and a tap that opens nothing for a
// room the catalogue does not know.
#include "bingo/roominfo/CollectibleRewardView.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/RoomInfoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::CollectibleRewardView;

class CollectibleRewardViewTest : public zbrtest::RoomInfoTest {
protected:
    static CollectibleRewardView* Build(const std::string& roomId, const std::vector<std::string>& texts) {
        auto* view = new CollectibleRewardView("CollectibleInfo" + roomId);
        auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(texts);
        model->AddLayout("CollectibleRewardView_layout_widget", 1);
        view->initWithModel(model);
        return view;
    }
};

TEST_F(CollectibleRewardViewTest, TheLabelsAndPlainPicturesComeFromTheTextsAndLayout) {
    Pictures("Room7");
    const std::string path =
        zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(AssetFolder("Room7")) + "/Room7_CI.png";
    CollectibleRewardView* view = Build("Room7", {"1.5M", "1,234", "12", path, "Room7"});
    EXPECT_EQ(LabelText(view, "CoinTxt"), "1.5M");
    EXPECT_EQ(LabelText(view, "EnergyTxt"), "1,234");
    EXPECT_EQ(LabelText(view, "PowerUpTxt"), "12");
    EXPECT_FALSE(HasChild(view, "RewardTitle"));
    EXPECT_TRUE(HasChild(view, "CoinIcon"));
    EXPECT_TRUE(HasChild(view, "EnergyIcon"));
    ASSERT_TRUE(view->GetPictureCreated());
    auto* picture =
        dynamic_cast<zobrin::RemoteImageWidget*>(view->GetWidget("RemoteImage:CollectibleInfoRoom7"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetImageName(), "CollectibleInfoRoom7");

    // Room7 is not in the catalogue: the tap opens nothing.
    picture->OnImageTapped();
    EXPECT_TRUE(product->popupsAsked.empty());
    view->Destroy();

    CollectibleRewardView* missing = Build("Room8", {"0", "0", "0", path + ".gone", "Room8"});
    EXPECT_FALSE(missing->GetPictureCreated());
    EXPECT_EQ(missing->GetWidget("RemoteImage:CollectibleInfoRoom8"), nullptr);
    EXPECT_EQ(LabelText(missing, "CoinTxt"), "0");
    missing->Destroy();
}

}  // namespace
