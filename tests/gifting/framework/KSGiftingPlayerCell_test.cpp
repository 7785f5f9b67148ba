// The framework gifting player cell: the column's parts and the left cell's
// backdrop, the name placeholder, the tick toggled by touches on it alone
// while enabled and reported to the base screen, the greying, and the
// picture file named by the friend's id only when the id is a plain name.
#include "gifting/framework/KSGiftingPlayerCell.h"

#include "audio/AudioRecorder.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPopupBase.h"
#include "gl/GLRecorder.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/FrameworkGiftingKit.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingPlayerCell;

// A base screen that notes each cell report with the tick it found.
class ReportingScreen : public zobrin::KSGiftingPopupBase {
public:
    ReportingScreen() : KSGiftingPopupBase(false, false) {}
    // Notes the tick as it stands at the moment of the call, so an entry of {2, true} shows that
    // the cell flips its tick before it tells the screen. An object that is not a player cell is
    // noted as {-1, false}, which no expected list contains.
    void OnScrollObjectTouch(engine::Object* cell, bool flag) override {
        auto* player = dynamic_cast<KSGiftingPlayerCell*>(cell);
        reports.emplace_back(player ? player->getPosition() : -1, player && player->GetIsSelected());
        EXPECT_FALSE(flag);
    }
    std::vector<std::pair<int, bool>> reports;
};

class KSGiftingPlayerCellTest : public zbrtest::HubTest {
protected:
    // The Facebook login is switched off before the layouts are loaded and the screen is built.
    // The audio record is cleared last, so that Taps() counts only the effects played by the test
    // body.
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        world.Install();
        world.facebook.state().loggedIn = false;
        FrameworkGiftingWorld::InitWithFixtureLayouts();
        screen = new ReportingScreen();
        engine::hosttest::resetAudio();
    }
    // Undoes SetUp from the inside out. The cells go first because each was handed the screen
    // through setBaseScreen, and the screen is released before the gifting world is finished.
    void TearDown() override {
        for (KSGiftingPlayerCell* cell : cells) cell->Destroy();
        screen->release();
        FrameworkGiftingWorld::Finish();
        HubTest::TearDown();
    }
    // The fixture destroys what it makes here in TearDown, so a test must not destroy a cell
    // itself. The centre is away from the origin, so a hit test that forgot to add the cell's own
    // place would miss.
    KSGiftingPlayerCell* Make(int position) {
        auto* cell = new KSGiftingPlayerCell(position);
        cell->SetCenter(100, 200);
        cell->setBaseScreen(screen);
        cells.push_back(cell);
        return cell;
    }
    // A touch-down at the part's place on the screen.
    static bool TouchOn(KSGiftingPlayerCell* cell, zobrin::ZBRDrawable* part) {
        // A part's centre is relative to its cell, and the scroller's offset counts on the y axis
        // only. With the cell at (100, 200) and a translation of 40, a part at (px, py) is touched
        // at (100 + px, 240 + py), cut to whole numbers.
        return cell->HandleTouchAtX(
            static_cast<int>(cell->GetCenterX() + part->GetCenterX()),
            static_cast<int>(cell->GetCenterY() + part->GetCenterY() + cell->getTranslationY()));
    }
    static int Taps() {
        int taps = 0;
        for (const engine::hosttest::AudioCall& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect" && call.path == KSGiftingPlayerCell::kTickSound) ++taps;
        return taps;
    }
    FrameworkGiftingWorld world;
    ReportingScreen* screen = nullptr;
    std::vector<KSGiftingPlayerCell*> cells;
};

