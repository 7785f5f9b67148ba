// The texture cache: keys, shared entries, use counts and clean-ups, keeping some
// textures, JPEG fallbacks, images that cannot load, complete paths, half-size copies
// on standard displays, and the shader reset.
#include "framework/display/ZBRTextureCache.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/AutoreleasePool.h"
#include "engine/GLProgram.h"
#include "engine/Image.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "gl/GLRecorder.h"
#include "support/AnalyticsTestKit.h"
#include "support/TempAppFolders.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kestova::KSInhouseErrorTracker;
using zobrin::EngineUtils;
using zobrin::ZBRTexture2D;
using zobrin::ZBRTextureCache;

namespace {

// Two process-wide caches are at work. ZBRTextureCache files wrappers by key with a use count, and
// the engine's own cache holds the textures behind them by file name. The fixture starts on a
// standard display with no queued error reports and empties both caches afterwards.
class TextureCache : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        savedHD = EngineUtils::GetInstance()->getIsHDDisplay();
        EngineUtils::GetInstance()->setIsHDDisplay(false);
        zbrtest::ClearErrorReports();
    }
    void TearDown() override {
        // Both caches have to be emptied: the tests reuse names such as sheet.png and a.png, and a
        // texture left in either one would be served instead of the next test's image.
        ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
        engine::TextureCache::getInstance()->removeAllTextures();
        EngineUtils::GetInstance()->setIsHDDisplay(savedHD);
        // Automatic support is switched off rather than restored, so the tests here begin without
        // it.
        EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(false);
        zbrtest::ClearErrorReports();
        engine::AutoreleasePool::shared().drain();
    }
    // The answer tells three states apart: -1 means no entry, 0 an entry that nobody uses and the
    // next clean-up will free, and a positive number the loads not yet matched by an unload.
    int count(const std::string& name) { return ZBRTextureCache::GetInstance()->getUseCount(name); }
    bool savedHD = false;
};

}  // namespace

TEST(ZBRTextureCacheKeys, FoldersExtensionsAndHdMarksTakeNoPartInTheKey) {
    // The mark is removed until none is left: taking "-hd" out of "x-h-hdd" leaves "x-hd", which
    // holds a new one, and a second pass gives "x". A dot counts as an extension only in the last
    // path part, so "packs.v2/sheet_00" keeps its name. Backslashes separate folders too, and a
    // name that is only an extension gives an empty key.
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {{"lobby/main_lobby_01", "main_lobby_01"},
                 {"main_lobby_01.png", "main_lobby_01"},
                 {"other/main_lobby_01-hd.png", "main_lobby_01"},
                 {"/abs/dir/pic.jpg", "pic"},
                 {"a-hd-hd", "a"},
                 {"x-h-hdd", "x"},
                 {"packs.v2/sheet_00", "sheet_00"},
                 {"packs\\win\\sheet_00-hd.png", "sheet_00"},
                 {"dir/.png", ""},
                 {"plain", "plain"},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(ZBRTextureCache::TextureKey(c.path), c.key) << c.path;
}

TEST_F(TextureCache, SameKeyInAnotherFolderSharesOneEntry) {
    folders.SetPackagedAssets({{"lobby/main_lobby_01.png", zbrtest::MakePNG(8, 4)},
                               {"other/main_lobby_01-hd.png", zbrtest::MakePNG(16, 8)}});
    // The third argument is the extension to add to the name; the last one is true when the name
    // is already complete, as in the second load below.
    ZBRTexture2D* first = ZBRTextureCache::LoadTexture("lobby/main_lobby_01", false, "png", false);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getName(), "main_lobby_01.png");
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 8);
    // The key is already filed, so the first entry comes back with its count raised, and the 16 by
    // 8 image of the other folder does not replace it.
    ZBRTexture2D* second = ZBRTextureCache::LoadTexture("other/main_lobby_01-hd.png", false, "png", true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(count("main_lobby_01"), 2);
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("x/main_lobby_01-hd.png"), first);
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName(engine::String::create("main_lobby_01")), first);
    // Still 2: looking a texture up does not count as using it, so a caller that wants to keep it
    // must load it.
    EXPECT_EQ(count("main_lobby_01"), 2);
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("absent"), nullptr);
}

