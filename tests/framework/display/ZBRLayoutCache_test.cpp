// The layout file cache: one read and parse per file and frame, and the cases
// that must read the file again at once (a documents file taking over, a file
// or package rewritten, a file that was missing or broken, a new frame, a clear).
#include "framework/display/ZBRLayoutCache.h"

#include "engine/AppPackageBuilder.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/String.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using zobrin::ZBRLayoutCache;
using Outcome = ZBRLayoutCache::Outcome;

const char kFile[] = "Row_layout_widget.json";

class LayoutCache : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        ZBRLayoutCache::Clear();
    }
    void TearDown() override {
        ZBRLayoutCache::Clear();
        engine::AutoreleasePool::shared().drain();
    }
    static std::string Layout(const std::string& screen) {
        return "{\"screenName\":\"" + screen + "\",\"objects\":[]}";
    }
    // The loaded layout's screen name, or the outcome's name.
    static std::string Screen(engine::Dictionary* layout) {
        auto* name = layout ? dynamic_cast<engine::String*>(layout->objectForKey("screenName")) : nullptr;
        return name ? name->getString() : "(none)";
    }
    engine::Dictionary* Load(Outcome expected = Outcome::kLoaded) {
        engine::Dictionary* layout = nullptr;
        EXPECT_EQ(ZBRLayoutCache::Load(kFile, &layout), expected);
        return layout;
    }
};

TEST_F(LayoutCache, AFileIsReadOnceAFrameAndAgainInTheNext) {
    folders.SetPackagedAssets({{kFile, Layout("packaged")}});
    engine::Dictionary* first = Load();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Screen(first), "packaged");
    EXPECT_EQ(Load(), first);  // the same parse, shared
    EXPECT_EQ(Load(), first);

    // Held, so that a new parse cannot take the old one's place in memory.
    first->retain();
    engine::Director::getInstance().drawFrame();
    engine::Dictionary* next = Load();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(Screen(next), "packaged");
    EXPECT_EQ(Load(), next);

    next->retain();
    ZBRLayoutCache::Clear();
    engine::Dictionary* cleared = Load();
    EXPECT_NE(cleared, next);
    EXPECT_EQ(Screen(cleared), "packaged");
    first->release();
    next->release();
}

TEST_F(LayoutCache, ChangedFilesAreReadAgainWithinTheFrame) {
    folders.SetPackagedAssets({{kFile, Layout("packaged")}});
    EXPECT_EQ(Screen(Load()), "packaged");

    // A downloaded file in the documents folder takes over from the packaged one.
    zbrtest::TempAppFolders::WriteDocument(kFile, Layout("downloaded"));
    EXPECT_EQ(Screen(Load()), "downloaded");
    // Rewritten in place.
    zbrtest::TempAppFolders::WriteDocument(kFile, Layout("downloaded again"));
    EXPECT_EQ(Screen(Load()), "downloaded again");
    // Gone again: the packaged one.
    std::remove((zbrtest::TempAppFolders::DocumentsPath() + "/" + kFile).c_str());
    EXPECT_EQ(Screen(Load()), "packaged");
    // Another package.
    folders.SetPackagedAssets({{kFile, Layout("repackaged")}});
    EXPECT_EQ(Screen(Load()), "repackaged");
}

TEST_F(LayoutCache, MissingAndBrokenFilesAreTriedAgainEveryTime) {
    EXPECT_EQ(Load(Outcome::kUnreadable), nullptr);
    zbrtest::TempAppFolders::WriteDocument(kFile, "");
    EXPECT_EQ(Load(Outcome::kUnreadable), nullptr);
    for (const char* text : {"{\"objects\":", "[1,2]", "7"}) {
        zbrtest::TempAppFolders::WriteDocument(kFile, text);
        EXPECT_EQ(Load(Outcome::kNotALayout), nullptr) << text;
    }
    zbrtest::TempAppFolders::WriteDocument(kFile, Layout("mended"));
    EXPECT_EQ(Screen(Load()), "mended");
    std::remove((zbrtest::TempAppFolders::DocumentsPath() + "/" + kFile).c_str());
    EXPECT_EQ(Load(Outcome::kUnreadable), nullptr);
}

TEST_F(LayoutCache, ALoadedLayoutOutlivesItsEntry) {
    folders.SetPackagedAssets({{kFile, Layout("packaged")}});
    engine::Dictionary* held = Load();
    ASSERT_NE(held, nullptr);
    held->retain();
    ZBRLayoutCache::Clear();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Screen(held), "packaged");
    held->release();
}

TEST_F(LayoutCache, APackageReplacedWithoutAClearIsSeenInTheNextFrame) {
    folders.SetPackagedAssets({{kFile, Layout("packaged")}});
    EXPECT_EQ(Screen(Load()), "packaged");
    // Written over without the test kit's clear; the package is examined once a frame.
    auto write = [](const std::string& screen) {
        engine::hosttest::ZipEntrySpec entry;
        entry.name = std::string("assets/") + kFile;
        entry.data = Layout(screen);
        ASSERT_TRUE(engine::hosttest::writeZip(zbrtest::TempAppFolders::PackagePath(), {entry}));
    };
    write("replaced, a longer name");
    engine::Director::getInstance().drawFrame();
    EXPECT_EQ(Screen(Load()), "replaced, a longer name");
    write("after a clear, longer again");
    ZBRLayoutCache::Clear();
    EXPECT_EQ(Screen(Load()), "after a clear, longer again");
    // A documents copy still takes over within the frame.
    zbrtest::TempAppFolders::WriteDocument(kFile, Layout("downloaded"));
    EXPECT_EQ(Screen(Load()), "downloaded");
}

}  // namespace
