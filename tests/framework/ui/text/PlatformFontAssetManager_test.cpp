// Font configuration: loading the labels table and font records, lookups by
// label name, font file resolution for shipped and downloaded fonts, and
// labels of both families built and restyled from their records.
#include "framework/ui/text/PlatformFontAssetManager.h"

#include "engine/LogCapture.h"
#include "framework/ui/text/CustomFontVO.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using zobrin::CustomFontVO;
using zobrin::KSBMFontLabel;
using zobrin::layoutData;
using zobrin::PlatformFontAssetManager;
using zobrin::ZBRBMFontLabel;

const char kConfig[] = "configs/TestFontConfig.json";
const char kBanner[] = "* ERROR :  No matching font name found in font config!!!! *";
const char kNoLabels[] = "Please check font config file.... Cannot find label definition!";
const char kNoFonts[] = "Please check font config file.... Cannot find fonts array definition!";

std::string ReadFixture(const std::string& name) {
    std::ifstream in(zbrtest::UITestScene::UIFixturesPath() + "/" + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class PlatformFontAssetManagerTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        manager.LoadFontConfigFile(kConfig, "");
    }
    static layoutData Entry(const std::string& name) {
        layoutData entry;
        entry.type = "label";
        entry.name = name;
        entry.x = 100;
        entry.y = 50;
        entry.w = 300;
        entry.h = 40;
        return entry;
    }
    // A configuration written to the documents folder; returns its full path.
    static std::string WriteConfig(const std::string& name, const std::string& text) {
        zbrtest::TempAppFolders::WriteDocument(name, text);
        return zbrtest::TempAppFolders::DocumentsPath() + "/" + name;
    }
    template <class T>
    T* Create(const std::string& labelName, const std::string& text = "Hello") {
        T* label = manager.CreateCustomLabel<T>(text, nullptr, Entry(labelName));
        if (label) label->autorelease();
        return label;
    }
    PlatformFontAssetManager manager;
};