TEST_F(TextureCache, ABareNameAndTheOtherFormsOfItsKeyShareOneEntry) {
    folders.SetPackagedAssets(
        {{"sheet_00.png", zbrtest::MakePNG(4, 4)}, {"dir/sheet_00.png", zbrtest::MakePNG(4, 4)}});
    // Either form may come first. The third pair names an HD file that was not packaged, which
    // works because the entry is found by its key before a file is needed.
    const std::pair<const char*, const char*> orders[] = {
        {"sheet_00", "dir/sheet_00"}, {"dir/sheet_00", "sheet_00"}, {"sheet_00", "sheet_00-hd"}};
    for (const auto& order : orders) {
        ZBRTexture2D* first = ZBRTextureCache::LoadTexture(order.first, false, "png", false);
        EXPECT_EQ(ZBRTextureCache::LoadTexture(order.second, false, "png", false), first) << order.second;
        EXPECT_EQ(count("sheet_00"), 2) << order.second;
        EXPECT_EQ(count("x/sheet_00.png"), 2) << order.second;
        EXPECT_EQ(ZBRTextureCache::GetTextureWithName(order.second), first) << order.second;
        // Unloading by either form lowers the same count, from 2 to 1 and then to 0.
        ZBRTextureCache::UnloadTexture(order.second);
        ZBRTextureCache::UnloadTexture("sheet_00");
        EXPECT_EQ(count("sheet_00"), 0) << order.second;
        // Frees the entry, so the next pair starts from nothing.
        ZBRTextureCache::CleanUpTextures();
        EXPECT_EQ(count("sheet_00"), -1) << order.second;
    }
}

TEST_F(TextureCache, UseCountsDecideWhatACleanUpFrees) {
    folders.SetPackagedAssets({{"sheet.png", zbrtest::MakePNG(4, 4)}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("sheet", false, "png", false);
    // The same image through the engine string overload: the count is now 2, and the unload below
    // brings it to 1, which the first clean-up must respect.
    ZBRTextureCache::LoadTexture(engine::String::create("sheet"), false, "png", false);
    // Remembered now because the wrapper is gone after the last clean-up and can no longer be
    // asked.
    gl::GLuint name = texture->getTexture()->getName();
    ZBRTextureCache::UnloadTexture("sheet");
    ZBRTextureCache::CleanUpTextures();
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("sheet"), texture);
    EXPECT_EQ(count("sheet"), 1);
    // At 0 the entry is still filed; only the clean-up that follows frees it.
    ZBRTextureCache::UnloadTexture(engine::String::create("sheet"));
    EXPECT_EQ(count("sheet"), 0);
    ZBRTextureCache::CleanUpTextures();
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("sheet"), nullptr);
    // Freeing the entry reaches all the way down: wrapper, engine texture and GL texture.
    EXPECT_FALSE(gl::hosttest::TextureExists(name));
    EXPECT_EQ(engine::TextureCache::getInstance()->count(), 0u);
    ZBRTextureCache::UnloadTexture("sheet");  // not cached: nothing happens
    ZBRTextureCache::ForceUnloadTexture("sheet");
    EXPECT_EQ(count("sheet"), -1);
}

// Between tests every entry goes, held or not, with its GL texture: a later
// test counts its textures from nothing.
TEST_F(TextureCache, TheProcessResetFreesEveryEntryWhateverItsCount) {
    folders.SetPackagedAssets({{"sheet.png", zbrtest::MakePNG(4, 4)}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("sheet", false, "png", false);
    gl::GLuint name = texture->getTexture()->getName();
    ASSERT_EQ(count("sheet"), 1);
    // The entry still has a use count of 1, which would protect it from a clean-up but not from
    // the reset. The wrapper pointer taken above must not be used from here on.
    zobrin::ZBRProcessState::Reset();
    EXPECT_EQ(count("sheet"), -1);
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), 0u);
    EXPECT_FALSE(gl::hosttest::TextureExists(name));
    ASSERT_NE(ZBRTextureCache::LoadTexture("sheet", false, "png", false), nullptr);
    EXPECT_EQ(count("sheet"), 1) << "loaded again from its file";
}

