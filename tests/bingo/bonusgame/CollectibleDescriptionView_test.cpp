// A collectible's description and the result animation widget: the picture
// path in the set's pack (the old set's when none is given), a picture only
// when its file is there, the title and description labels, taps passed on,
// and an animation widget unloaded before any animation.
#include "bingo/bonusgame/CollectibleDescriptionView.h"

#include "bingo/bonusgame/AnimationWidget.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGameNetServices.h"
#include "net/NetGameServices.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "quests/CollectibleVO.h"
#include "support/HubTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lvb::CollectibleDescriptionModel;
using lvb::CollectibleDescriptionView;

// Keeps the tapped names in the order they arrive, so a test can tell a tap that was passed on
// from one that was dropped: two taps with one entry in the list means that one of them went
// nowhere.
class TapLog : public lvb::CollectibleDescriptionDelegate {
public:
    void OnImageTapped(std::string name) override { taps.push_back(name); }
    std::vector<std::string> taps;
};

// Each test gets an asset manager started from machine data with a single old set, LVB_C_OLD,
// unpacked to Assets/Old. Build then makes a view over the lamp in the way a layout would, entry
// by entry, and Labels reads back the texts it shows.
class CollectibleDescriptionViewTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The title font, and the old set's pack at a folder of its own.
        const std::string font = Fixture("ui/fonts/TestFont-hd.fnt");
        // The plain and the -hd name both lead to the same font data, so the title label finds its
        // font whichever of the two it asks for.
        folders.SetPackagedAssets({{"IBMPlexSansSemiBold_70.fnt", font},
                                   {"IBMPlexSansSemiBold_70-hd.fnt", font},
                                   {"TestFont-hd.png", Fixture("ui/fonts/TestFont-hd.png")}});
        // This entry comes before the asset manager is purged and initialised below, so that the
        // manager starts from it. Its fileDestination, Assets/Old, is the folder the first test
        // expects for an empty set id.
        kestova::KSGameDataManager::GetInstance()->setMachineData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                R"({"casinoAssets":[{"id":"LVB_C_OLD","assetURL":"packs/old.zip","checksum":"x",)"
                R"("assetStatus":4,"fileDestination":"Assets/Old"}]})")));
        zobrin::NetGameServices::Install(kestova::KSGameNetServices::GetInstance());
        zobrin::KSAssetDownloadManager::Purge();
        zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
        lamp = new lvb::CollectibleVO();  // autoreleased: kept for the whole test
        // This reference belongs to the test and is given back in TearDown. Without it a drain of
        // the pool during a test would free the lamp while the model still points at it.
        lamp->retain();
        lamp->id = "ha_lamp";
        lamp->name = "Lamp";
        lamp->description = "An old lamp";
        lamp->feedImageUrl = "lamp.png";
    }
    void TearDown() override {
        lamp->release();
        // The manager goes before the machine data it was started from, and the pool is drained
        // last, when the lamp's own reference is already back, so nothing autoreleased outlives
        // the test.
        zobrin::KSAssetDownloadManager::Purge();
        kestova::KSGameDataManager::GetInstance()->setMachineData(nullptr);
        engine::AutoreleasePool::shared().drain();
        HubTest::TearDown();
    }
    // The view built from three entries: the picture holder and the two labels.
    CollectibleDescriptionView* Build(const std::string& setAssetId) {
        // The caller owns the view and must end its test with Destroy; TearDown knows nothing of
        // it.
        auto* view = new CollectibleDescriptionView("CollectibleDescription:ha_lamp");
        auto* model = new CollectibleDescriptionModel(lamp, setAssetId);
        view->initWithModel(model);
        for (const char* name : {"Picture", "Title", "Description"}) {
            zobrin::layoutData entry;
            entry.type = std::string(name) == "Picture" ? "Holder" : "Label";
            entry.name = name;
            entry.w = 80;
            entry.h = 40;
            // Null is the right answer for all three entries, even when something was made: the
            // view adds its children itself, which is why the tests count children and don't look
            // at this result.
            EXPECT_EQ(view->CreateCustomObject(engine::String::create(""), entry, false), nullptr);
        }
        return view;
    }
    static std::string Fixture(const std::string& name) {
        // Read as binary so that the picture's bytes come through unchanged. A file that can't be
        // opened gives an empty string and no error here, so a wrong name shows up only later, in
        // the test that needs the data.
        std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/" + name, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        return data.str();
    }
    static std::vector<std::string> Labels(CollectibleDescriptionView* view) {
        std::vector<std::string> texts;
        // The texts come in child order, so the title has to be added before the description to
        // match the expected list. Children of other types, such as the picture, are passed over
        // by the cast.
        for (zobrin::ZBRDrawable* child : view->getChildren())
            if (auto* label = dynamic_cast<zobrin::ZBRBMFontLabel*>(child)) texts.push_back(label->GetText());
        return texts;
    }

    lvb::CollectibleVO* lamp = nullptr;
};

