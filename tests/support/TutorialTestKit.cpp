/*
 * Turns plain rows into the dictionaries and arrays of the game data and installs them in the data
 * manager. Each row yields a config entry and a page sheet, tied together by the sheet name. It
 * needs the hub's data manager to exist; without one, nothing is installed.
 */
#include "support/TutorialTestKit.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"

namespace zbrtest {

namespace {

// Values are stored as strings, numbers included.
void Put(engine::Dictionary* row, const char* key, const std::string& value) {
    row->setObject(zobrin::ZBRString::createWithString(value), key);
}

}  // namespace

void InstallTutorialSheets(const std::vector<TutorialRow>& rows) {
    kestova::KSGameDataManager* data = kestova::KSGame::GetGameDataManager();
    if (!data) return;
    // Builds a new dictionary holding the old sheets, so sheets that are not replaced below stay
    // available.
    engine::Dictionary* sheets = engine::Dictionary::create();
    if (engine::Dictionary* old = data->getGameData()) {
        for (const std::string& key : old->keys()) sheets->setObject(old->objectForKey(key), key);
    }
    engine::Array* config = engine::Array::create();
    for (const TutorialRow& row : rows) {
        engine::Dictionary* entry = engine::Dictionary::create();
        // Empty optional fields are left out, so the reader meets a missing key and not an empty
        // value.
        if (!row.sheetName.empty()) Put(entry, "sheetName", row.sheetName);
        if (!row.layoutName.empty()) Put(entry, "layoutName", row.layoutName);
        Put(entry, "startTitleText", "Take the tour");
        Put(entry, "startMsgText", "Learn to play");
        Put(entry, "endTitleText", "Well done");
        Put(entry, "endMsgText", "Here is your reward");
        Put(entry, "tutorialReward", std::to_string(row.reward));
        if (!row.initiatedFrom.empty()) Put(entry, "tutorialInitatedFrom", row.initiatedFrom);
        config->addObject(entry);
        engine::Array* pages = engine::Array::create();
        for (const TutorialPageRow& page : row.pages) {
            engine::Dictionary* pageRow = engine::Dictionary::create();
            Put(pageRow, "layout", page.layout);
            Put(pageRow, "message", page.message);
            if (!page.proceedingPoint.empty()) Put(pageRow, "tutorialProceedingPoint", page.proceedingPoint);
            Put(pageRow, "bubbleTweenTimer", std::to_string(page.bubbleTweenTimer));
            pages->addObject(pageRow);
        }
        // Rows without a sheet name share "tutorialTexts", so the last such row's pages win.
        sheets->setObject(pages, row.sheetName.empty() ? "tutorialTexts" : row.sheetName);
    }
    // Set after the copy, so it replaces an earlier config and does not add to it.
    sheets->setObject(config, "tutorialConfig");
    data->setGameData(sheets);
}

// With `pages` 2 this gives three tutorials, "tutorialPages0" to "tutorialPages2", of two default
// pages each. The count must not be negative, as the cast would make it huge.
void InstallPlainTutorials(int pages) {
    std::vector<TutorialRow> rows(3);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].sheetName = "tutorialPages" + std::to_string(i);
        rows[i].pages.resize(static_cast<size_t>(pages));
    }
    InstallTutorialSheets(rows);
}

}  // namespace zbrtest
