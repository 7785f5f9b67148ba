// Engine images, textures, their cache, the built-in program and sprites, and the
// matrix stack.
#include "engine/AutoreleasePool.h"
#include "engine/FileUtilsControl.h"
#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/MatrixStack.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderCache.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "gl/GLRecorder.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// A width × height picture whose pixel (x, y from the top) encodes its place.
std::vector<unsigned char> pattern(int width, int height) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // The byte wraps from x 26 on (260 becomes 4), so places are unique only up to 26
            // pixels each way. The tests that compare pixels use smaller pictures.
            p[0] = static_cast<unsigned char>(x * 10);
            p[1] = static_cast<unsigned char>(y * 10);
            p[2] = 100;
            p[3] = 255;
        }
    return rgba;
}

std::string writeImage(const std::string& path, int width, int height) {
    // The path's extension selects the file format, as the PNG, JPEG and GIF cases below show. The
    // checks are EXPECT and not ASSERT because ASSERT can only be used in functions returning
    // void. Returning the path lets a call be nested inside readFile.
    engine::Image image;
    std::vector<unsigned char> rgba = pattern(width, height);
    EXPECT_TRUE(image.initWithRawData(rgba.data(), width, height));
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EngineTextures : public zbrtest::TempAppFoldersTest {
protected:
    // The cache and the pool are shared by the whole process. Without this, a texture cached under
    // a name like "sheet.png" would still be found by a later test whose folder holds another file
    // of that name.
    void TearDown() override {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::shared().drain();
    }
};

}  // namespace

TEST_F(EngineTextures, ImagesDecodeFromPngAndJpegWithTheirSizes) {
    std::string dir = zbrtest::TempAppFolders::ScratchPath();
    struct Case {
        const char* name;
        int width, height;
        engine::Image::Format format;
    } cases[] = {{"a.png", 7, 3, engine::Image::Format::PNG}, {"b.jpg", 16, 9, engine::Image::Format::JPEG}};
    for (const Case& c : cases) {
        std::string data = readFile(writeImage(dir + "/" + c.name, c.width, c.height));
        engine::Image image;
        ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(data.data()), data.size()))
            << c.name;
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getFormat(), c.format);
        // Decoded data has four bytes per pixel whatever the source format, so the 7 × 3 PNG gives
        // 84 bytes and the JPEG, which stores no alpha, gives 576.
        EXPECT_EQ(image.getDataLen(), static_cast<size_t>(c.width * c.height * 4));
    }
    // PNG keeps the pixels exactly: x 3, y 2 is (30, 20, 100).
    std::string png = readFile(dir + "/a.png");
    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    // Rows are stored from the top without padding: row 2 of a 7-pixel-wide image plus 3 is pixel
    // 17, whose red byte is at 68.
    EXPECT_EQ(image.getData()[(2 * 7 + 3) * 4], 30);
    EXPECT_EQ(image.getData()[(2 * 7 + 3) * 4 + 1], 20);
}

TEST_F(EngineTextures, DamagedOversizedAndForeignDataAreRefused) {
    std::string dir = zbrtest::TempAppFolders::ScratchPath();
    std::string png = readFile(writeImage(dir + "/a.png", 20, 20));
    std::string jpg = readFile(writeImage(dir + "/a.jpg", 20, 20));
    // An IHDR claiming 100000 × 100000 pixels (the size fields follow the chunk type).
    std::string huge = png;
    // Adding 4 skips the chunk type itself. Width and height follow as four big-endian bytes each,
    // and 100000 is 0x000186A0.
    size_t ihdr = huge.find("IHDR") + 4;
    huge[ihdr] = 0;
    huge[ihdr + 1] = 1;
    huge[ihdr + 2] = static_cast<char>(0x86);
    huge[ihdr + 3] = static_cast<char>(0xa0);
    huge[ihdr + 4] = 0;
    huge[ihdr + 5] = 1;
    huge[ihdr + 6] = static_cast<char>(0x86);
    huge[ihdr + 7] = static_cast<char>(0xa0);
    const std::string inputs[] = {"", "not an image", png.substr(0, png.size() / 2),
                                  jpg.substr(0, jpg.size() / 2), huge};
    for (const std::string& data : inputs) {
        engine::Image image;
        EXPECT_FALSE(
            image.initWithImageData(reinterpret_cast<const unsigned char*>(data.data()), data.size()))
            << data.size();
        // A refused load must leave the image empty, even when the header had already given a
        // plausible size.
        EXPECT_EQ(image.getWidth(), 0);
    }
    engine::Image image;
    std::vector<unsigned char> rgba = pattern(2, 2);
    ASSERT_TRUE(image.initWithRawData(rgba.data(), 2, 2));
    // The pixels are valid here, so the refusal can only come from the unsupported extension.
    EXPECT_FALSE(image.saveToFile(dir + "/a.gif"));
}

