// The room view built from its layout and texts: the card cost and energy as
// given, the payout coins read as a number and written with separators, the
// picture only for a file that exists (and made once it arrives, never
// twice), and a tap that starts an open room even without a delegate and
// leaves a room the catalogue does not know alone.
#include "bingo/roominfo/RoomInfoView.h"

#include "casino/KSDummyScreen.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/RoomInfoTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using whitelabel::RoomInfoView;

// Checks the room info view by building it from five texts and driving it directly: label reads,
// repeated UpdateWidgets calls and OnImageTapped, with no touch input. Each test gets its view
// from Build and destroys it itself at the end. Results are read back from label texts, the child
// count, the picture flag and the dummy screens on the shared screen manager's stack.
class RoomInfoViewTest : public zbrtest::RoomInfoTest {
protected:
    // The texts go by position: card cost, payout coins, energy, picture path, room id. The view's
    // name ends in the room id, and the picture widget's name and the tap names used below are
    // built on it.
    static RoomInfoView* Build(const std::string& roomId, const std::vector<std::string>& texts,
                               whitelabel::RoomInfoViewDelegate* delegate = nullptr) {
        auto* view = new RoomInfoView("RoomInfoView" + roomId, delegate);
        auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(texts);
        model->AddLayout("RoomInfoView_layout_widget", 1);
        view->initWithModel(model);
        return view;
    }
    static std::string PicturePath(const std::string& roomId) {
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(AssetFolder(roomId)) + "/" + roomId +
               "_RI-hd.png";
    }
    // A started room shows up as a KSDummyScreen on the stack, so counting those by type tells
    // whether a tap launched anything.
    static int DummyScreens() {
        zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
        int count = 0;
        for (int i = 0; i < stack->GetScreenCount(); ++i)
            if (dynamic_cast<kestova::KSDummyScreen*>(stack->GetScreenAt(i))) ++count;
        return count;
    }
};

TEST_F(RoomInfoViewTest, TheLabelsShowTheCardCostAndEnergyAsGivenAndThePayoutCoinsAsANumber) {
    // Reading stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0. "99999999999"
    // is beyond a 32-bit int and shows 0 rather than a clamped value.
    const struct {
        const char* coins;
        const char* shown;
    } cases[] = {
        {"12500", "12,500"}, {"-3400", "-3,400"}, {"999", "999"},
        {"abc", "0"},        {"12abc", "12"},     {"99999999999", "0"},
    };
    for (const auto& c : cases) {
        RoomInfoView* view = Build("Room7", {"x25", c.coins, "7 each", "", "Room7"});
        EXPECT_EQ(LabelText(view, "CoinPayOut"), c.shown) << c.coins;
        EXPECT_EQ(LabelText(view, "CardCost"), "x25");
        EXPECT_EQ(LabelText(view, "EnergyPayOut"), "7 each");
        view->Destroy();
    }
}

TEST_F(RoomInfoViewTest, ThePictureIsMadeOnceItsFileExists) {
    RoomInfoView* view = Build("Room7", {"25", "100", "5", PicturePath("Room7"), "Room7"});
    EXPECT_FALSE(view->GetPictureCreated());
    EXPECT_EQ(view->GetWidget("RemoteImage:RoomInfoViewRoom7"), nullptr);
    // An update while the file is missing must leave the flag false, or the later update would not
    // make the picture.
    view->UpdateWidgets();
    EXPECT_FALSE(view->GetPictureCreated());

    Pictures("Room7");
    view->UpdateWidgets();
    ASSERT_TRUE(view->GetPictureCreated());
    auto* picture =
        dynamic_cast<zobrin::RemoteImageWidget*>(view->GetWidget("RemoteImage:RoomInfoViewRoom7"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidgetDelegate(), view);
    // Taken after the picture exists, so a second one made by either following update would raise
    // the count.
    const int children = view->getNumberOfChildren();
    view->UpdateWidgets();
    view->UpdateWidgets();
    EXPECT_EQ(view->getNumberOfChildren(), children) << "one picture only";
    view->Destroy();
}

TEST_F(RoomInfoViewTest, ATapStartsAnOpenRoomWithoutADelegateAndNothingForAnUnknownRoom) {
    Rooms(R"([{"machine_identifier":"Room7","machine_featured":true}])", {});
    RoomInfoView* view = Build("Room7", {"25", "100", "5", "", "Room7"});
    // The unknown room is tapped first, while the stack holds no dummy screen that could blur the
    // zero count.
    view->OnImageTapped("RoomInfoViewRoom9");
    EXPECT_EQ(DummyScreens(), 0) << "the room comes from the name, and Room9 is not in the catalogue";
    view->OnImageTapped("RoomInfoViewRoom7");
    EXPECT_EQ(DummyScreens(), 1);
    view->Destroy();
}

}  // namespace
