/*
 * Makes popups by scene name and puts them on the popup manager's queue, so that they can be
 * pictured. Scenes lists them, OpenScene makes one, and LeaveScene closes it through the base
 * class. The level-up scenes take their numbers from the served sheet through Text and Number,
 * while two other scenes go through the hub's own popup loading. StockInbox supplies the inbox's
 * messages, so it belongs before the "inbox" scene is opened.
 */
#include "host/GalleryScenes.h"

#include "analytics/KSPlatformSDKManager.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/KSPopupScreen.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "java/JavaSideControl.h"
#include "rewards/freecoins/GetFreeCoinsPopup.h"
#include "rewards/levelup/KSCasinoLevelUpPopup.h"
#include "rewards/levelup/KSLevelUpPopUp.h"
#include "rewards/popups/ForceUpdateRewardPopup.h"

#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hostgallery {

namespace {

const char kMarketingClass[] = "com/zobrin/zbrjavalib/KSLeanplumManager";

// A null row, a missing key and a value that is not a String all read as an empty text, so callers
// need no checks of their own.
std::string Text(engine::Dictionary* row, const char* key) {
    auto* value = row ? dynamic_cast<engine::String*>(row->objectForKey(key)) : nullptr;
    return value ? value->getString() : std::string();
}

// strtoll takes the leading number: "1500" gives 1500, and an empty text, so also a missing key,
// gives 0.
int64_t Number(engine::Dictionary* row, const char* key) {
    return std::strtoll(Text(row, key).c_str(), nullptr, 10);
}

// The served "LevelData" row of the player's next level, whose number goes
// to *level; null, with the reason in *error, when the game data has none.
engine::Dictionary* NextLevelRow(int64_t* level, std::string* error) {
    *level = kestova::KSLevelManager::GetInstance()->GetCurrentLevel() + 1;
    if (engine::Array* rows = kestova::KSGameDataManager::GetInstance()->getSheetData("LevelData")) {
        for (engine::Object* item : *rows) {
            auto* row = dynamic_cast<engine::Dictionary*>(item);
            // Ids are compared as text: at level 4 the row wanted is the one whose id reads
            // exactly "5". Items that are not dictionaries are passed over.
            if (row && Text(row, "id") == std::to_string(*level)) return row;
        }
    }
    *error = "the game data has no \"LevelData\" row for level " + std::to_string(*level);
    return nullptr;
}

// The casino level-up popup of the player's next level, with that level's
// coins and power-ups, as "LEVEL_UP" raises it; it has no delegate, so its
// collect pays nothing.
zobrin::KSPopupScreen* LevelUp(std::string* error) {
    int64_t level = 0;
    engine::Dictionary* row = NextLevelRow(&level, error);
    if (!row) return nullptr;
    auto* popup = new kestova::KSCasinoLevelUpPopup();
    popup->SetLevelUpParams(nullptr, level, kestova::KSGame::GetInstance()->getCurrentScreen());
    popup->SetReward(kestova::KSLevelUp::kSecondaryReward, Number(row, "reward"));
    popup->SetReward(kestova::KSLevelUp::kTertiaryReward, Number(row, "reward2"));
    return popup;
}

// The second level-up popup of the player's next level with that level's
// coins; without a delegate its collect pays nothing.
zobrin::KSPopupScreen* LevelUpBadge(std::string* error) {
    int64_t level = 0;
    engine::Dictionary* row = NextLevelRow(&level, error);
    if (!row) return nullptr;
    return new kestova::KSLevelUpPopUp(nullptr, level, Number(row, "reward"), "", false);
}

zobrin::KSPopupScreen* FreeCoins(std::string* error) {
    // Checked before the popup is made, so a missing sheet is reported through *error and nothing
    // is queued.
    if (!kestova::KSGameDataManager::GetInstance()->getSheetData("freeCoinsConfig")) {
        *error = "the game data has no \"freeCoinsConfig\" sheet";
        return nullptr;
    }
    return new kestova::GetFreeCoinsPopup("gallery");
}

}  // namespace

