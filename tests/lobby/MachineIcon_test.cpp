// The machine card of the level-up unlock popup over a slot catalogue: its
// parts in both looks, the icon picture found (or not) in the machine's
// download folder and the server file names it refuses, the level label with
// and without a font, moving and scaling the card, the zoom-and-slide entry
// run frame by frame, the play button's launch, and the unload.
#include "lobby/MachineIcon.h"

#include "analytics/KSPlatformSDKManager.h"
#include "casino/KSDummyScreen.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"
#include "support/MachineUnlockTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::MachineIcon;

// The object the card calls back after a press.
class PressTarget : public engine::Object {
public:
    // Make binds this as the card's callback. The count is not reset between cases, so a looping
    // test reads it before its touch and expects one more afterwards.
    void Pressed() { ++presses; }
    int presses = 0;
};

// The fixture owns each card that Make returns, so a test can build several in one loop and must
// not release them itself. Each test starts from a fresh catalogue with an empty card list.
class MachineIconTest : public zbrtest::MachineUnlockTest {
protected:
    // The base set-up has to come first, because the catalogue helper used next is inherited from
    // it.
    void SetUp() override {
        MachineUnlockTest::SetUp();
        // A row holds the identifier, the unlock level, the picture's file name and an optional
        // flag that makes the machine disabled. The level of S_alpha is what its label shows
        // later, "6". The name given to S_trav would lead from its own folder to
        // Assets/S_alpha/alpha.png, a file that some tests really write.
        Slots({{"S_alpha", 6, "alpha.png"},
               {"S_off", 6, "off.png", true},
               {"poker_seven", 7, "seven.png"},
               {"S_trav", 8, "../S_alpha/alpha.png"},
               {"S_sub", 8, "sub/inner.png"},
               {"S_none", 8, ""}});
        // The fixture holds the reference that comes with new and gives it back in TearDown.
        target = new PressTarget();
    }
    // The cards go before the target, because each was built with a pointer to it, and the base is
    // torn down last.
    void TearDown() override {
        // Each card is unloaded before its reference is dropped. The unload test has already
        // unloaded its own card, so UnloadContents must bear a second call.
        for (MachineIcon* icon : icons) {
            icon->UnloadContents();
            icon->release();
        }
        // After the loop the list holds pointers whose references have been given back, so it is
        // emptied at once.
        icons.clear();
        engine::safeRelease(target);
        kestova::KSPlatformSDKManager::Purge();
        MachineUnlockTest::TearDown();
    }

    // The machine is looked up among the slots, so an identifier has to be one of the rows from
    // SetUp. The check is an EXPECT because the fatal ASSERT form of GoogleTest cannot be used in
    // a function that returns a value. The streamed identifier tells which row was missing.
    MachineIcon* Make(const std::string& id, bool newUnlock) {
        kestova::KSMachineVO* machine =
            kestova::KSMachineManager::GetInstance()->GetMachineData(id, kestova::KSMachineCategorySlots);
        EXPECT_NE(machine, nullptr) << id;
        auto* icon = new MachineIcon(machine, engine::callfunc_selector(&PressTarget::Pressed), target,
                                     newUnlock, "MachineUnlockFontConfig.json");
        // No retain is needed here: the list takes over the reference from new, and TearDown
        // releases it once.
        icons.push_back(icon);
        return icon;
    }
    // Returns the names in the order of the part list, so a comparison checks the order as well as
    // the set. A card without a part list gives an empty vector. Each part has to be a
    // ZBRDrawable, since its name is read straight from the cast.
    static std::vector<std::string> PartNames(MachineIcon* icon) {
        std::vector<std::string> names;
        if (!icon->GetParts()) return names;
        for (engine::Object* part : *icon->GetParts())
            names.push_back(dynamic_cast<zobrin::ZBRDrawable*>(part)->getName());
        return names;
    }
    // Screens are gathered from index 0 upwards, so back() is the launch screen with the highest
    // index. Screens of other types are skipped.
    std::vector<kestova::KSDummyScreen*> Launches() const {
        std::vector<kestova::KSDummyScreen*> launches;
        for (int i = 0; i < manager->GetScreenCount(); ++i)
            if (auto* screen = dynamic_cast<kestova::KSDummyScreen*>(manager->GetScreenAt(i)))
                launches.push_back(screen);
        return launches;
    }
    // For "S_alpha" this is the documents path of "Assets/S_alpha", without a slash at the end;
    // callers add the slash and the file name.
    static std::string Folder(const std::string& id) {
        return zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/" + id);
    }

