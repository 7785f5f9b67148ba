// The desktop host's gallery scenes: each scene's popup, opened from the
// host's assets and the local server's game data, comes up on the screen
// stack, and the gallery picture taken of it is written and shows the popup's
// art (its back's colour at a place the layout gives it) and text (the white
// of the letters in a label's box); a left scene goes from the screen stack;
// a scene whose game data is missing, or an unknown one, opens nothing.
#include "host/GalleryScenes.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "gl/GLRecorder.h"
#include "host/Gallery.h"
#include "host/Snapshot.h"
#include "support/HubTestKit.h"
#include "support/PopupTestKit.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kRepository = std::string(ZBR_FIXTURES_DIR) + "/../..";
const std::string kAssets = kRepository + "/tools/host/assets";

struct Rgb {
    int r, g, b;
};

// A point and a box in layout points (y up); the box's half sizes.
struct Place {
    float x, y;
};
struct Box {
    float x, y, halfW, halfH;
};

// Where a scene's art and text are, from its art script's layouts.
struct SceneCase {
    const char* screen;
    Rgb art;
    Place artAt;
    Box text;
};

// The art scripts' flat colours.
constexpr Rgb kLevelUpPlum{70, 30, 120};
constexpr Rgb kPlum{60, 25, 95};
constexpr Rgb kNavy{20, 30, 90};
constexpr Rgb kTeal{40, 170, 170};

const SceneCase kScenes[] = {
    // The panel left of the star; the coins of the next level beside their coin.
    {"level-up", kLevelUpPlum, {110, 150}, {235, 72, 30, 8}},
    // The panel under the badge; the level on the badge, back on its place.
    {"level-up-badge", kLevelUpPlum, {170, 60}, {170, 164, 14, 10}},
    // The back between its edge and the first offer; the video offer's amount.
    {"free-coins", kPlum, {32, 160}, {449, 161, 50, 8}},
    // The reward's back beside its coin; the amount under the coin.
    {"reward", kNavy, {205, 190}, {284, 142, 50, 8}},
    // The back left of the coin; the boost's amount.
    {"update-reward", kPlum, {120, 160}, {284, 118, 80, 10}},
    // The first message's picture; its title under it.
    {"inbox", kTeal, {120, 110}, {284, 86, 100, 8}},
};

engine::Dictionary* Served(const char* fixture, const char* member) {
    auto* root = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        zbrtest::ReadFile(kRepository + "/tools/server/fixtures/" + fixture)));
    if (!root || !member) return root;
    return dynamic_cast<engine::Dictionary*>(root->objectForKey(member));
}

// A gallery PNG read back: its size and RGBA rows from the top.
struct ReadBack {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // The pixel at window position (x, y), y up; null outside.
    const unsigned char* At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    }
};

ReadBack Read(const fs::path& file) {
    engine::Image image;
    ReadBack read;
    if (!zbrtest::ReadImageFile(file, &image)) return read;
    read.width = image.getWidth();
    read.height = image.getHeight();
    read.rgba.assign(image.getData(), image.getData() + static_cast<size_t>(read.width) * read.height * 4);
    return read;
}

// Points to window pixels, as the engine draws them.
float Scale() {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    return (utils->getIsHDDisplay() ? 2.0f : 1.0f) * utils->getResolutionHandler();
}
int PixelX(float x) {
    return static_cast<int>(std::floor(
        x * Scale() + static_cast<float>(zobrin::EngineUtils::GetInstance()->getscreenWidthOffset())));
}
int PixelY(float y) {
    return static_cast<int>(std::floor(
        y * Scale() + static_cast<float>(zobrin::EngineUtils::GetInstance()->getscreenHeightOffset())));
}