// Even positions belong to column 1 and odd ones to column 2: 4 and 0 are expected on the left, 5
// on the right. The column number is also the suffix of each part's name, so position 5 must hold
// "SendTick2".
TEST_F(KSGiftingPlayerCellTest, EachColumnTakesItsOwnPartsAndOnlyTheLeftDrawsTheBackdrop) {
    struct Case {
        int position;
        int column;
        bool backdrop;
    };
    for (const Case& c : {Case{4, 1, true}, Case{5, 2, false}, Case{0, 1, true}}) {
        KSGiftingPlayerCell* cell = Make(c.position);
        EXPECT_EQ(cell->getColumn(), c.column);
        EXPECT_EQ(cell->getRowBase() != nullptr, c.backdrop) << c.position;
        // These four stop the test on a null, because the lines below read names through the same
        // pointers.
        ASSERT_NE(cell->getTick(), nullptr);
        ASSERT_NE(cell->getProfileFrame(), nullptr);
        ASSERT_NE(cell->getProfilePicture(), nullptr);
        ASSERT_NE(cell->getNameLabel(), nullptr);
        const std::string column = std::to_string(c.column);
        EXPECT_EQ(cell->getTick()->getName(), "SendTick" + column);
        EXPECT_EQ(cell->getProfileFrame()->getName(), "SendProfileFrame" + column);
        EXPECT_EQ(cell->getNameLabel()->getName(), "SendNameLbl" + column);
        // Four parts are common to both columns: tick, frame, picture and name. The backdrop makes
        // the fifth on the left.
        EXPECT_EQ(cell->getNumberOfChildren(), c.backdrop ? 5 : 4)
            << "the other column's objects are not made";
        EXPECT_FALSE(cell->IsVisible()) << "the cell's own image";
        EXPECT_FALSE(cell->GetIsSelected()) << "unticked at first";
    }
}

TEST_F(KSGiftingPlayerCellTest, ThePartsAreDrawnInsideTheCellsOwnPlaceAndOnlyTheLeftDrawsTheBackdrop) {
    // The first vertex of every draw, in window pixels.
    auto draw = [](KSGiftingPlayerCell* cell) {
        // The frame is begun anew for each cell so that the list holds that cell's calls alone;
        // the comparison of the two counts below depends on it.
        gl::hosttest::BeginFrame();
        cell->Draw();
        std::vector<std::pair<float, float>> corners;
        for (const auto& call : gl::hosttest::DrawCalls()) {
            const auto& corner = gl::hosttest::Corner(call, 0);
            corners.emplace_back(corner.x, corner.y);
        }
        return corners;
    };
    KSGiftingPlayerCell* left = Make(4);
    KSGiftingPlayerCell* right = Make(5);
    const auto leftDraws = draw(left);
    const auto rightDraws = draw(right);
    // Without this, a right cell that drew nothing beside a left cell that drew just its backdrop
    // would give 0 and 1 and still pass the next check.
    ASSERT_FALSE(rightDraws.empty());
    EXPECT_EQ(leftDraws.size(), rightDraws.size() + 1) << "the backdrop";

    // The cell moves from (100, 200) to (130, 180), right and up. The corners are in window
    // pixels, so only the signs of the first shift are checked; that shift then becomes the
    // measure for the other draws, which must move with it as one piece.
    left->SetCenter(130, 180);
    const auto moved = draw(left);
    // The loop below indexes both lists with one counter, so unequal sizes have to end the test
    // here.
    ASSERT_EQ(moved.size(), leftDraws.size());
    const float dx = moved[0].first - leftDraws[0].first;
    const float dy = moved[0].second - leftDraws[0].second;
    EXPECT_GT(dx, 0);
    EXPECT_LT(dy, 0);
    for (size_t i = 0; i < moved.size(); ++i) {
        EXPECT_NEAR(moved[i].first - leftDraws[i].first, dx, 0.01f) << i;
        EXPECT_NEAR(moved[i].second - leftDraws[i].second, dy, 0.01f) << i;
    }
}

TEST_F(KSGiftingPlayerCellTest, TheNameIsAPlaceholderUntilSetAndThenShownAsGiven) {
    KSGiftingPlayerCell* cell = Make(7);
    EXPECT_EQ(cell->getNameLabel()->GetText(), "Player7");
    // Used as a printf format, this name would read arguments that were not passed and shrink %%
    // to a single %. It has to come back character for character.
    cell->SetUserName("Ana %s %d%%");
    EXPECT_EQ(cell->getNameLabel()->GetText(), "Ana %s %d%%") << "a name is never a format";
    EXPECT_FLOAT_EQ(cell->getNameLabel()->GetScaleFromCenter(), world.Manager()->getGiftLabelFontScale());
}

TEST_F(KSGiftingPlayerCellTest, ATouchOnTheTickTogglesItPlaysTheTapAndTellsTheScreen) {
    KSGiftingPlayerCell* cell = Make(2);
    // TouchOn adds this offset to the point it touches, so the toggles below pass only if the
    // cell's hit test adds it as well.
    cell->SetTranslationY(40);
    EXPECT_TRUE(TouchOn(cell, cell->getTick()));
    EXPECT_TRUE(cell->GetIsSelected());
    EXPECT_TRUE(TouchOn(cell, cell->getTick()));
    EXPECT_FALSE(cell->GetIsSelected());
    EXPECT_EQ(screen->reports, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));
    EXPECT_EQ(Taps(), 2);
    // Only the touch-down is taken; the cell leaves moves and releases to others by returning
    // false.
    EXPECT_FALSE(cell->HandleTouchMoveAtX(0, 0));
    EXPECT_FALSE(cell->HandleTouchEndAtX(0, 0));
}