    PressTarget* target = nullptr;
    std::vector<MachineIcon*> icons;
};

TEST_F(MachineIconTest, BothLooksBuildTheirPartsInLayoutOrder) {
    WritePicture("S_alpha", "alpha.png", 160);
    // The new unlock uses frame 0 and keeps its level label hidden and empty. The coming unlock
    // uses frame 1 and shows the level from the catalogue row, 6 for S_alpha.
    const struct {
        bool newUnlock;
        int look;
        bool labelShown;
        const char* labelText;
    } cases[] = {{true, 0, false, ""}, {false, 1, true, "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newUnlock ? "new unlock" : "coming unlock");
        // Marketing has to be running before the card is built, because the constructor itself
        // makes the report. The recorded calls are cleared in between, so those read below come
        // from this one card.
        zbrtest::StartMarketingAutomation();
        jni::hosttest::clearRecordedCalls();
        MachineIcon* icon = Make("S_alpha", c.newUnlock);
        // A call without arguments is kept as an empty string rather than dropped, so it would
        // still make the comparison fail.
        std::vector<std::string> lastUnlocked;
        for (const auto& call : zbrtest::MarketingCalls("SetLastSlotUnlocked"))
            lastUnlocked.push_back(call.args.empty() ? "" : call.args.front().asString());
        // A new unlock reports exactly once, with the machine's display name "S_alpha name" and
        // not its identifier "S_alpha". A coming unlock must report nothing.
        EXPECT_EQ(lastUnlocked,
                  c.newUnlock ? std::vector<std::string>{"S_alpha name"} : std::vector<std::string>{});
        EXPECT_EQ(PartNames(icon), (std::vector<std::string>{"IconFrame", "IconHolder", "PlayNow",
                                                             "LevelValue", "UnlockText"}));
        EXPECT_EQ(icon->GetCenterX(), zbrtest::MachineUnlockTest::kFrameX);
        EXPECT_EQ(icon->GetCenterY(), zbrtest::MachineUnlockTest::kFrameY);
        EXPECT_EQ(icon->GetFrame()->getCurrentFrame(), c.look);
        EXPECT_FALSE(icon->GetFrame()->IsAnimated());
        EXPECT_EQ(icon->GetUnlockText()->getCurrentFrame(), c.look);
        // The text and the button start hidden in both looks. The entry test sees the text appear
        // at the end for both, and the button for a new unlock.
        EXPECT_FALSE(icon->GetUnlockText()->IsVisible());
        EXPECT_FALSE(icon->GetPlayButton()->IsVisible());
        // This one is fatal because the next lines read through the pointer.
        ASSERT_NE(icon->GetLevelLabel(), nullptr);
        EXPECT_EQ(icon->GetLevelLabel()->IsVisible(), c.labelShown);
        EXPECT_EQ(icon->GetLevelLabel()->GetText(), c.labelText);
        EXPECT_EQ(icon->getMachine()->machine_identifier, "S_alpha");
        // The path is not the catalogue's name as it stands: "-hd" goes in before the extension,
        // so "alpha.png" is looked for as "alpha-hd.png".
        EXPECT_EQ(icon->GetPicturePath(), Folder("S_alpha") + "/alpha-hd.png");
    }
}

TEST_F(MachineIconTest, ThePictureIsFittedToItsHolder) {
    WritePicture("S_alpha", "alpha.png", 160);
    MachineIcon* icon = Make("S_alpha", true);
    zobrin::ZBRBasicObject* picture = icon->GetPicture();
    // Stops the test here if the file was not found, since the picture is read directly below.
    ASSERT_NE(picture, nullptr);
    // Drawn at half the file's size, then scaled by the holder's width over the file's.
    EXPECT_FLOAT_EQ(icon->GetPictureScale(), zbrtest::MachineUnlockTest::kPictureW / 160);
    EXPECT_FLOAT_EQ(picture->GetScaleFromCenter(), icon->GetPictureScale());
    EXPECT_FLOAT_EQ(picture->GetCenterX(), zbrtest::MachineUnlockTest::kPictureX);
    EXPECT_FLOAT_EQ(picture->GetCenterY(), zbrtest::MachineUnlockTest::kPictureY);
    // On y the offset is the card's centre minus the holder's, so a holder with a larger y than
    // the card gives a negative offset. On x the two centres coincide.
    EXPECT_FLOAT_EQ(icon->GetPictureOffset().x, 0);
    EXPECT_FLOAT_EQ(icon->GetPictureOffset().y,
                    zbrtest::MachineUnlockTest::kFrameY - zbrtest::MachineUnlockTest::kPictureY);
    // The cache counts the texture under the bare name, without folder, "-hd" or extension. One
    // card holds it once, which the unload test relies on when it expects the count to fall back
    // to 0.
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("alpha"), 1);
}