TEST_F(TextureCache, AnEntryUnloadedToZeroRevivesBeforeACleanUp) {
    folders.SetPackagedAssets({{"sheet.png", zbrtest::MakePNG(4, 4)}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("sheet", false, "png", false);
    ZBRTextureCache::UnloadTexture("sheet");
    // One unload more than there were loads. The count stops at 0, so the next load gives 1; had
    // it gone to -1, that load would reach only 0 and the clean-up would free a texture in use.
    ZBRTextureCache::UnloadTexture("sheet");
    EXPECT_EQ(count("sheet"), 0);
    // The same wrapper comes back, since an unused entry stays whole until a clean-up.
    EXPECT_EQ(ZBRTextureCache::LoadTexture("sheet", false, "png", false), texture);
    EXPECT_EQ(count("sheet"), 1);
    ZBRTextureCache::CleanUpTextures();
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("sheet"), texture);
}

TEST_F(TextureCache, OneCleanUpDropsEveryUnusedEntryAndKeepsTheRestIntact) {
    // Twelve entries, mixed: held once or twice, unloaded to nothing, forced to
    // nothing, and unloaded to nothing then loaded again before the clean-up.
    enum Fate { kHeld, kHeldTwice, kUnloaded, kForced, kRevived };
    // Six entries should go (1, 3, 4, 7, 8 and 11) and six should stay. The unused ones include
    // neighbours, such as 3 and 4, so dropping one must not make the clean-up pass over another.
    // The end of the test relies on t0 being held once, t1 unloaded and t2 held twice.
    const Fate fates[] = {kHeld, kUnloaded, kHeldTwice, kForced,  kUnloaded, kRevived,
                          kHeld, kForced,   kUnloaded,  kRevived, kHeld,     kUnloaded};
    const int n = static_cast<int>(sizeof fates / sizeof fates[0]);
    std::vector<std::pair<std::string, std::string>> assets;
    for (int i = 0; i < n; ++i) assets.push_back({"t" + std::to_string(i) + ".png", zbrtest::MakePNG(2, 2)});
    folders.SetPackagedAssets(assets);
    std::vector<ZBRTexture2D*> textures;
    std::vector<gl::GLuint> glNames;
    for (int i = 0; i < n; ++i) {
        const std::string name = "t" + std::to_string(i);
        textures.push_back(ZBRTextureCache::LoadTexture(name, false, "png", false));
        glNames.push_back(textures.back()->getTexture()->getName());
        if (fates[i] == kHeldTwice) ZBRTextureCache::LoadTexture(name, false, "png", false);
        // A revived entry is unloaded here and loaded again two lines further down, so the order
        // of these conditions matters.
        if (fates[i] == kUnloaded || fates[i] == kRevived) ZBRTextureCache::UnloadTexture(name);
        if (fates[i] == kForced) ZBRTextureCache::ForceUnloadTexture(name);
        if (fates[i] == kRevived) ZBRTextureCache::LoadTexture(name, false, "png", false);
    }

    ZBRTextureCache::CleanUpTextures();

    size_t kept = 0;
    for (int i = 0; i < n; ++i) {
        const std::string name = "t" + std::to_string(i);
        // For a dropped entry the saved wrapper pointer dangles, so it is checked by name and GL
        // name only.
        const bool dropped = fates[i] == kUnloaded || fates[i] == kForced;
        if (dropped) {
            EXPECT_EQ(count(name), -1) << name;
            EXPECT_EQ(ZBRTextureCache::GetTextureWithName(name), nullptr) << name;
            // This has to run before the next load, because GL may give a freed name to a new
            // texture.
            EXPECT_FALSE(gl::hosttest::TextureExists(glNames[i])) << name;
            continue;
        }
        ++kept;
        EXPECT_EQ(count(name), fates[i] == kHeldTwice ? 2 : 1) << name;
        // The kept entries must be the same wrappers with the same GL textures, not ones loaded
        // again.
        ASSERT_EQ(ZBRTextureCache::GetTextureWithName(name), textures[i]) << name;
        ASSERT_NE(textures[i]->getTexture(), nullptr) << name;
        EXPECT_EQ(textures[i]->getTexture()->getName(), glNames[i]) << name;
        EXPECT_TRUE(gl::hosttest::TextureExists(glNames[i])) << name;
    }
    // Both caches hold the six kept textures, so no engine texture outlives its dropped wrapper.
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), kept);
    EXPECT_EQ(engine::TextureCache::getInstance()->count(), kept);

    // A dropped name loads afresh as a new entry; a second clean-up with
    // nothing unused changes nothing.
    ZBRTexture2D* again = ZBRTextureCache::LoadTexture("t1", false, "png", false);
    ASSERT_NE(again->getTexture(), nullptr);
    EXPECT_EQ(count("t1"), 1);
    ZBRTextureCache::CleanUpTextures();
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), kept + 1);
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("t1"), again);
    // Entries let go after the first clean-up go with the next one.
    ZBRTextureCache::UnloadTexture("t0");
    ZBRTextureCache::UnloadTexture("t2");
    ZBRTextureCache::CleanUpTextures();
    EXPECT_EQ(count("t0"), -1);
    EXPECT_EQ(count("t2"), 1);
    // Seven entries less t0. t2 had two uses and only one was given back, so it stays.
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), kept);
}

