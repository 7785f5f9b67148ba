// Sound configuration files: loading entries by id, playing music and effects as configured, broken or
// missing files.
#include "framework/core/PlatformSoundManager.h"

#include "audio/AudioRecorder.h"
#include "engine/AutoreleasePool.h"
#include "engine/LogCapture.h"
#include "framework/core/CustomSoundVO.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

using engine::hosttest::AudioPlayState;
using zobrin::CustomSoundVO;
using zobrin::PlatformSoundManager;

namespace {

const char kConfig[] = R"({
  "version": 3,
  "sounds": [
    {"id": "music", "soundFileName": "sounds/lobby.mp3", "soundType": 0, "isLoop": true},
    {"id": "jingle", "soundFileName": "sounds/jingle.mp3", "soundType": 0, "isLoop": false},
    {"id": "spin", "soundFileName": "sounds/spin.wav", "soundType": 1, "isLoop": true},
    {"id": "click", "soundFileName": "sounds/old_click.wav", "soundType": 1, "isLoop": false},
    {"id": "click", "soundFileName": "sounds/click.wav", "soundType": 1, "isLoop": false},
    {"id": "voice", "soundFileName": "sounds/voice.ogg", "soundType": 2, "isLoop": false}
  ]
})";

const char kBanner[] = "* ERROR :  No matching sound id found in sound config!!!! *";
const char kCheckFile[] = "Please check sound config file....";

class PlatformSoundManagerTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        zbrtest::TempAppFoldersTest::SetUp();
        folders.SetPackagedAssets({{"TestSoundConfig.json", kConfig},
                                   {"Other.json", R"({"sounds": [{"id": "bell", "soundFileName": "bell.wav",
                                                      "soundType": 1, "isLoop": false}]})"},
                                   {"NoSounds.json", R"({"music": []})"},
                                   {"Broken.json", R"({"sounds": [)"}});
        engine::hosttest::resetAudio();
    }
    PlatformSoundManager manager;
};

}  // namespace

TEST_F(PlatformSoundManagerTest, LoadsEntriesByIdAndLaterEntriesWin) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "custom/");
    EXPECT_EQ(manager.getSoundConfigFile(), "TestSoundConfig.json");
    EXPECT_EQ(manager.getCustomPath(), "custom/");
    EXPECT_TRUE(manager.ValidateLoadedData());
    CustomSoundVO* spin = manager.GetCustomSoundVOFromConfig("spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->getSoundFileName(), "sounds/spin.wav");
    EXPECT_EQ(spin->getSoundType(), 1);
    EXPECT_TRUE(spin->getIsLoop());
    EXPECT_EQ(spin->getEffectId(), 0u);
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("click")->getSoundFileName(), "sounds/click.wav");
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("nope"), nullptr);
}

TEST_F(PlatformSoundManagerTest, PlaysMusicAndEffectsAsConfigured) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "");
    manager.PlaySound("music");
    manager.PlaySound("click");
    manager.PlaySound("voice");  // unknown type: never plays
    manager.PlaySound("nope");
    auto calls = engine::hosttest::audioCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].action, "playBackgroundMusic");
    EXPECT_EQ(calls[0].path, "sounds/lobby.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].action, "playEffect");
    EXPECT_EQ(calls[1].path, "sounds/click.wav");
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("click")->getEffectId(), calls[1].effectId);
}

TEST_F(PlatformSoundManagerTest, EntryKeepsOnlyItsLastEffect) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "");
    manager.PlaySound("spin");
    manager.PlaySound("spin");
    auto calls = engine::hosttest::audioCalls();
    ASSERT_EQ(calls.size(), 2u);
    unsigned int first = calls[0].effectId, second = calls[1].effectId;
    EXPECT_NE(first, second);
    manager.PauseSound("spin");
    EXPECT_EQ(engine::hosttest::effect(second).state, AudioPlayState::Paused);
    EXPECT_EQ(engine::hosttest::effect(first).state, AudioPlayState::Playing);
    manager.StopSound("spin");
    EXPECT_EQ(engine::hosttest::effect(second).state, AudioPlayState::Stopped);
    EXPECT_EQ(engine::hosttest::effect(first).state, AudioPlayState::Playing);
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("spin")->getEffectId(), 0u);
    // Nothing left to stop or pause for this entry.
    size_t before = engine::hosttest::audioCalls().size();
    manager.StopSound("spin");
    manager.PauseSound("spin");
    EXPECT_EQ(engine::hosttest::audioCalls().size(), before);
}

TEST_F(PlatformSoundManagerTest, MusicEntriesControlWhateverMusicPlays) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "");
    manager.PlaySound("jingle");
    manager.PauseSound("music");
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "sounds/jingle.mp3");
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, AudioPlayState::Paused);
    manager.StopSound("music");
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, AudioPlayState::Stopped);
}

