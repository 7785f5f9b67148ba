// The desktop host's lobby art and layouts: the product main lobby built from
// the host's assets and the local server's sheets, drawn once and rasterised,
// shows every room's tile inside the room strip the lobby's layout gives,
// clipped to that strip, and the product's own objects where their layout
// entries put them; the lobby's small labels, styled by the host's font
// configurations, keep their widest texts inside the frames they sit on; the
// lobby's buttons and the HUD's show their captions whole and readable, and
// the HUD's profile place a head and shoulders; the hourly bonus stands clear
// of the HUD's objects and of the lobby's other buttons.
#include "host/Snapshot.h"
#include "tools/host/HostArtCheck.h"

#include "casino/KSCasinoManager.h"
#include "engine/Director.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "gl/GLRecorder.h"
#include "lobby/KSGenericHud.h"
#include "lobby/KSGenericIconView.h"
#include "lobby/KSIconsContainer.h"
#include "lobby/LVBMainLobbyView.h"
#include "lobby/MainLobby.h"
#include "support/HubTestKit.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kRepository = std::string(ZBR_FIXTURES_DIR) + "/../..";

using zbrtest::ReadFile;

engine::Dictionary* Served(const char* fixture, const char* member) {
    auto* root = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(ReadFile(kRepository + "/tools/server/fixtures/" + fixture)));
    if (!root || !member) return root;
    return dynamic_cast<engine::Dictionary*>(root->objectForKey(member));
}

struct Rgb {
    int r, g, b;
};

// The art script's flat colours.
constexpr Rgb kGold{230, 180, 40};
constexpr Rgb kGreen{40, 170, 80};
constexpr Rgb kPink{220, 110, 180};
constexpr Rgb kTeal{40, 170, 170};

// A rectangle in layout points, y up.
struct Box {
    float x0, y0, x1, y1;
};

class HostLobbyArtTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        folders.SetPackageFromFolder(kRepository + "/tools/host/assets");
        InstallDelegate();
        kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
        data->setGameData(Served("game_data.json", "content"));
        data->setMachineData(Served("machine_config.json", nullptr));
        auto* hud = new kestova::KSGenericHud(nullptr, "TopHUD", true, 4);
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();
        std::istringstream(ReadFile(kRepository + "/tools/host/assets/MainLobby_layout_iPhone5.json")) >>
            layout;
    }
    void TearDown() override {
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        HubTest::TearDown();
    }

    // The lobby as the product's screen factory builds it, settled, then one
    // recorded frame rasterised.
    lvb::LVBMainLobbyView* OpenAndDraw() {
        auto* view = new lvb::LVBMainLobbyView();
        auto* model = new lvb::LVBMainLobbyModel();
        model->AddLayout("MainLobby", 2);
        model->fontConfigFile = "MainLobbyIconWidgetFontConfig.json";
        view->initWithModel(model);
        zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(
            new kestova::MainLobby(view, model, "MainLobbyController"));
        for (int i = 0; i < 60; ++i) {
            zobrin::Tweener::UpdateTweens();
            Frame();
        }
        gl::hosttest::BeginFrame();
        Frame();
        const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
        picture = snapshot::RasteriseFrame(static_cast<int>(window.width), static_cast<int>(window.height),
                                           snapshot::Sampling::Nearest);
        return view;
    }

    // The rectangle a lobby layout entry covers: centred on (x, y) in points,
    // w and h in HD pixels.
    Box EntryBox(const std::string& name) const {
        for (const Json::Value& entry : layout["objects"]) {
            if (entry["name"].asString() != name) continue;
            const float x = entry["x"].asFloat(), y = entry["y"].asFloat();
            const float w = entry["w"].asFloat() / 4, h = entry["h"].asFloat() / 4;
            return {x - w, y - h, x + w, y + h};
        }
        ADD_FAILURE() << "no entry " << name << " in the lobby's layout";
        return {0, 0, 0, 0};
    }

    // Points to window pixels, as the engine draws them.
    static float Scale() {
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        return (utils->getIsHDDisplay() ? 2.0f : 1.0f) * utils->getResolutionHandler();
    }
    static float PixelX(float x) {
        return x * Scale() + static_cast<float>(zobrin::EngineUtils::GetInstance()->getscreenWidthOffset());
    }
    static float PixelY(float y) {
        return y * Scale() + static_cast<float>(zobrin::EngineUtils::GetInstance()->getscreenHeightOffset());
    }
    // The picture's colour at a point given in layout points.
    ::testing::AssertionResult ColourAt(float x, float y, Rgb want) const {
        const unsigned char* p =
            picture.At(static_cast<int>(std::floor(PixelX(x))), static_cast<int>(std::floor(PixelY(y))));
        if (!p) return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the window";
        if (p[0] == want.r && p[1] == want.g && p[2] == want.b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") shows " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }

    Json::Value layout;
    snapshot::Picture picture;
};