TEST_F(MachineIconTest, OnlyAPlainFileNameInTheDownloadFolderGivesAPicture) {
    // The neighbour's picture exists: a name climbing out of the folder would find it.
    WritePicture("S_alpha", "alpha.png", 64);
    // The file really exists in the subfolder, so the empty path expected for S_sub can come only
    // from its name being refused, not from a missing file.
    WritePicture("S_sub", "sub/inner.png", 64);
    // Two outcomes without a picture are kept apart. A refused name leaves the path empty, while
    // S_off keeps its full path and merely has no file behind it.
    const struct {
        const char* id;
        const char* path;  // relative to the machine's folder; empty: no path at all
        const char* why;
    } cases[] = {
        {"S_alpha", "alpha-hd.png", "a plain name"},
        {"S_off", "off-hd.png", "a plain name without its file"},
        {"S_trav", "", "a name leaving the folder"},
        {"S_sub", "", "a name with a folder in it"},
        {"S_none", "", "no name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        MachineIcon* icon = Make(c.id, true);
        // For S_off this gives Folder("S_off") + "/off-hd.png"; for the refused names it gives an
        // empty string, without even the folder.
        const std::string expected = *c.path ? Folder(c.id) + "/" + c.path : std::string();
        EXPECT_EQ(icon->GetPicturePath(), expected);
        // S_alpha is the one row here with both an accepted name and a written file.
        const bool exists = std::string(c.id) == "S_alpha";
        EXPECT_EQ(icon->GetPicture() != nullptr, exists);
        // The rest of the card shows all the same.
        EXPECT_NE(icon->GetFrame(), nullptr);
        EXPECT_NE(icon->GetPlayButton(), nullptr);
        EXPECT_NE(icon->GetUnlockText(), nullptr);
    }
}

TEST_F(MachineIconTest, TheLevelLabelNeedsItsFont) {
    // With a font the size from the configuration, 0.8, becomes the label's scale limit. Without
    // one there is no label, and the limit reads 1.0 although the configuration still says 0.8.
    const struct {
        bool font;
        float size;
        bool label;
        float limit;
    } cases[] = {{true, 0.8f, true, 0.8f}, {false, 0.8f, false, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font ? "with a font" : "without a font");
        // The font files have to be packaged anew before Make, since the label is already there,
        // or missing, when the constructor returns.
        Package(c.size, c.font);
        MachineIcon* icon = Make("S_alpha", false);
        EXPECT_EQ(icon->GetLevelLabel() != nullptr, c.label);
        EXPECT_FLOAT_EQ(icon->GetLabelScaleLimit(), c.limit);
        if (!c.label) continue;
        // Centred a quarter of the entry's size up and left of the entry's point.
        EXPECT_FLOAT_EQ(icon->GetLevelLabel()->GetCenterX(),
                        zbrtest::MachineUnlockTest::kLabelX - zbrtest::MachineUnlockTest::kLabelW / 4);
        EXPECT_FLOAT_EQ(icon->GetLevelLabel()->GetCenterY(),
                        zbrtest::MachineUnlockTest::kLabelY - zbrtest::MachineUnlockTest::kLabelH / 4);
        // The card's 1.2 is above the 0.8 limit, so after arranging the label has to be at 0.8 and
        // not at 1.2.
        icon->SetScaleFromCenter(1.2f);
        icon->ArrangeLayoutObjects();
        EXPECT_FLOAT_EQ(icon->GetLevelLabel()->GetScaleFromCenter(), c.limit);
        // Without its font the card is built all the same.
        EXPECT_EQ(PartNames(icon).size(), 4u);
    }
}

TEST_F(MachineIconTest, MovingTheCardMovesEveryPart) {
    WritePicture("S_alpha", "alpha.png", 160);
    MachineIcon* icon = Make("S_alpha", false);
    // The centres are taken down in part order and matched by index after the move, which works
    // because moving the card does not reorder its parts.
    std::vector<engine::Point> before;
    for (engine::Object* part : *icon->GetParts()) {
        auto* object = dynamic_cast<zobrin::ZBRBasicObject*>(part);
        before.push_back({object->GetCenterX(), object->GetCenterY()});
    }
    // SetCenter alone has to carry the parts along: no frame is run and no arranging is asked for
    // before they are read. The card starts at (100, 100), so each part must shift by +200 on x
    // and -40 on y. The differing amounts would show up swapped axes.
    icon->SetCenter(300, 60);
    EXPECT_FLOAT_EQ(icon->GetCenterX(), 300);
    EXPECT_FLOAT_EQ(icon->GetCenterY(), 60);
    size_t i = 0;
    for (engine::Object* part : *icon->GetParts()) {
        auto* object = dynamic_cast<zobrin::ZBRBasicObject*>(part);
        SCOPED_TRACE(object->getName());
        EXPECT_FLOAT_EQ(object->GetCenterX(), before[i].x + 200);
        EXPECT_FLOAT_EQ(object->GetCenterY(), before[i].y - 40);
        ++i;
    }
}

TEST_F(MachineIconTest, TheEntryZoomsInSlidesAndSettles) {
    WritePicture("S_alpha", "alpha.png", 160);
    // The button appears for a new unlock even when the machine is disabled, but then in the
    // disabled state. For a coming unlock it stays hidden while its state is still the normal one.
    const struct {
        bool newUnlock;
        bool disabledMachine;
        bool buttonShown;
        int buttonState;
    } cases[] = {
        {true, false, true, zobrin::kButtonStateNormal},
        {true, true, true, zobrin::kButtonStateDisabled},
        {false, false, false, zobrin::kButtonStateNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.newUnlock ? "new" : "coming") + (c.disabledMachine ? ", disabled" : ""));
        // The disabled machine looks for its picture in its own folder, so the file written for
        // S_alpha does not serve it.
        if (c.disabledMachine) WritePicture("S_off", "off.png", 160);
        MachineIcon* icon = Make(c.disabledMachine ? "S_off" : "S_alpha", c.newUnlock);
        // This is where the slide ends, and the next line sets where it starts. Both are given
        // before the zoom begins, so the card has to travel from x 240 to x 400 with y staying at
        // 170.
        icon->setIconCentre({400, 170});
        icon->SetCenter(240, 170);
        icon->ZoomInFromCenterInTime(20);
        float lastFollowed = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            Step();
            // The expected label scale is rebuilt from the card's own scale at each frame, so the
            // check does not depend on the zoom's curve.
            if (icon->GetScaleFromCenter() <= 1.0f) lastFollowed = icon->GetScaleFromCenter();
            // The label follows the card only up to its font size, then keeps
            // the last scale it followed.
            EXPECT_FLOAT_EQ(icon->GetLevelLabel()->GetScaleFromCenter(), lastFollowed) << frame;
        }
        // The zoom passes 1.0 between two frames, so the last scale the label followed lies a
        // little below its limit. The lower bound proves that it followed the card nearly all the
        // way up.
        EXPECT_GT(lastFollowed, 0.9f);
        EXPECT_LT(lastFollowed, 1.0f);
        EXPECT_FLOAT_EQ(icon->GetScaleFromCenter(), MachineIcon::kZoomPeak);
        EXPECT_FLOAT_EQ(icon->GetFrame()->GetScaleFromCenter(), MachineIcon::kZoomPeak);
        // The slide waits for the zoom: after 20 frames the card is at its peak scale but has not
        // moved.
        EXPECT_FLOAT_EQ(icon->GetCenterX(), 240);
        EXPECT_FALSE(icon->GetUnlockText()->IsVisible());
        // By frame 50 the scale has settled back to 1.0 while the slide is still under way, hence
        // a range for x instead of an exact value.
        Steps(30);
        EXPECT_FLOAT_EQ(icon->GetScaleFromCenter(), 1.0f);
        EXPECT_GT(icon->GetCenterX(), 240);
        EXPECT_LT(icon->GetCenterX(), 400);
        // At frame 71 the slide is over. The button and the text are checked from here on, when
        // the card is at rest.
        Steps(21);
        EXPECT_FLOAT_EQ(icon->GetCenterX(), 400);
        EXPECT_FLOAT_EQ(icon->GetCenterY(), 170);
        EXPECT_EQ(icon->GetPlayButton()->IsVisible(), c.buttonShown);
        EXPECT_EQ(icon->GetPlayButton()->getCurrentState(), c.buttonState);
        EXPECT_TRUE(icon->GetUnlockText()->IsVisible());
        EXPECT_FLOAT_EQ(icon->GetLevelLabel()->GetScaleFromCenter(), 1.0f);
        // The parts rest where the layout put them, relative to the card.
        EXPECT_FLOAT_EQ(icon->GetFrame()->GetCenterX(), 400);
        // At rest the card's scale is 1, so the button's distance from the card's centre is the
        // plain layout distance, kPlayX - kFrameX.
        EXPECT_FLOAT_EQ(icon->GetPlayButton()->GetCenterX(), 400 + kPlayX - kFrameX);
        EXPECT_FLOAT_EQ(icon->GetPlayButton()->GetCenterY(), 170 + kPlayY - kFrameY);
    }
}