const std::vector<Scene>& Scenes() {
    // Built at the first call and kept, so the returned reference stays valid. A name added here
    // also needs a branch in OpenScene, which refuses names it does not know.
    static const std::vector<Scene> scenes = {
        {"level-up", "the casino level-up popup of the next level", 100},
        {"level-up-badge", "the second level-up popup with the next level's badge and coins", 240},
        {"free-coins", "the free-coins popup with the served offers", 60},
        {"reward", "the generic reward popup of 500 coins", 60},
        {"update-reward", "the update's coin boost", 60},
        {"inbox", "the app inbox with two messages", 60},
    };
    return scenes;
}

zobrin::KSPopupScreen* OpenScene(const std::string& screen, std::string* error) {
    zobrin::KSPopupScreen* popup = nullptr;
    if (screen == "level-up") {
        popup = LevelUp(error);
    } else if (screen == "level-up-badge") {
        popup = LevelUpBadge(error);
    } else if (screen == "free-coins") {
        popup = FreeCoins(error);
    } else if (screen == "update-reward") {
        popup = new kestova::ForceUpdateRewardPopup();
    } else if (screen == "reward" || screen == "inbox") {
        // Through the product's popup factory, as a launch link or the HUD's inbox button opens them.
        kestova::KSGame* hub = kestova::KSGame::GetInstance();
        zobrin::KSPopupManager* popups = zobrin::KSPopupManager::GetInstance();
        // The queue's length tells whether LoadPopup made a popup: with 2 queued before and 3
        // after, the new one is read from index 2.
        const int before = popups->GetPopupQueueSize();
        engine::Dictionary* parameters = nullptr;
        if (screen == "reward") {
            parameters = engine::Dictionary::create();
            parameters->setObject(zobrin::ZBRString::createWithString("500"), "coins");
        }
        hub->LoadPopup(screen == "reward" ? "GenericReward" : "AppInbox", false, false, parameters);
        if (popups->GetPopupQueueSize() == before) {
            *error = "the product made no popup for it";
            return nullptr;
        }
        // Returned from here because this popup is already queued; the AddPopup below would queue
        // it a second time.
        return popups->GetQueuedPopup(popups->GetPopupQueueSize() - 1);
    } else {
        *error = "no gallery scene \"" + screen + "\"";
    }
    // Only popups made in this file get here with a pointer. Null means that *error already holds
    // the reason, and the queue is left alone.
    if (popup) zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    return popup;
}

// Copies both pictures first and registers the answer last, so a failed copy leaves the Java side
// and the adapter untouched.
bool StockInbox(const std::string& packageFolder, std::string* error) {
    namespace fs = std::filesystem;
    Json::Value messages(Json::arrayValue);
    // Short enough for one line of the subtitle's box.
    const char* const texts[][2] = {{"Double XP today", "Every round counts twice"},
                                    {"A new room is open", "Find it on the map"}};
    for (int i = 0; i < 2; ++i) {
        const std::string picture = "AppInboxMessage" + std::to_string(i + 1) + ".png";
        const std::string copy = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(picture);
        std::error_code failure;
        // Overwriting lets a later run succeed with the copies of an earlier one still in the
        // documents folder.
        fs::copy_file(fs::path(packageFolder) / picture, copy, fs::copy_options::overwrite_existing, failure);
        if (failure) {
            *error = "the inbox picture " + picture + " cannot be copied: " + failure.message();
            return false;
        }
        Json::Value message;
        message["messageId"] = "gallery-" + std::to_string(i + 1);
        message["title"] = texts[i][0];
        message["subtitle"] = texts[i][1];
        // The message names the copy in the documents folder, not the package's own file.
        message["imageFilePath"] = copy;
        message["isRead"] = false;
        messages.append(message);
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Registered before the adapter is started, so the answer is in place for whatever the adapter
    // asks from its start on.
    jni::hosttest::registerAnswer(kMarketingClass, "GetInboxMessages", "()Ljava/lang/String;",
                                  jni::Value(Json::writeString(writer, messages)));
    kestova::KSPlatformSDKManager::GetInstance()->InitializeLeanplum(false, "gallery", "", "");
    return true;
}

void LeaveScene(zobrin::KSPopupScreen* popup) {
    // The qualified name switches off virtual dispatch: the base class's ClosePopUp runs even
    // where the popup's class overrides it. A null popup is accepted.
    if (popup) popup->zobrin::KSPopupScreen::ClosePopUp();
}

}  // namespace hostgallery