TEST_F(TextureCache, KeepingOnlySomeTexturesMarksTheRest) {
    folders.SetPackagedAssets({{"a.png", zbrtest::MakePNG(2, 2)},
                               {"b.png", zbrtest::MakePNG(2, 2)},
                               {"c.png", zbrtest::MakePNG(2, 2)}});
    // c is loaded twice, to show that the kept entry keeps its full count and is not set to 1.
    for (const char* n : {"a", "b", "c", "c"}) ZBRTextureCache::LoadTexture(n, false, "png", false);

    // With false as the second argument the others are only set to 0 and stay filed. The name to
    // keep is reduced to its key first, so its folder and suffix do not matter.
    ZBRTextureCache::RemoveAllTextureExcept("lobby/c-hd.png", false);
    EXPECT_EQ(count("a"), 0);
    EXPECT_EQ(count("b"), 0);
    EXPECT_EQ(count("c"), 2);

    engine::Array* names = engine::Array::create();
    names->addObject(engine::String::create("b"));
    names->addObject(engine::String::create("unknown"));
    // Brings a and b back from 0 to 1, so both are in use when the list decides between them.
    ZBRTextureCache::LoadTexture("a", false, "png", false);
    ZBRTextureCache::LoadTexture("b", false, "png", false);
    // With true a clean-up follows at once. c goes although it had two uses: being left out of the
    // list overrides the count. A listed name that is not cached is ignored.
    ZBRTextureCache::RemoveAllTextureExcept(names, true);
    EXPECT_EQ(count("a"), -1);
    EXPECT_EQ(count("b"), 1);
    EXPECT_EQ(count("c"), -1);

    engine::Array* none = engine::Array::create();
    none->addObject(engine::String::create("unknown"));
    // When none of the listed names is cached, nothing is kept, so b falls to 0.
    ZBRTextureCache::RemoveAllTextureExcept(none, false);
    EXPECT_EQ(count("b"), 0);
    ZBRTextureCache::LoadTexture("b", false, "png", false);
    // A null list also keeps nothing, and with the clean-up the cache ends up empty.
    ZBRTextureCache::RemoveAllTextureExcept(nullptr, true);
    EXPECT_EQ(ZBRTextureCache::GetInstance()->count(), 0u);
}