TEST_F(MachineIconTest, ThePlayButtonLaunchesOnlySlotMachines) {
    // Without auto-rotation the launch takes its orientation from the active machine; with it,
    // from the current auto-rotate layout. In the third row the active machine is portrait but the
    // layout is not, so the launch is landscape, and the fourth row is the reverse.
    const struct {
        const char* id;
        bool activePortrait;
        bool autoRotate;
        bool autoPortrait;
        bool launches;
        bool portrait;
    } cases[] = {
        {"S_alpha", false, false, false, true, false},      {"S_alpha", true, false, false, true, true},
        {"S_alpha", true, true, false, true, false},        {"S_alpha", false, true, true, true, true},
        {"poker_seven", false, false, false, false, false},
    };
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    ASSERT_NE(delegate, nullptr);
    auto* active = new kestova::KSMachineVO();
    active->retain();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.autoRotate ? " auto-rotating" : ""));
        zbrtest::ClearAnalyticsRecords();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Steps(5);
        active->machine_isPortraitGame = c.activePortrait;
        delegate->setActiveMachine(active);
        utils->setAutoRotateMode(c.autoRotate);
        utils->setIsCurrentAutoRotateLayoutPortrait(c.autoPortrait);
        MachineIcon* icon = Make(c.id, true);
        // The entry is not run in this test, so the card is arranged by hand before it is touched.
        icon->ArrangeLayoutObjects();
        // Presses and launch screens pile up over the cases, so both are counted before the touch
        // and compared with these figures.
        const int presses = target->presses;
        const size_t launched = Launches().size();
        // A press needs the touch and then its end at the same point. The first check is fatal,
        // since an end without an accepted touch would prove nothing.
        ASSERT_TRUE(icon->HandleTouchAtX(static_cast<int>(kPlayX), static_cast<int>(kPlayY)));
        EXPECT_TRUE(icon->HandleTouchEndAtX(static_cast<int>(kPlayX), static_cast<int>(kPlayY)));
        // The callback is owed for each press, also for poker_seven, which launches nothing.
        EXPECT_EQ(target->presses, presses + 1);
        Step();
        const std::vector<kestova::KSDummyScreen*> launches = Launches();
        // A launch counts only if the stack has grown. Otherwise back() could be the screen of an
        // earlier case.
        kestova::KSDummyScreen* launch = launches.size() > launched ? launches.back() : nullptr;
        ASSERT_EQ(launch != nullptr, c.launches);
        // Each player action is folded into "action|label|value1|coins|xp", so one comparison
        // covers the fields and the number of records.
        std::vector<std::string> actions;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "player_action")
                actions.push_back(record["action"].asString() + "|" + record["opt_label"].asString() + "|" +
                                  record["opt_value1"].asString() + "|" + record["coins"].asString() + "|" +
                                  record["xp"].asString());
        // Without a launch there must be no play record either, and there is no screen to look at.
        if (!launch) {
            EXPECT_TRUE(actions.empty());
            continue;
        }
        EXPECT_EQ(launch->GetMachineId(), "S_alpha");
        EXPECT_EQ(launch->GetCategory(), kestova::KSMachineCategorySlots);
        EXPECT_EQ(launch->GetPortraitRequested(), c.portrait);
        EXPECT_EQ(launch->GetSource(), "");
        EXPECT_EQ(actions, std::vector<std::string>{"machine_unlock|next_play|S_alpha|500|70"});
    }
    // The delegate is shared with later tests, so it must let go of this machine before the
    // reference is given back.
    delegate->setActiveMachine(nullptr);
    active->release();
    // The rotation settings live in a shared instance and would carry over into the next test.
    utils->setAutoRotateMode(false);
    utils->setIsCurrentAutoRotateLayoutPortrait(false);
}

