// The player-connect background: its layout "PlayerConnectBG" is read when
// the view is added to a parent, not when it is built, and its entries
// create nothing.
#include "bingo/widgets/PlayerConnectBGWidgetView.h"

#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entries the layout loader hands over, as the view answers them.
class RecordingBackground : public lvb::PlayerConnectBGWidgetView {
public:
    using PlayerConnectBGWidgetView::PlayerConnectBGWidgetView;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override {
        entries.push_back(entry.name);
        zobrin::ZBRDrawable* made = PlayerConnectBGWidgetView::CreateCustomObject(frameName, entry, animated);
        EXPECT_EQ(made, nullptr);
        return made;
    }
    std::vector<std::string> entries;
};

class PlayerConnectBGWidgetViewTest : public zbrtest::HubTest {};

TEST_F(PlayerConnectBGWidgetViewTest, TheLayoutIsReadWhenTheViewJoinsAParent) {
    const std::string layout = R"({"screenName":"PlayerConnectBG","objects":[)"
                               R"({"name":"Glow","type":"Animation","x":10,"y":10,"w":20,"h":20}]})";
    folders.SetPackagedAssets({{"cacert.pem", "certificates"},
                               {"PlayerConnectBG_layout_iPhone4.json", layout},
                               {"PlayerConnectBG_layout_iPhone5.json", layout}});
    auto* parent = new RecordingBackground("Parent");
    auto* background = new RecordingBackground("PlayerConnectBG");
    EXPECT_TRUE(background->entries.empty());
    parent->AddWidget(background);
    EXPECT_EQ(background->entries, std::vector<std::string>{"Glow"});
    EXPECT_EQ(background->GetLayoutObjectCount(), 0);
    parent->Destroy();
}

}  // namespace