TEST_F(TextureCache, MissingMainFilesFallBackToJpegPerDisplay) {
    // Only a JPEG is packaged while the load asks for "png". The fallback swaps the extension but
    // keeps the display's suffix, so an HD display looks for photo-hd.jpg.
    struct Case {
        bool hd;
        const char* jpegName;
        const char* loadedName;
    } cases[] = {{false, "photo.jpg", "photo.jpg"}, {true, "photo-hd.jpg", "photo-hd.jpg"}};
    for (const Case& c : cases) {
        EngineUtils::GetInstance()->setIsHDDisplay(c.hd);
        folders.SetPackagedAssets({{c.jpegName, zbrtest::MakeJPEG(6, 5)}});
        ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("photo", false, "png", false);
        ASSERT_NE(texture->getTexture(), nullptr) << c.jpegName;
        EXPECT_EQ(texture->getName(), c.loadedName);
        EXPECT_EQ(texture->getTexture()->getPixelsHigh(), 5);
        // A texture from the fallback also gets the standard shader program.
        EXPECT_EQ(texture->getTexture()->getShaderProgram(),
                  engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
        // Both displays use the key "photo"; without this the second case would get the first
        // case's entry back and never look for its own file.
        ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    // A fallback that succeeds is not an error, so nothing is reported.
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
}

TEST_F(TextureCache, AnImageThatCannotLoadIsReportedAndStillFiled) {
    EngineUtils::GetInstance()->setIsHDDisplay(true);
    // The file exists but cannot be decoded. The load then tries the JPEG name, which is not
    // there, and so the entry's name and the report both say broken-hd.jpg.
    folders.SetPackagedAssets({{"broken-hd.png", "not a png"}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("broken", false, "png", false);
    // The load still returns a wrapper, so a caller has to check getTexture() and not just the
    // result.
    EXPECT_EQ(texture->getTexture(), nullptr);
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("broken"), texture);
    EXPECT_EQ(texture->getName(), "broken-hd.jpg");
    auto reports = zbrtest::QueuedErrorReports();
    // Two files were tried, but only one report is made, for the last of them.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "Texture_Loading_Error");
    EXPECT_EQ(reports[0].message, "broken-hd.jpg is corrupted");
    EXPECT_EQ(reports[0].owner, KSInhouseErrorTracker::GetFrameworkOwner());
    ZBRTextureCache::UnloadTexture("broken");
    ZBRTextureCache::CleanUpTextures();  // an entry without an engine texture frees cleanly
    EXPECT_EQ(count("broken"), -1);
}

TEST_F(TextureCache, ACompletePathLoadsExactlyAsPassed) {
    EngineUtils::GetInstance()->setIsHDDisplay(true);
    std::string path = zbrtest::TempAppFolders::DocumentsPath() + "/Download/pic_42";
    // The file has no extension and no "-hd", though the display is HD: a complete path gets
    // neither added.
    zbrtest::TempAppFolders::WriteDocument("Download/pic_42", zbrtest::MakePNG(3, 7));
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture(path, false, "", true);
    ASSERT_NE(texture->getTexture(), nullptr);
    // The entry's name is the last part of the path.
    EXPECT_EQ(texture->getName(), "pic_42");
    EXPECT_EQ(texture->getTexture()->getPixelsHigh(), 7);

    // No suffix and no fallback for a complete path that is missing.
    ZBRTexture2D* missing = ZBRTextureCache::LoadTexture(path + "_missing", false, "", true);
    EXPECT_EQ(missing->getTexture(), nullptr);
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    // Here the report carries the whole path, not just the file name.
    EXPECT_EQ(reports[0].message, path + "_missing is corrupted");
}

TEST_F(TextureCache, EngineTexturesStillHeldByEngineSpritesSurviveUnload) {
    folders.SetPackagedAssets({{"hero.png", zbrtest::MakePNG(4, 4)}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("hero", false, "png", false);
    engine::Texture2D* engineTexture = texture->getTexture();
    // The sprite asks the engine for the same file name and so shares the texture the wrapper
    // loaded.
    engine::Sprite* sprite = engine::Sprite::create("hero.png");
    ASSERT_EQ(sprite->getTexture(), engineTexture);
    // Unload gives up the wrapper's own reference, but the sprite still uses the texture, so it
    // stays in the engine cache and can be found by its file name.
    texture->Unload();
    EXPECT_EQ(texture->getTexture(), nullptr);
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("hero.png"), engineTexture);
    // Once the sprite is gone, the engine cache alone holds the texture.
    engine::AutoreleasePool::shared().drain();  // the sprite goes

    ZBRTexture2D* again = ZBRTextureCache::LoadTexture("hero", false, "png", false);
    // The entry was only counted up: its texture stays without an engine texture.
    EXPECT_EQ(again, texture);
    // A wrapper made by hand is not in ZBRTextureCache, so its LoadTexture does real work. It
    // finds hero.png still in the engine cache and takes the same engine texture.
    auto* fresh = new ZBRTexture2D();
    fresh->LoadTexture("hero", "png", false);
    EXPECT_EQ(fresh->getTexture(), engineTexture);
    // The two references are the engine cache's and this wrapper's.
    EXPECT_EQ(engineTexture->retainCount(), 2u);
    fresh->Unload();  // only the cache and this wrapper held it: it leaves the engine cache
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("hero.png"), nullptr);
    fresh->release();
}

TEST_F(TextureCache, ResetShaderPutsTheStandardProgramBack) {
    folders.SetPackagedAssets({{"a.png", zbrtest::MakePNG(2, 2)}});
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("a", false, "png", false);
    auto* other = new engine::GLProgram();
    // Stands in for drawing code that left its own program on the texture. ResetShader is given no
    // texture and reaches this one through its cache entry.
    texture->getTexture()->setShaderProgram(other);
    other->release();
    ZBRTextureCache::ResetShader();
    EXPECT_EQ(texture->getTexture()->getShaderProgram(),
              engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
}

TEST_F(TextureCache, UnusedMembersKeepTheirOldAnswers) {
    // A wrapper that has loaded nothing. The file check answers false, and the two calls after it
    // need no texture.
    ZBRTexture2D texture;
    EXPECT_FALSE(texture.CheckIfFileExits("x"));
    texture.LoadTextureFromPath("x");
    texture.ShowWarning("x");
    testing::internal::CaptureStderr();
    // There is no mask texture to release, so only a message is written; it starts with a line
    // break and has none at its end.
    texture.UnloadMaskTexture();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nTrying to release an unallocated texture!");
}

TEST(ZBRTextureCacheNonRetina, FileNamesLoseTheirFirstHdMark) {
    // Unlike the cache key, the folder stays and only the first mark goes, so "a-hd-hd" becomes
    // "a-hd". A name without a mark comes back unchanged, without the NonRetinaImages folder.
    EXPECT_EQ(ZBRTextureCache::GetNonRetinaFileName("lobby/main_lobby_01-hd.png"),
              "NonRetinaImages/lobby/main_lobby_01.png");
    EXPECT_EQ(ZBRTextureCache::GetNonRetinaFileName("a-hd-hd.png"), "NonRetinaImages/a-hd.png");
    EXPECT_EQ(ZBRTextureCache::GetNonRetinaFileName("plain.png"), "plain.png");
}

TEST_F(TextureCache, StandardDisplaysWithAutoSupportLoadHalfSizeCopies) {
    // With a standard display and automatic support the load turns to the HD file. It halves the 8
    // by 6 image to 4 by 3, saves that among the documents under the same subfolder, and loads the
    // saved copy.
    EngineUtils::GetInstance()->setAutoNonRetinaTextureSupport(true);
    folders.SetPackagedAssets({{"lobby/main_lobby_01-hd.png", zbrtest::MakePNG(8, 6)}});
    testing::internal::CaptureStdout();
    ZBRTexture2D* texture = ZBRTextureCache::LoadTexture("lobby/main_lobby_01", false, "png", false);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Non retina File don't exist in documents. Creating..."), std::string::npos);
    EXPECT_NE(out.find("Generated and saved non retina file in "), std::string::npos);
    ASSERT_NE(texture->getTexture(), nullptr);
    EXPECT_EQ(texture->getTexture()->getPixelsWide(), 4);
    EXPECT_EQ(texture->getTexture()->getPixelsHigh(), 3);
    EXPECT_TRUE(zbrtest::TempAppFolders::DocumentExists("NonRetinaImages/lobby/main_lobby_01.png"));
    // The copy is filed under the usual key, so callers need not know that it was made.
    EXPECT_EQ(ZBRTextureCache::GetTextureWithName("main_lobby_01"), texture);
    // The packaged file has no status to read: the stored time is empty.
    EXPECT_TRUE(zobrin::ZBRUserDefaults::standardUserDefaults()->haveString("lobby/main_lobby_01-hd.png"));

    // The keep-full-size flag bypasses the copy.
    ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    ZBRTexture2D* full = ZBRTextureCache::LoadTexture("lobby/main_lobby_01", true, "png", false);
    EXPECT_EQ(full->getTexture(), nullptr);  // the standard-display name does not exist

    // A copy is announced by a notification that asks for a shader reset.
    struct Listener : engine::Object {
        int resets = 0;
        void onReset(engine::Object*) { ++resets; }
    } listener;
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->addObserver(&listener, engine::callfuncO_selector(&Listener::onReset), "ResetShader", nullptr);
    // The notification was queued during the load above and is delivered only by processing, so a
    // listener added afterwards still gets it. After two rounds it has arrived exactly once, and
    // the third round shows that it is not repeated.
    center->ProcessFiredNotifications();
    center->ProcessFiredNotifications();
    EXPECT_EQ(listener.resets, 1);
    center->ProcessFiredNotifications();
    EXPECT_EQ(listener.resets, 1);
    center->removeObserver(&listener, "ResetShader");
}

TEST_F(TextureCache, HalfSizeCopiesOfNamesOutsideTheDocumentsAreRefused) {
    // The name climbs out of its folder with "..", so the answer is an empty path instead of the
    // name of a new file.
    engine::String* path = ZBRTextureCache::GetInstance()->GenerateNonRetinaImageFile("../escape-hd.png");
    EXPECT_EQ(path->getString(), "");
    // Two rounds, as in the test before, so that no notification stays queued for a later test.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}
