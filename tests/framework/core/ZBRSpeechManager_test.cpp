// Speech data: loading, replacing and keeping it.
#include "framework/core/ZBRSpeechManager.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

using zobrin::ZBRSpeechManager;

namespace {
// Loads packaged JSON through the speech manager and checks what it holds after each load. A
// missing or empty asset is refused and leaves the earlier data in place, while other text
// replaces it, even when parsing yields nothing. The data outlives the autorelease pool, and each
// step builds on the state left by the one before.
class ZBRSpeechManagerTest : public zbrtest::TempAppFoldersTest {};

std::string Greeting(engine::Object* data) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(data);
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey("hello")) : nullptr;
    return text ? text->getString() : "<none>";
}
}  // namespace

// One test: the manager is a process-wide singleton, so the steps run in order.
TEST_F(ZBRSpeechManagerTest, LoadsReplacesAndKeepsData) {
    folders.SetPackagedAssets({{"speech/intro.json", R"({"hello": "Welcome!"})"},
                               {"speech/list.json", R"(["a", "b"])"},
                               {"speech/empty.json", ""},
                               {"speech/broken.json", "{not json"}});
    ZBRSpeechManager* speech = ZBRSpeechManager::GetInstance();
    EXPECT_EQ(speech, ZBRSpeechManager::GetInstance());
    auto* initial = dynamic_cast<engine::Dictionary*>(speech->getSpeechData());
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->count(), 0u);

    // The name is given without its extension: "speech/intro" finds speech/intro.json.
    EXPECT_TRUE(speech->LoadSpeechDataFromJSON("speech/intro"));
    EXPECT_EQ(Greeting(speech->getSpeechData()), "Welcome!");
    // The manager holds the data past the frame that parsed it.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(Greeting(speech->getSpeechData()), "Welcome!");

    EXPECT_FALSE(speech->LoadSpeechDataFromJSON("speech/missing"));
    EXPECT_FALSE(speech->LoadSpeechDataFromJSON("speech/empty"));
    EXPECT_EQ(Greeting(speech->getSpeechData()), "Welcome!");

    // The top level may also be an array.
    EXPECT_TRUE(speech->LoadSpeechDataFromJSON("speech/list"));
    auto* list = dynamic_cast<engine::Array*>(speech->getSpeechData());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);

    EXPECT_TRUE(speech->LoadSpeechDataFromJSON("speech/broken"));
    // Unparsable text counts as loaded, but the data is then null, so callers must check the
    // pointer too.
    EXPECT_EQ(speech->getSpeechData(), nullptr);
}