TEST_F(PlatformFontAssetManagerTest, LoadsRecordsWithTheirFields) {
    EXPECT_TRUE(manager.ValidateLoadedData());
    EXPECT_EQ(manager.getFontConfigFile(), kConfig);
    CustomFontVO* title = manager.GetCustomFontVOFromConfig("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getId(), "title");
    EXPECT_EQ(title->getFontName(), "fonts/TestFont");
    EXPECT_TRUE(title->getIsLocal());
    EXPECT_FLOAT_EQ(title->getFontSize(), 1.5f);
    EXPECT_EQ(title->getFontAlign(), 0);
    EXPECT_EQ(title->getRotation(), 10);
    EXPECT_EQ(title->getFontColor()->count(), 4u);
    // Missing keys read as zero, false and an empty colour kept in the record.
    CustomFontVO* noSize = manager.GetCustomFontVOFromConfig("NoSize");
    ASSERT_NE(noSize, nullptr);
    EXPECT_EQ(noSize->getFontSize(), 0);
    ASSERT_NE(noSize->getFontColor(), nullptr);
    EXPECT_EQ(noSize->getFontColor()->count(), 0u);
    EXPECT_EQ(noSize->getParameters()->objectForKey("fontColor"), noSize->getFontColor());
    // The later of two records with one id wins; ids compare as text.
    EXPECT_EQ(manager.GetCustomFontVOFromConfig("Body")->getFontSize(), 2);
    ASSERT_NE(manager.GetCustomFontVOFromConfig("Numbered"), nullptr);
    EXPECT_EQ(manager.GetCustomFontVOFromConfig("Numbered")->getId(), "5");
}

TEST_F(PlatformFontAssetManagerTest, LookupsThatFindNothing) {
    struct Case {
        const char* labelName;
        bool banner;
    } cases[] = {
        {"NotInTheFile", true},
        {"EmptyId", true},
        {"Nested", true},
        {"", true},
        // An id without a record is quiet.
        {"Dangling", false},
    };
    for (const Case& c : cases) {
        engine::hosttest::LogCapture log;
        EXPECT_EQ(manager.GetCustomFontVOFromConfig(c.labelName), nullptr) << c.labelName;
        EXPECT_EQ(log.contains(kBanner), c.banner) << c.labelName;
        EXPECT_EQ(manager.GetFontNameForLabelName(c.labelName), "") << c.labelName;
        EXPECT_EQ(Create<KSBMFontLabel>(c.labelName), nullptr) << c.labelName;
        ZBRBMFontLabel* existing = new ZBRBMFontLabel(zbrtest::kTestFont, "Kept", 0, 1);
        existing->autorelease();
        manager.ConfigureLabelWithCustomization(existing, "Changed", c.labelName);
        EXPECT_EQ(existing->GetText(), "Kept") << c.labelName;
    }
    manager.ConfigureLabelWithCustomization<KSBMFontLabel>(nullptr, "x", "Title");
}

TEST_F(PlatformFontAssetManagerTest, BuildsStyledLabelsOfBothFamilies) {
    KSBMFontLabel* ks = Create<KSBMFontLabel>("Title");
    ASSERT_NE(ks, nullptr);
    EXPECT_EQ(ks->getName(), "Title");
    EXPECT_EQ(ks->GetText(), "Hello");
    EXPECT_EQ(ks->getLabel()->getFntFile(), "fonts/TestFont-hd.fnt");
    EXPECT_FLOAT_EQ(ks->GetScale(), 1.5f);
    EXPECT_FLOAT_EQ(ks->getLabel()->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(ks->GetRotation(), 10);
    EXPECT_FLOAT_EQ(ks->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(ks->GetCenterY(), 50);
    EXPECT_EQ(ks->getLabel()->getColor().g, 127);
    EXPECT_EQ(ks->GetAlpha(), 255);
    EXPECT_TRUE(ks->IsVisible());

    ZBRBMFontLabel* zbr = Create<ZBRBMFontLabel>("Title");
    ASSERT_NE(zbr, nullptr);
    EXPECT_EQ(zbr->GetTextNode()->getFntFile(), "fonts/TestFont-hd.fnt");
    EXPECT_FLOAT_EQ(zbr->GetTextNode()->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(zbr->GetCenterX(), 100);
    EXPECT_EQ(zbr->GetTextNode()->getColor().r, 255);
    EXPECT_EQ(zbr->GetTextNode()->getWidth(), 300);
    gl::hosttest::BeginFrame();
    zbr->Draw();
    EXPECT_TRUE(TextBounds().drawn);
}

TEST_F(PlatformFontAssetManagerTest, FontAlignSignGivesTheAlignment) {
    struct Case {
        const char* labelName;
        int alignment;
        float anchorX;
    } cases[] = {{"Left", 0, 0}, {"Title", 1, 0.5f}, {"Right", 2, 1}, {"FarRight", 2, 1}};
    for (const Case& c : cases) {
        KSBMFontLabel* ks = Create<KSBMFontLabel>(c.labelName);
        ASSERT_NE(ks, nullptr) << c.labelName;
        EXPECT_EQ(ks->getLabel()->getAlignment(), c.alignment) << c.labelName;
        EXPECT_EQ(ks->getLabel()->getAnchorPoint().x, c.anchorX) << c.labelName;
        // The first family only aligns its lines; its anchor stays in the middle.
        ZBRBMFontLabel* zbr = Create<ZBRBMFontLabel>(c.labelName);
        EXPECT_EQ(zbr->GetTextNode()->getAlignment(), c.alignment) << c.labelName;
        EXPECT_EQ(zbr->GetTextNode()->getAnchorPoint().x, 0.5f) << c.labelName;
    }
}

TEST_F(PlatformFontAssetManagerTest, ColourAndSizeRulesDecideVisibility) {
    // No size: visible but scaled to nothing.
    KSBMFontLabel* noSize = Create<KSBMFontLabel>("NoSize");
    EXPECT_TRUE(noSize->IsVisible());
    EXPECT_EQ(noSize->GetScale(), 0);
    gl::hosttest::BeginFrame();
    noSize->Draw();
    zbrtest::DrawnBounds bounds = TextBounds();
    EXPECT_FLOAT_EQ(bounds.right - bounds.left, 0);
    // A colour without "a": opacity 0 and hidden.
    KSBMFontLabel* noAlpha = Create<KSBMFontLabel>("NoAlpha");
    EXPECT_EQ(noAlpha->GetAlpha(), 0);
    EXPECT_FALSE(noAlpha->IsVisible());
    // An empty colour leaves what the label had.
    KSBMFontLabel* emptyColour = Create<KSBMFontLabel>("EmptyColor");
    EXPECT_EQ(emptyColour->GetAlpha(), 255);
    EXPECT_EQ(emptyColour->getLabel()->getColor().b, 255);
    EXPECT_TRUE(emptyColour->IsVisible());
}

TEST_F(PlatformFontAssetManagerTest, DownloadedFontsComeFromTheCustomPath) {
    zbrtest::TempAppFolders::WriteDocument("Pack/TestFont-hd.fnt", ReadFixture("fonts/TestFont-hd.fnt"));
    zbrtest::TempAppFolders::WriteDocument("Pack/TestFont-hd.png", ReadFixture("fonts/TestFont-hd.png"));
    const std::string pack = zbrtest::TempAppFolders::DocumentsPath() + "/Pack";
    manager.LoadFontConfigFile(kConfig, pack);
    {
        engine::hosttest::LogCapture log;
        EXPECT_EQ(manager.GetFontNameForLabelName("Downloaded"), pack + "/TestFont");
        EXPECT_TRUE(log.contains("fontName :  " + pack + "/TestFont"));
    }
    KSBMFontLabel* label = Create<KSBMFontLabel>("Downloaded");
    ASSERT_NE(label->getLabel(), nullptr);
    EXPECT_EQ(label->getLabel()->getFntFile(), pack + "/TestFont-hd.fnt");
    // Shipped fonts ignore the custom path.
    EXPECT_EQ(manager.GetFontNameForLabelName("Title"), "fonts/TestFont");

    manager.LoadFontConfigFile(kConfig, "");
    engine::hosttest::LogCapture log;
    EXPECT_EQ(manager.GetFontNameForLabelName("Downloaded"), "TestFont");
    EXPECT_TRUE(log.contains("Stated as downloaded! Custom path not specified!"));
}

TEST_F(PlatformFontAssetManagerTest, FontNamesStayInsideTheirFolder) {
    std::string path = WriteConfig("EscapeFontConfig.json", R"({"labels": {"A": "a", "B": "b", "C": "c"},
        "fonts": [{"id": "a", "fontName": "../Secret", "isLocal": false},
                  {"id": "b", "fontName": "/etc/Secret", "isLocal": true},
                  {"id": "c", "fontName": "fonts/..x/TestFont", "isLocal": true}]})");
    manager.LoadFontConfigFile(path, "/somewhere");
    EXPECT_EQ(manager.GetFontNameForLabelName("A"), "");
    EXPECT_EQ(manager.GetFontNameForLabelName("B"), "");
    // Only whole ".." components are refused.
    EXPECT_EQ(manager.GetFontNameForLabelName("C"), "fonts/..x/TestFont");
}

TEST_F(PlatformFontAssetManagerTest, AnEmptyPathKeepsTheTablesButStoresTheStrings) {
    manager.LoadFontConfigFile("", "/downloads/pack");
    EXPECT_EQ(manager.getFontConfigFile(), "");
    EXPECT_EQ(manager.getCustomPath(), "/downloads/pack");
    EXPECT_NE(manager.GetCustomFontVOFromConfig("Title"), nullptr);
}

TEST_F(PlatformFontAssetManagerTest, BrokenFilesLeaveNoTables) {
    struct Case {
        const char* label;
        std::string path;
        bool valid;
        bool labelsMessage;
    } cases[] = {
        {"missing", "configs/Missing.json", false, true},
        {"not JSON", WriteConfig("Broken.json", "{\"labels\": "), false, true},
        {"array root", WriteConfig("Array.json", "[1, 2]"), false, true},
        {"labels not an object", WriteConfig("Labels.json", R"({"labels": ["Title"], "fonts": []})"), false,
         true},
        {"fonts not an array", WriteConfig("Fonts.json", R"({"labels": {"Title": "title"}, "fonts": {}})"),
         true, false},
    };
    for (const Case& c : cases) {
        PlatformFontAssetManager other;
        engine::hosttest::LogCapture log;
        other.LoadFontConfigFile(c.path, "");
        EXPECT_EQ(log.contains(kNoLabels), c.labelsMessage) << c.label;
        EXPECT_FALSE(log.contains(kNoFonts)) << c.label;
        EXPECT_EQ(other.ValidateLoadedData(), c.valid) << c.label;
        log.clear();
        EXPECT_EQ(other.GetCustomFontVOFromConfig("Title"), nullptr) << c.label;
        // Without tables every lookup shows the banner; a mapped id without
        // its record does not.
        EXPECT_EQ(log.contains(kBanner), !c.valid) << c.label;
    }
    // A broken reload drops what a good file had loaded.
    manager.LoadFontConfigFile("configs/Missing.json", "");
    EXPECT_EQ(manager.GetCustomFontVOFromConfig("Title"), nullptr);
}

TEST_F(PlatformFontAssetManagerTest, ManagersOfOneFrameShareAFileAndSeeItReplaced) {
    // Within one frame (no frame is drawn here), as the icons of a list load their configuration.
    const std::string path = WriteConfig(
        "Shared.json",
        R"({"labels": {"Title": "a"}, "fonts": [{"id": "a", "fontName": "A.fnt", "isLocal": true}]})");
    PlatformFontAssetManager first;
    PlatformFontAssetManager second;
    first.LoadFontConfigFile(path, "");
    second.LoadFontConfigFile(path, "");
    EXPECT_EQ(first.GetFontNameForLabelName("Title"), "A.fnt");
    EXPECT_EQ(second.GetFontNameForLabelName("Title"), "A.fnt");
    // A file written over in the same frame is read again.
    WriteConfig(
        "Shared.json",
        R"({"labels": {"Title": "b"}, "fonts": [{"id": "b", "fontName": "Bold.fnt", "isLocal": true}]})");
    PlatformFontAssetManager third;
    third.LoadFontConfigFile(path, "");
    EXPECT_EQ(third.GetFontNameForLabelName("Title"), "Bold.fnt");
    EXPECT_EQ(first.GetFontNameForLabelName("Title"), "A.fnt");
}

TEST_F(PlatformFontAssetManagerTest, ValidationNamesWhatIsMissing) {
    PlatformFontAssetManager empty;
    engine::hosttest::LogCapture log;
    EXPECT_FALSE(empty.ValidateLoadedData());
    EXPECT_TRUE(log.contains(kNoLabels));
    EXPECT_TRUE(log.contains(kNoFonts));
    EXPECT_EQ(empty.getFontConfigFile(), "");
    EXPECT_EQ(empty.getCustomPath(), "");
}

TEST_F(PlatformFontAssetManagerTest, ReconfiguringReplacesTheNode) {
    KSBMFontLabel* label = Create<KSBMFontLabel>("Title");
    engine::BitmapFontText* before = label->getLabel();
    before->retain();
    unsigned held = before->retainCount();
    manager.ConfigureLabelWithCustomization(label, "Again", "Body");
    EXPECT_NE(label->getLabel(), before);
    EXPECT_EQ(label->GetText(), "Again");
    EXPECT_FLOAT_EQ(label->GetScale(), 2);
    // The label let go of the old node.
    EXPECT_EQ(before->retainCount(), held - 1);
    before->release();
}

}  // namespace