TEST_F(HostLobbyArtTest, EveryRoomTileShowsInsideTheRoomStripAndIsClippedToIt) {
    lvb::LVBMainLobbyView* view = OpenAndDraw();
    kestova::KSIconsContainerView* rooms = view->GetMachineIconsView();
    ASSERT_NE(rooms, nullptr);
    ASSERT_FALSE(rooms->GetChildIcons().empty()) << "the served rooms make icons";
    const Box strip = EntryBox("MainLobbyMachineScroller");
    const float slack = 1;  // the pixel the engine's rounding may add

    // The scroller's draws are the clipped ones: the box is the strip, and
    // nothing they draw lies outside it.
    bool clipped = false;
    for (const gl::hosttest::DrawCall& call : gl::hosttest::DrawCalls()) {
        if (!call.scissor) continue;
        clipped = true;
        EXPECT_NEAR(call.scissorBox[0], PixelX(strip.x0), slack);
        EXPECT_NEAR(call.scissorBox[1], PixelY(strip.y0), slack);
        EXPECT_NEAR(call.scissorBox[2], (strip.x1 - strip.x0) * Scale(), slack);
        EXPECT_NEAR(call.scissorBox[3], (strip.y1 - strip.y0) * Scale(), slack);
        for (size_t i = 0; i < call.vertexCount; ++i) {
            const gl::hosttest::RecordedVertex& corner = gl::hosttest::Corner(call, i);
            EXPECT_GE(corner.x, PixelX(strip.x0) - slack);
            EXPECT_LE(corner.x, PixelX(strip.x1) + slack);
            EXPECT_GE(corner.y, PixelY(strip.y0) - slack);
            EXPECT_LE(corner.y, PixelY(strip.y1) + slack);
        }
    }
    EXPECT_TRUE(clipped) << "the room strip drew nothing";

    // Each room's tile shows in the picture, inside the strip.
    for (kestova::KSGenericIconView* icon : rooms->GetChildIcons()) {
        SCOPED_TRACE(icon->GetWidgetId());
        zobrin::ZBRBasicObject* tile = icon->GetLayoutObjectByName("RoomTile");
        ASSERT_NE(tile, nullptr);
        const float x = static_cast<float>(icon->GetWorldCoordinateX(0)) + tile->GetCenterX();
        const float y = static_cast<float>(icon->GetWorldCoordinateY(0)) + tile->GetCenterY();
        EXPECT_TRUE(x > strip.x0 && x < strip.x1 && y > strip.y0 && y < strip.y1)
            << "tile centre (" << x << ", " << y << ")";
        EXPECT_TRUE(ColourAt(x, y, kTeal));
    }
}

TEST_F(HostLobbyArtTest, TheProductsObjectsCoverTheirLayoutEntries) {
    OpenAndDraw();
    const struct {
        const char* name;
        Rgb colour;
    } objects[] = {
        {"HourlyBonusWidget", kGold},
        {"GiftButton", kPink},
        {"LeaderboardButton", kGold},
        {"InviteButton", kGreen},
    };
    const float inset = 2;  // points, past the frames' white edges
    for (const auto& object : objects) {
        SCOPED_TRACE(object.name);
        const Box box = EntryBox(object.name);
        // The middle of its lower margin: its middle is its caption's.
        EXPECT_TRUE(ColourAt((box.x0 + box.x1) / 2, box.y0 + inset, object.colour));
        for (float x : {box.x0 + inset, box.x1 - inset})
            for (float y : {box.y0 + inset, box.y1 - inset}) EXPECT_TRUE(ColourAt(x, y, object.colour));
    }
}

using HostLobbyLabelArtTest = hostart::ArtTest;

TEST_F(HostLobbyLabelArtTest, TheSmallLabelsKeepTheirWidestTextsInsideTheFramesTheySitOn) {
    const struct {
        const char* fontConfig;
        const char* layout;
        const char* label;
        // The frame under it and the width of that frame's white edge, in points.
        const char* frame;
        float edge;
        // The label class its view builds.
        hostart::Box (*line)(const std::string&, const std::string&, const std::string&, const std::string&);
        std::vector<std::string> texts;
    } cases[] = {
        // The count-down's base stands between the clock and the HUD's coin count; the count-down runs for
        // the bonus's interval, two hours, so it never shows days.
        {"HourlyBonusFontConfig.json",
         "HourlyBonusWidget_layout_widget.json",
         "TimerLbl",
         "TimerBase",
         0,
         hostart::LabelLine<zobrin::ZBRBMFontLabel>,
         {"00:00:00", "01:58:21"}},
        {"MainLobbyIconWidgetFontConfig.json",
         "MainLobby_layout_iPhone5.json",
         "GiftNotificationTxt",
         "GiftNotification",
         1,
         hostart::LabelLine<zobrin::KSBMFontLabel>,
         {"1", "99"}},
    };
    for (bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "HD" : "standard");
        SetHD(hd);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.label);
            const zobrin::layoutData under = hostart::LayoutEntry(c.layout, c.frame);
            ASSERT_EQ(under.name, c.frame);
            const hostart::Box frame = hostart::EntryBox(under);
            for (const std::string& text : c.texts) {
                SCOPED_TRACE(text);
                const hostart::Box line = c.line(c.fontConfig, c.layout, c.label, text);
                ASSERT_LT(line.x0, line.x1) << "no label";
                EXPECT_GE(line.x0, frame.x0 + c.edge);
                EXPECT_LE(line.x1, frame.x1 - c.edge);
                EXPECT_GE(line.y0, frame.y0 + c.edge);
                EXPECT_LE(line.y1, frame.y1 - c.edge);
            }
        }
    }
}