TEST_F(KSGiftingPlayerCellTest, TouchesOffTheTickOrOnADisabledCellChangeNothing) {
    KSGiftingPlayerCell* cell = Make(1);
    EXPECT_FALSE(TouchOn(cell, cell->getProfileFrame()));
    EXPECT_FALSE(TouchOn(cell, cell->getNameLabel()));
    cell->SetTranslationY(300);
    // Leaves the translation out on purpose: the point is where the tick would be without
    // scrolling, while the tick itself is now 300 further along y.
    EXPECT_FALSE(cell->HandleTouchAtX(static_cast<int>(cell->GetCenterX() + cell->getTick()->GetCenterX()),
                                      static_cast<int>(cell->GetCenterY() + cell->getTick()->GetCenterY())))
        << "the scroller's offset moves the tick";
    // Back to no offset, so that the refusal below can come only from the cell being disabled.
    cell->SetTranslationY(0);
    cell->DisablePlayerCell();
    EXPECT_FALSE(TouchOn(cell, cell->getTick()));
    EXPECT_FALSE(cell->GetIsSelected());
    EXPECT_TRUE(screen->reports.empty());
    EXPECT_EQ(Taps(), 0);

    // Greyed, all but the backdrop; then white again and touchable.
    EXPECT_FLOAT_EQ(cell->getTick()->GetColor().r, 0.5f);
    // One colour channel is sampled per part: red on the tick, green on the frame, blue on the
    // picture.
    EXPECT_FLOAT_EQ(cell->getProfileFrame()->GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(cell->getProfilePicture()->GetColor().b, 0.5f);
    cell->EnablePlayerCell();
    EXPECT_FLOAT_EQ(cell->getTick()->GetColor().r, 1);
    EXPECT_TRUE(TouchOn(cell, cell->getTick()));
    // The one report comes from the touch just made, since the refused touches above left the list
    // empty.
    EXPECT_EQ(screen->reports.size(), 1u);
}

TEST_F(KSGiftingPlayerCellTest, OnlyAPlainIdNamesAPictureFile) {
    const std::string folder = world.Manager()->GetGiftingProfilePicDir();
    KSGiftingPlayerCell* cell = Make(0);
    // With no address passed, the cell builds one from the id. Only its tail is compared, which
    // leaves the host open.
    cell->SetUserFbId("100042");
    EXPECT_EQ(cell->getUserID(), "100042");
    EXPECT_EQ(cell->getProfilePicture()->GetLocalPath(), folder + "100042-hd.jpeg");
    EXPECT_NE(cell->getProfilePicture()->GetURL().find("/100042/picture?type=square&width=50&height=50"),
              std::string::npos);

    // An id with a slash or dots would lead the file name out of the picture folder or into
    // another one. A usable address is passed each time, so the id alone is the reason that no
    // path, no address and no download result.
    for (const char* id : {"../../Library/x", "a/b", "..", ""}) {
        KSGiftingPlayerCell* other = Make(1);
        other->SetUserFbId(id, "https://pictures.example/p.jpg");
        EXPECT_EQ(other->getUserID(), id) << "still the friend's id for the selection";
        EXPECT_EQ(other->getProfilePicture()->GetLocalPath(), "") << id;
        EXPECT_EQ(other->getProfilePicture()->GetURL(), "") << id;
        EXPECT_FALSE(other->getProfilePicture()->IsDownloading()) << id;
    }

    KSGiftingPlayerCell* outsider = Make(2);
    // A given address is used as it stands, but the file is still named by the id: the address
    // ends in .jpg and the local file in -hd.jpeg.
    outsider->SetUserFbId("777", "https://pictures.example/777.jpg");
    EXPECT_EQ(outsider->getProfilePicture()->GetURL(), "https://pictures.example/777.jpg");
    EXPECT_EQ(outsider->getProfilePicture()->GetLocalPath(), folder + "777-hd.jpeg");
}

}  // namespace
