// The desktop host's gallery: the folder it makes, one PNG per screen name
// (the first picture of a screen kept), the names and folders it refuses and
// the screens it has no picture of.
#include "host/Gallery.h"

#include "engine/Image.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds an opaque picture of one colour, four bytes a pixel: green and blue stay 0 from the fill,
// and alpha is 255. The size and red value act as a marker, so a test can tell from the file which
// picture was written.
snapshot::Picture Plain(int width, int height, unsigned char red) {
    snapshot::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = red;
        picture.rgba[i + 3] = 255;
    }
    return picture;
}

// The PNG's size and its first pixel's red.
struct Read {
    // Red starts at -1, which no byte can equal, so a file that could not be read never passes for
    // a picture.
    int width = 0, height = 0, red = -1;
};
Read ReadBack(const fs::path& file) {
    engine::Image image;
    Read read;
    if (!zbrtest::ReadImageFile(file, &image)) return read;
    read.width = image.getWidth();
    read.height = image.getHeight();
    // One byte is enough, as Plain gives each pixel the same red.
    read.red = image.getData()[0];
    return read;
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The folder is only cleared here, not made, so a test that needs it beforehand must
        // create it.
        root = fs::temp_directory_path() / ("zbr-gallery-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(Gallery, WritesOnePictureAScreenIntoTheFolderItMakes) {
    snapshot::Gallery gallery;
    std::string error;
    // Neither level exists yet, so Open has to make the parents too.
    const fs::path folder = root / "pictures" / "run";
    ASSERT_TRUE(gallery.Open(folder.string(), &error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    ASSERT_TRUE(gallery.Take("lobby", Plain(8, 4, 200), &error)) << error;
    ASSERT_TRUE(gallery.Take("bingo-room", Plain(6, 3, 100), &error)) << error;
    // A second visit of the lobby keeps its first picture.
    ASSERT_TRUE(gallery.Take("lobby", Plain(2, 2, 10), &error)) << error;

    // The second lobby picture was 2 by 2 with red 10, so 8 by 4 with red 200 shows that Take
    // reported success without overwriting the file.
    const Read lobby = ReadBack(folder / "lobby.png");
    EXPECT_EQ(lobby.width, 8);
    EXPECT_EQ(lobby.height, 4);
    EXPECT_EQ(lobby.red, 200);
    EXPECT_EQ(ReadBack(folder / "bingo-room.png").red, 100);
    // Paths come in the order of the first pictures, with the lobby listed once although it was
    // taken twice.
    EXPECT_EQ(gallery.Written(), (std::vector<std::string>{(folder / "lobby.png").string(),
                                                           (folder / "bingo-room.png").string()}));
    EXPECT_TRUE(gallery.Has("lobby"));
    // The names without a picture keep the order they were asked in.
    EXPECT_EQ(gallery.Missing({"loading", "lobby", "map", "bingo-room"}),
              (std::vector<std::string>{"loading", "map"}));
}

TEST_F(Gallery, RefusesWhatItCannotWrite) {
    snapshot::Gallery gallery;
    std::string error;
    EXPECT_FALSE(gallery.Take("lobby", Plain(2, 2, 1), &error));
    EXPECT_NE(error.find("not open"), std::string::npos) << error;

    // An output stream makes no folders, so the root must exist before the file is written into
    // it.
    fs::create_directories(root);
    std::ofstream(root / "a-file") << "x";
    struct Case {
        std::string folder;
        const char* says;
    } folders[] = {{"", "needs a folder"},
                   {(root / "a-file").string(), "cannot be made"},
                   {(root / "a-file" / "below").string(), "cannot be made"}};
    for (const Case& c : folders) {
        // Cleared each time, so a message left from the previous case cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(gallery.Open(c.folder, &error)) << c.folder;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(gallery.IsOpen());
    }

    // The same gallery still opens after three refusals.
    ASSERT_TRUE(gallery.Open((root / "ok").string(), &error)) << error;
    for (const char* name : {"", "../lobby", "a/b", "lobby.png", "sp ace"}) {
        error.clear();
        EXPECT_FALSE(gallery.Take(name, Plain(2, 2, 1), &error)) << name;
        EXPECT_NE(error.find("not a screen name"), std::string::npos) << error;
    }
    // A folder where the file would go: the write fails and the screen stays missing.
    fs::create_directories(root / "ok" / "map.png");
    error.clear();
    EXPECT_FALSE(gallery.Take("map", Plain(2, 2, 1), &error));
    EXPECT_NE(error.find("could not write"), std::string::npos) << error;
    EXPECT_FALSE(gallery.Has("map"));
    // Neither the refused names nor the failed write may be listed.
    EXPECT_TRUE(gallery.Written().empty());
    // The folder in the way is still there, with nothing written inside it.
    EXPECT_TRUE(fs::is_empty(root / "ok" / "map.png"));
}

}  // namespace