TEST_F(HostLobbyLabelArtTest, TheLobbysButtonsShowTheirCaptionsWholeAndReadable) {
    hostart::ExpectCaptions({
        {"MainLobby_01", "FBButton"},
        {"MainLobby_01", "InviteButton"},
        {"MainLobby_01", "GiftButton"},
        {"MainLobby_01", "LeaderboardButton"},
        {"MainLobby_00", "SlotsButton"},
        {"MainLobby_00", "BingoButton"},
        {"HourlyBonus_00", "HBPanel"},
    });
}

// The profile's place shows until the player's picture loads; its head and shoulders are checked as a
// caption.
TEST_F(HostLobbyLabelArtTest, TheHudsButtonsAndProfileShowWhatTheyAre) {
    hostart::ExpectCaptions({
        {"TopHUD_00", "BackButton"},
        {"TopHUD_00", "MenuButton"},
        {"TopHUD_00", "FacebookLogin"},
        {"TopHUD_00", "FacebookInvite"},
        {"TopHUD_00", "Profile"},
    });
}

// The widget's panel, count-down and collect views lie in its own coordinates, from its lower left corner;
// the HUD's framed objects show at their frames' sizes (points) about their layout places.
TEST_F(HostLobbyLabelArtTest, TheHourlyBonusStandsClearOfTheHudAndTheLobbysButtons) {
    const auto overlap = [](const hostart::Box& a, const hostart::Box& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    std::map<std::string, hostart::Box> others;
    Json::Value hudSheet;
    std::istringstream(ReadFile(kRepository + "/tools/host/assets/TopHUD_00.json")) >> hudSheet;
    for (const Json::Value& frame : hudSheet["frames"]) {
        std::string name = frame["filename"].asString();
        name = name.substr(name.find('/') + 1);
        name = name.substr(0, name.size() - 4);
        const zobrin::layoutData entry = hostart::LayoutEntry("TopHUD_layout_iPhone5.json", name);
        if (entry.name.empty()) continue;
        const float w = frame["frame"]["w"].asFloat() / 2, h = frame["frame"]["h"].asFloat() / 2;
        others["TopHUD " + name] = {entry.x - w, entry.y - h, entry.x + w, entry.y + h};
    }
    ASSERT_FALSE(others.empty());
    for (const char* label : {"Level", "PrimaryCurrency", "SecondaryCurrency", "PowerupsCount", "InboxCount"})
        others[std::string("TopHUD ") + label] =
            hostart::EntryBox(hostart::LayoutEntry("TopHUD_layout_iPhone5.json", label));
    for (const char* button :
         {"GiftButton", "GiftNotification", "LeaderboardButton", "FBButton", "FBBtnAnim", "InviteButton",
          "InviteBtnAnim", "SlotsButton", "BingoButton", "MainLobbyMachineScroller"})
        others[std::string("MainLobby ") + button] =
            hostart::EntryBox(hostart::LayoutEntry("MainLobby_layout_iPhone5.json", button));

    const zobrin::layoutData widget =
        hostart::LayoutEntry("MainLobby_layout_iPhone5.json", "HourlyBonusWidget");
    ASSERT_EQ(widget.name, "HourlyBonusWidget");
    const hostart::Box corner = hostart::EntryBox(widget);
    for (const char* part :
         {"HBPanel", "Clock", "TimerBase", "TimerLbl", "HBOpenChest", "CollectButton", "AmountLbl"}) {
        SCOPED_TRACE(part);
        const zobrin::layoutData entry = hostart::LayoutEntry("HourlyBonusWidget_layout_widget.json", part);
        ASSERT_EQ(entry.name, part);
        hostart::Box box = hostart::EntryBox(entry);
        box = {box.x0 + corner.x0, box.y0 + corner.y0, box.x1 + corner.x0, box.y1 + corner.y0};
        for (const auto& [name, other] : others) EXPECT_FALSE(overlap(box, other)) << "lies over " << name;
    }
}

}  // namespace