TEST_F(CollectibleDescriptionViewTest, WithoutASetThePictureIsLookedForInTheOldSetsFolder) {
    CollectibleDescriptionModel defaulted(lamp, "");
    CollectibleDescriptionModel named(lamp, "HA_PICTURES");
    EXPECT_EQ(defaulted.GetPath(),
              zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/Old") + "/lamp.png");
    EXPECT_EQ(defaulted.GetVO(), lamp);
    // The tail compared is nine characters long, the length of "/lamp.png". The folder chosen for
    // a named set is left open here.
    EXPECT_EQ(named.GetPath().substr(named.GetPath().size() - 9), "/lamp.png");
}

TEST_F(CollectibleDescriptionViewTest, AMissingPictureLeavesTheHolderEmptyWhileTheTextsShow) {
    CollectibleDescriptionView* view = Build("");
    EXPECT_EQ(view->getNumberOfChildren(), 2) << "the two labels only";
    EXPECT_EQ(Labels(view), (std::vector<std::string>{"Lamp", "An old lamp"}));
    view->Destroy();
}

TEST_F(CollectibleDescriptionViewTest, APictureOnDiskIsShownAndItsTapsGoToTheDelegate) {
    // The file has to exist before Build, because the picture is looked for while the view is put
    // together. Its content is a plain word and no image, so the third child depends on the file
    // being there and not on its being decodable.
    zbrtest::TempAppFolders::WriteDocument("Assets/Old/lamp.png", "picture");
    CollectibleDescriptionView* view = Build("");
    EXPECT_EQ(view->getNumberOfChildren(), 3);
    TapLog log;
    view->OnImageTapped("ha_lamp");  // no delegate yet: nothing
    view->SetDelegate(&log);
    view->OnImageTapped("ha_lamp");
    // Two taps were sent and one is expected: the first came before SetDelegate and must be
    // dropped, not kept for later.
    EXPECT_EQ(log.taps, std::vector<std::string>{"ha_lamp"});
    view->Destroy();
}

TEST_F(CollectibleDescriptionViewTest, AnAnimationWidgetUnloadedBeforeAnyAnimationDoesNothing) {
    auto* widget = new lvb::AnimationWidget("BonusGameAnim");
    EXPECT_EQ(widget->GetSequence(), nullptr);
    // With no animation loaded the sequence is null, and the unload has to cope with that.
    widget->OnViewUnload();
    EXPECT_EQ(widget->GetSequence(), nullptr);
    widget->LoadAnimation("NoSuchAnimation.json");
    // A sequence exists even for a file name that nothing here supplies, so a non-null sequence
    // tells that a load was asked for, not that the file was found. The unload below then has
    // something real to let go of.
    EXPECT_NE(widget->GetSequence(), nullptr);
    widget->OnViewUnload();
    EXPECT_EQ(widget->GetSequence(), nullptr);
    widget->Destroy();
}

}  // namespace