TEST_F(PlatformSoundManagerTest, SkipSilencesPlayingButNotStopping) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "");
    manager.PlaySound("music");
    manager.SetSkipSatus(true);
    manager.PlaySound("click");
    manager.PlaySound("jingle");
    EXPECT_EQ(engine::hosttest::audioCalls().size(), 1u);
    manager.StopSound("music");
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, AudioPlayState::Stopped);
    // The flag survives loads.
    manager.LoadSoundConfigFile("Other.json", "");
    manager.PlaySound("bell");
    EXPECT_EQ(engine::hosttest::audioCalls().size(), 2u);
    manager.SetSkipSatus(false);
    manager.PlaySound("bell");
    EXPECT_EQ(engine::hosttest::audioCalls().back().path, "bell.wav");
}

TEST_F(PlatformSoundManagerTest, EmptyFileNameKeepsSoundsAnotherFileReplacesThem) {
    manager.LoadSoundConfigFile("TestSoundConfig.json", "a/");
    manager.LoadSoundConfigFile("", "b/");
    EXPECT_EQ(manager.getSoundConfigFile(), "");
    EXPECT_EQ(manager.getCustomPath(), "b/");
    EXPECT_NE(manager.GetCustomSoundVOFromConfig("spin"), nullptr);
    manager.LoadSoundConfigFile("Other.json", "");
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("spin"), nullptr);
    EXPECT_NE(manager.GetCustomSoundVOFromConfig("bell"), nullptr);
}

TEST_F(PlatformSoundManagerTest, MissingOrBrokenFileLeavesTheManagerEmpty) {
    for (const char* file : {"Missing.json", "Broken.json"}) {
        PlatformSoundManager empty;
        empty.LoadSoundConfigFile("TestSoundConfig.json", "");
        engine::hosttest::LogCapture log;
        empty.LoadSoundConfigFile(file, "");
        EXPECT_TRUE(log.contains(kCheckFile)) << file;
        EXPECT_FALSE(empty.ValidateLoadedData());
        log.clear();
        empty.PlaySound("music");
        empty.StopSound("music");
        EXPECT_TRUE(log.contains(kBanner));
        EXPECT_TRUE(engine::hosttest::audioCalls().empty());
    }
}

TEST_F(PlatformSoundManagerTest, FileWithoutSoundsLoadsAnEmptySet) {
    engine::hosttest::LogCapture log;
    manager.LoadSoundConfigFile("NoSounds.json", "");
    EXPECT_TRUE(manager.ValidateLoadedData());
    EXPECT_EQ(manager.GetCustomSoundVOFromConfig("music"), nullptr);
    EXPECT_FALSE(log.contains(kBanner));
    EXPECT_FALSE(log.contains(kCheckFile));
}

TEST_F(PlatformSoundManagerTest, PurgeGivesTheSoundsUp) {
    long before = engine::Object::liveObjects();
    {
        PlatformSoundManager scoped;
        scoped.LoadSoundConfigFile("TestSoundConfig.json", "");
        engine::AutoreleasePool::shared().drain();
        EXPECT_GT(engine::Object::liveObjects(), before);
        scoped.PurgeData();
        EXPECT_FALSE(scoped.ValidateLoadedData());
        engine::AutoreleasePool::shared().drain();
        EXPECT_EQ(engine::Object::liveObjects(), before);
        scoped.LoadSoundConfigFile("TestSoundConfig.json", "");
        engine::AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST(CustomSoundVO, WritesItsFieldsBack) {
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(zobrin::ZBRString::createWithString("pop"), "id");
    row->setObject(zobrin::ZBRString::createWithInt(1), "soundType");
    CustomSoundVO* sound = new CustomSoundVO();
    sound->InitWithDictionary(row);
    EXPECT_EQ(sound->getId(), "pop");
    EXPECT_EQ(sound->getSoundFileName(), "");
    EXPECT_FALSE(sound->getIsLoop());
    sound->setSoundFileName("pop.wav");
    sound->setIsLoop(true);
    sound->setEffectId(9);
    engine::Dictionary* written = sound->GetAsDictionary();
    EXPECT_EQ(written->count(), 4u);  // the effect id is not written
    auto text = [written](const char* key) {
        auto* value = dynamic_cast<zobrin::ZBRString*>(written->objectForKey(key));
        return value ? value->getString() : std::string("<missing>");
    };
    EXPECT_EQ(text("id"), "pop");
    EXPECT_EQ(text("soundFileName"), "pop.wav");
    EXPECT_EQ(text("soundType"), "1");
    EXPECT_EQ(text("isLoop"), "1");
}
