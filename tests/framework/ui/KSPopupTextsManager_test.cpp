// Popup texts from the "popupTexts" sheet: loaded on the first lookup that
// finds the sheet, line breaks written as backslash-n turned once, the later
// of two rows with one key, missing keys and a missing sheet (retried); and
// the message-text records of "platformMessageTexts".
#include "framework/ui/KSPopupTextsManager.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/KSMessageTextVO.h"
#include "framework/ui/KSPopupTextVO.h"
#include "game/data/KSGameDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSGameDataManager;
using zobrin::KSPopupTextsManager;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Builds one dictionary per row, in the order given. Rows is a vector of pairs and not a map, so a
// key can occur twice and the order of the duplicates is kept. The column names are parameters
// because the two sheets name theirs differently.
engine::Array* Sheet(const Rows& rows, const char* keyColumn, const char* valueColumn) {
    engine::Array* sheet = engine::Array::create();
    for (const auto& row : rows) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(zobrin::ZBRString::createWithString(row.first), keyColumn);
        entry->setObject(zobrin::ZBRString::createWithString(row.second), valueColumn);
        sheet->addObject(entry);
    }
    return sheet;
}

class KSPopupTextsManagerTest : public ::testing::Test {
protected:
    // The game data manager is a singleton, so a sheet left in it would reach the next test; the
    // missing-sheet test depends on starting without one.
    void TearDown() override { KSGameDataManager::GetInstance()->setGameData(nullptr); }
    // Replaces the whole set of sheets. A null argument leaves its key out, which is how a missing
    // sheet is simulated.
    static void SetSheets(engine::Array* popupTexts, engine::Array* messages = nullptr) {
        engine::Dictionary* sheets = engine::Dictionary::create();
        if (popupTexts) sheets->setObject(popupTexts, "popupTexts");
        if (messages) sheets->setObject(messages, "platformMessageTexts");
        KSGameDataManager::GetInstance()->setGameData(sheets);
    }
    // A new manager for each test, so texts loaded in one aren't still held in the next.
    KSPopupTextsManager texts;
};

// The doubled backslash in the source is a single one in the string, so the sheet holds a
// backslash followed by the letter n. The repeated lookup shows that the stored text stays the
// same, and a backslash before a space is left alone.
TEST_F(KSPopupTextsManagerTest, LineBreaksWrittenAsBackslashNAreTurnedOnce) {
    SetSheets(
        Sheet({{"Two", "first\\nsecond\\nthird"}, {"Plain", "no break \\ here"}}, "textKey", "textValue"));
    EXPECT_EQ(texts.GetPopupText("Two"), "first\nsecond\nthird");
    EXPECT_EQ(texts.GetPopupText("Two"), "first\nsecond\nthird");
    EXPECT_EQ(texts.GetPopupText("Plain"), "no break \\ here");
}

// Rows are taken in sheet order, so "new" replaces "old". A different case or a trailing space
// makes a different key.
TEST_F(KSPopupTextsManagerTest, TheLaterOfTwoRowsWithOneKeyIsReturnedAndKeysAreExact) {
    SetSheets(Sheet({{"Title", "old"}, {"Title", "new"}}, "textKey", "textValue"));
    EXPECT_EQ(texts.GetPopupText("Title"), "new");
    engine::hosttest::LogCapture log;
    EXPECT_EQ(texts.GetPopupText("title"), "");
    EXPECT_EQ(texts.GetPopupText("Title "), "");
    EXPECT_TRUE(log.contains("KSPopupTextsManager: No text found for key - title"));
}

// A lookup that finds no sheet doesn't count as loading, so the next one tries again. Once a sheet
// has been read, even by a lookup whose key it lacks, it isn't read again.
TEST_F(KSPopupTextsManagerTest, AMissingSheetIsTriedAgainAndOnceLoadedTheTextsStay) {
    engine::hosttest::LogCapture log;
    EXPECT_EQ(texts.GetPopupText("Title"), "");
    EXPECT_EQ(texts.GetLoadedTextCount(), 0u);
    SetSheets(Sheet({{"Title", "Welcome"}}, "textKey", "textValue"));
    EXPECT_EQ(texts.GetPopupText("Missing"), "") << "loads the sheet, lacks the key";
    EXPECT_EQ(texts.GetLoadedTextCount(), 1u);
    // A refresh of the game data does not reload them.
    SetSheets(Sheet({{"Title", "Changed"}}, "textKey", "textValue"));
    EXPECT_EQ(texts.GetPopupText("Title"), "Welcome");
}

TEST_F(KSPopupTextsManagerTest, MessageTextsAreRecordsByKey) {
    SetSheets(nullptr, Sheet({{"NetworkDisconnectText", "No connection"}}, "messageKey", "messageBody"));
    engine::Dictionary* messages = KSGameDataManager::GetInstance()->GetVODictionary<zobrin::KSMessageTextVO>(
        "platformMessageTexts", "messageKey");
    // The dictionary hands back a base object; the cast gives null for a missing key or another
    // type, and the assertion then stops the test before the record is read.
    auto* record = dynamic_cast<zobrin::KSMessageTextVO*>(messages->objectForKey("NetworkDisconnectText"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->messageBody, "No connection");
    // An unknown sheet yields an empty dictionary rather than null, so callers can use the result
    // directly.
    EXPECT_EQ(KSGameDataManager::GetInstance()
                  ->GetVODictionary<zobrin::KSMessageTextVO>("nothing", "messageKey")
                  ->count(),
              0u);
}

}  // namespace