TEST_F(EngineTextures, CachedTexturesHoldTheirFilesPixelsWhenRead) {
    const std::string dir = zbrtest::TempAppFolders::DocumentsPath();
    writeImage(dir + "/wide.png", 9, 5);
    writeImage(dir + "/photo.jpg", 8, 4);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* png = cache->addImage("wide.png");
    ASSERT_NE(png, nullptr);
    // The size is checked before any pixels are asked for, so it has to be known by the time
    // addImage returns.
    EXPECT_EQ(gl::hosttest::TextureSize(png->getName()), std::make_pair(9, 5));
    const std::vector<unsigned char> expected = pattern(9, 5);
    const unsigned char* pixels = gl::hosttest::TexturePixels(png->getName());
    ASSERT_NE(pixels, nullptr);
    // PNG is lossless, so all 9 × 5 × 4 = 180 bytes can be compared exactly. The JPEG below can
    // only be checked for having pixels.
    EXPECT_EQ(std::vector<unsigned char>(pixels, pixels + expected.size()), expected);
    EXPECT_EQ(gl::hosttest::TexturePixels(png->getName()), pixels);  // decoded once
    engine::Texture2D* jpg = cache->addImage("photo.jpg");
    ASSERT_NE(jpg, nullptr);
    EXPECT_NE(gl::hosttest::TexturePixels(jpg->getName()), nullptr);

    // A PNG cut short, or with a byte of its image data changed, is still refused.
    std::string data = readFile(dir + "/wide.png");
    std::string changed = data;
    // Four bytes past the match is where the chunk's data starts, so 6 hits its third byte. XOR
    // with a nonzero value is certain to change the byte while the file keeps its length and
    // structure.
    changed[data.find("IDAT") + 6] ^= 0x20;
    // Each stream is a temporary that is destroyed at the end of its statement, which flushes and
    // closes the file before addImage reads it.
    std::ofstream(dir + "/cut.png", std::ios::binary) << data.substr(0, data.size() / 2);
    std::ofstream(dir + "/changed.png", std::ios::binary) << changed;
    EXPECT_EQ(cache->addImage("cut.png"), nullptr);
    EXPECT_EQ(cache->addImage("changed.png"), nullptr);
}

TEST_F(EngineTextures, CacheLoadsEachFileOnceAndKnowsItsPixelSize) {
    writeImage(zbrtest::TempAppFolders::DocumentsPath() + "/sheet.png", 64, 32);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = cache->addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1);
    EXPECT_TRUE(gl::hosttest::TextureExists(texture->getName()));
    EXPECT_EQ(gl::hosttest::TextureSize(texture->getName()), std::make_pair(64, 32));
    // Pointer equality is the point: a second texture with the same content would fail here.
    EXPECT_EQ(cache->addImage("sheet.png"), texture);
    EXPECT_EQ(cache->textureForKey("sheet.png"), texture);
    // Two addImage calls still leave a count of one, held by the cache. The returned pointer is
    // borrowed, and a caller that wants to outlive the cache entry must retain it.
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);

    // The GL name is copied first because removal drops the last reference, after which the
    // texture object must not be touched.
    gl::GLuint name = texture->getName();
    cache->removeTextureForKey("sheet.png");
    EXPECT_EQ(cache->textureForKey("sheet.png"), nullptr);
    EXPECT_FALSE(gl::hosttest::TextureExists(name));
}