class GalleryScenesTest : public zbrtest::PopupTest<zbrtest::HubTest> {
protected:
    void SetUp() override {
        HubTest::SetUp();
        folders.SetPackageFromFolder(kAssets);
        InstallDelegate()->productPopups = true;
        kestova::KSGameDataManager::GetInstance()->setGameData(Served("game_data.json", "content"));
        gallery = fs::temp_directory_path() / ("zbr-gallery-scenes-" + std::to_string(::getpid()));
        fs::remove_all(gallery);
    }
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        zobrin::EngineUtils::GetInstance()->screenManager->RemoveAllScreens();
        Frame();
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        fs::remove_all(gallery);
        HubTest::TearDown();
    }

    // The scene's popup up on the stack and played, pictured into the gallery
    // as the host pictures it, then left; false when it never came up.
    bool PictureScene(const char* screen, int frames, snapshot::Gallery* pictures) {
        std::string error;
        zobrin::KSPopupScreen* popup = hostgallery::OpenScene(screen, &error);
        if (!popup) {
            ADD_FAILURE() << screen << ": " << error;
            return false;
        }
        popup->retain();
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        bool up = false;
        for (int i = 0; i < 120 && !up; ++i) {
            Step();
            up = screens->GetTopScreen() == popup;
        }
        Steps(frames);
        if (up) {
            gl::hosttest::BeginFrame();
            Frame();
            const engine::Size window = engine::Director::getInstance().getWinSizeInPixels();
            EXPECT_TRUE(pictures->Take(
                screen,
                snapshot::RasteriseFrame(static_cast<int>(window.width), static_cast<int>(window.height),
                                         snapshot::Sampling::Nearest),
                &error))
                << error;
        }
        hostgallery::LeaveScene(popup);
        for (int i = 0; i < 120 && zbrtest::OnScreenStack(popup); ++i) Step();
        EXPECT_FALSE(zbrtest::OnScreenStack(popup)) << screen << " is still up once left";
        popup->release();
        return up;
    }

    fs::path gallery;
};

TEST_F(GalleryScenesTest, EachScenesPictureIsWrittenAndShowsItsArtAndText) {
    std::string error;
    ASSERT_TRUE(hostgallery::StockInbox(kAssets, &error)) << error;
    snapshot::Gallery pictures;
    ASSERT_TRUE(pictures.Open(gallery.string(), &error)) << error;

    std::vector<std::string> names;
    for (const hostgallery::Scene& scene : hostgallery::Scenes()) names.push_back(scene.screen);
    for (const SceneCase& scene : kScenes) {
        SCOPED_TRACE(scene.screen);
        const auto it = std::find(names.begin(), names.end(), scene.screen);
        ASSERT_NE(it, names.end()) << "not a gallery scene";
        const int frames = hostgallery::Scenes()[static_cast<size_t>(it - names.begin())].frames;
        EXPECT_TRUE(PictureScene(scene.screen, frames, &pictures)) << "did not come up";
        const ReadBack picture = Read(gallery / (std::string(scene.screen) + ".png"));
        ASSERT_GT(picture.width, 0) << "no picture written";

        const unsigned char* art = picture.At(PixelX(scene.artAt.x), PixelY(scene.artAt.y));
        ASSERT_NE(art, nullptr);
        EXPECT_TRUE(art[0] == scene.art.r && art[1] == scene.art.g && art[2] == scene.art.b)
            << "the art's place shows " << int(art[0]) << " " << int(art[1]) << " " << int(art[2]);

        // Letters: white pixels over the label's back, which has none of its own.
        int white = 0;
        for (int x = PixelX(scene.text.x - scene.text.halfW); x <= PixelX(scene.text.x + scene.text.halfW);
             ++x)
            for (int y = PixelY(scene.text.y - scene.text.halfH);
                 y <= PixelY(scene.text.y + scene.text.halfH); ++y) {
                const unsigned char* p = picture.At(x, y);
                if (p && p[0] >= 240 && p[1] >= 240 && p[2] >= 240) ++white;
            }
        EXPECT_GE(white, 20) << "no text in the label's box";
    }
    EXPECT_TRUE(pictures.Missing(names).empty()) << "a scene has no picture";
}

TEST_F(GalleryScenesTest, AScenesMissingGameDataOrAnUnknownNameOpensNothingAndSaysWhy) {
    kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
    const struct {
        const char* screen;
        const char* errorStart;
    } cases[] = {
        {"level-up", "the game data has no \"LevelData\" row for level "},
        {"level-up-badge", "the game data has no \"LevelData\" row for level "},
        {"free-coins", "the game data has no \"freeCoinsConfig\" sheet"},
        {"lobby", "no gallery scene \"lobby\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        std::string error;
        EXPECT_EQ(hostgallery::OpenScene(c.screen, &error), nullptr);
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_EQ(zobrin::KSPopupManager::GetInstance()->GetPopupQueueSize(), 0);
    }
}

}  // namespace