TEST_F(MachineIconTest, AComingUnlockCannotBePressed) {
    MachineIcon* icon = Make("S_alpha", false);
    icon->ArrangeLayoutObjects();
    // The look alone decides this: the same arranging and the same point give a press for a new
    // unlock. Both halves of the touch must be refused, so that they are not swallowed.
    EXPECT_FALSE(icon->HandleTouchAtX(static_cast<int>(kPlayX), static_cast<int>(kPlayY)));
    EXPECT_FALSE(icon->HandleTouchEndAtX(static_cast<int>(kPlayX), static_cast<int>(kPlayY)));
    EXPECT_EQ(target->presses, 0);
}

TEST_F(MachineIconTest, UnloadingGivesBackThePictureAndStopsTheEntry) {
    WritePicture("S_alpha", "alpha.png", 160);
    MachineIcon* icon = Make("S_alpha", true);
    icon->setIconCentre({400, 170});
    icon->ZoomInFromCenterInTime(20);
    // Five of the zoom's 20 frames have run, so the unload comes in the middle of the entry.
    Steps(5);
    const float scale = icon->GetScaleFromCenter();
    icon->UnloadContents();
    EXPECT_EQ(icon->GetParts(), nullptr);
    EXPECT_EQ(icon->GetPicture(), nullptr);
    EXPECT_EQ(icon->GetPlayButton(), nullptr);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("alpha"), 0);
    // The whole entry takes 71 frames at most, so 80 would be enough for a leftover action to
    // change the scale.
    Steps(80);
    EXPECT_FLOAT_EQ(icon->GetScaleFromCenter(), scale);
    icon->Draw();  // nothing left to draw
    // With its parts and button gone, the card must still be able to draw and to turn down a
    // touch.
    EXPECT_FALSE(icon->HandleTouchAtX(static_cast<int>(kPlayX), static_cast<int>(kPlayY)));
}

}  // namespace