TEST_F(EngineTextures, PackagedImagesLoadFromTheAppPackage) {
    std::string png = readFile(writeImage(zbrtest::TempAppFolders::ScratchPath() + "/p.png", 5, 4));
    // The map pairs a package path with the file's bytes, so the scratch file serves only to
    // produce the PNG data.
    folders.SetPackagedAssets({{"art/p.png", png}});
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("art/p.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 5);
}

TEST_F(EngineTextures, PaddedTexturesReportTheCoveredPart) {
    auto* texture = new engine::Texture2D();
    // Null data reserves a 128 × 64 texture without pixels, of which the content covers 100 × 48.
    // The largest coordinates are therefore 100/128 = 0.78125 and 48/64 = 0.75.
    ASSERT_TRUE(texture->initWithData(nullptr, 128, 64, engine::Size{100, 48}));
    EXPECT_FLOAT_EQ(texture->getMaxS(), 100.0f / 128);
    EXPECT_FLOAT_EQ(texture->getMaxT(), 0.75f);
    // This texture was made with new and never entered the cache, so TearDown would not free it.
    texture->release();
}

TEST_F(EngineTextures, TheBuiltInProgramIsLinkedWithTheEngineAttributes) {
    engine::GLProgram* program =
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
    ASSERT_NE(program, nullptr);
    gl::hosttest::ProgramInfo info = gl::hosttest::Program(program->getProgram());
    EXPECT_TRUE(info.linked);
    // The comparison covers names, locations and their order in the list, so code that feeds
    // vertices by these fixed numbers is protected against a change of binding.
    std::vector<std::pair<std::string, gl::GLuint>> expected = {
        {"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}};
    EXPECT_EQ(info.attributes, expected);
    // Zero is a valid location; only a negative one means the uniform was not found.
    EXPECT_GE(program->getUniformLocationForName("u_MVPMatrix"), 0);
    EXPECT_EQ(engine::ShaderCache::getInstance()->programForKey("nothing"), nullptr);
}

TEST_F(EngineTextures, SpritesHoldTheirTextureAndRenderHalfSizeCopies) {
    std::string dir = zbrtest::TempAppFolders::ScratchPath();
    writeImage(dir + "/big.png", 8, 6);
    engine::Sprite* sprite = engine::Sprite::create(dir + "/big.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->retainCount(), 2u);  // the cache and the sprite
    sprite->setScale(0.5f);
    engine::Rect box = sprite->boundingBox();
    // At scale 0.5 the 8 × 6 sprite has a 4 × 3 box. Placing it at half of that, (2, 1.5), makes
    // it fill the target exactly, which the pixel check below relies on.
    sprite->setPosition(engine::Point{box.size.width / 2, box.size.height / 2});
    engine::RenderTexture* target =
        engine::RenderTexture::create(4, 3, engine::RenderTexture::PixelFormat::RGBA8888);
    // What is drawn between begin and end goes to the target, and saving comes after end.
    target->begin();
    sprite->visit();
    target->end();
    ASSERT_TRUE(target->saveToFile(dir + "/small.png"));
    engine::Image small;
    ASSERT_TRUE(small.initWithImageFile(dir + "/small.png"));
    EXPECT_EQ(small.getWidth(), 4);
    EXPECT_EQ(small.getHeight(), 3);
    // Target pixel (1, 1) averages source x 2..3, y 2..3: red 25, green 25.
    const unsigned char* p = small.getData() + (1 * 4 + 1) * 4;
    // Source columns 2 and 3 hold red 20 and 30, and rows 2 and 3 hold green 20 and 30, so both
    // averages are 25. A shift by one source pixel would give 15 or 35 instead.
    EXPECT_EQ(p[0], 25);
    EXPECT_EQ(p[1], 25);
    EXPECT_EQ(p[3], 255);
    EXPECT_EQ(engine::Sprite::create(dir + "/none.png"), nullptr);
}

TEST(EngineMatrixStack, TranslateRotateAndPopBack) {
    // The stacks are global and this test has no fixture, so it must clear what earlier tests may
    // have left.
    engine::resetMatrixStacks();
    engine::pushMatrix();
    // Each call multiplies on the right, so the rotation, called last, acts on a point first. In
    // the opposite order the offset itself would be turned to (-20, 10).
    engine::translate(10, 20, 0);
    engine::rotate(90, 0, 0, 1);
    engine::Mat4 m = engine::getMatrix(engine::MatrixMode::ModelView);
    // (1, 0) turns to (0, 1) and moves by (10, 20).
    EXPECT_NEAR(m.m[0] * 1 + m.m[12], 10, 1e-5);
    EXPECT_NEAR(m.m[1] * 1 + m.m[13], 21, 1e-5);
    // The base matrix counts, so one push makes a depth of 2.
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 2);
    engine::popMatrix();
    engine::popMatrix();  // refused: the base stays
    EXPECT_EQ(engine::matrixDepth(engine::MatrixMode::ModelView), 1);
    EXPECT_FLOAT_EQ(engine::getMatrix(engine::MatrixMode::ModelView).m[12], 0);
}

TEST(EngineMatrixStack, OtherAxesAndTheProjectionEnterTheProduct) {
    engine::resetMatrixStacks();
    engine::rotate(90, 1, 0, 0);  // about x: (0, 1, 0) turns to (0, 0, 1)
    engine::Mat4 m = engine::getMatrix(engine::MatrixMode::ModelView);
    // Matrices are column-major: elements 4 to 6 are the image of the y axis, so 5 is its y part
    // and 6 its z part.
    EXPECT_NEAR(m.m[5], 0, 1e-6);
    EXPECT_NEAR(m.m[6], 1, 1e-6);
    // Replaces the top matrix so that the rotation does not affect the translation checked next.
    // The depth stays the same.
    engine::loadIdentity();
    engine::translate(3, 4, 0);
    engine::Mat4 mvp;
    engine::getMVPMatrix(&mvp);
    EXPECT_FLOAT_EQ(mvp.m[12], 3);
    // The mode selects which stack the following calls change. It is switched back afterwards so
    // that later calls work on the model-view stack again.
    engine::matrixMode(engine::MatrixMode::Projection);
    engine::scale(2, 2, 1);
    engine::matrixMode(engine::MatrixMode::ModelView);
    engine::getMVPMatrix(&mvp);
    // The product is projection times model-view, so the scale also acts on the offset: 2 × 3 = 6
    // and 2 × 4 = 8. Multiplied the other way round, the offset would stay at 3 and 4.
    EXPECT_FLOAT_EQ(mvp.m[12], 6);
    EXPECT_FLOAT_EQ(mvp.m[13], 8);
    // The projection has to be cleared as well as the model-view matrix, or its scale would leak
    // into the next user of the stacks.
    engine::resetMatrixStacks();
    engine::getMVPMatrix(&mvp);
    EXPECT_FLOAT_EQ(mvp.m[12], 0);
}
