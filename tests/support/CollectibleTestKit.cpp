/*
 * Prepares the data that collectible widgets read: packaged layouts and fonts, the player's two
 * sheets, the pack records of the download manager and pictures on disk. SetUp starts with empty
 * sheets and a full package; a test then adds packs, entries and pictures before it builds a
 * widget and runs its frames. Packs has to come before SetPackStatus, which changes a record that
 * must already exist.
 */
#include "support/CollectibleTestKit.h"

#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/data/KSGameDataManager.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "support/TempAppFolders.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

namespace {

std::string TextOf(engine::Dictionary* dictionary, const std::string& id) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(id)) : nullptr;
    return text ? text->getString() : "<none>";
}

}  // namespace

void CollectibleTest::SetUp() {
    RoomInfoTest::SetUp();
    // Both sheets are present but empty; Souvenir and Owned write into the player's dictionaries
    // without a null check.
    Record(R"({"souvenirs":{},"collectibles":{}})");
    PackageAssets("certificates");
}

void CollectibleTest::PackageAssets(const std::string& certificates) {
    // The list is built whole on each call, so a test that changes only the certificates still
    // hands over the layouts and fonts.
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", certificates}};
    const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "collectibles"))
        assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "ui" / "fonts"))
        assets.emplace_back("fonts/" + entry.path().filename().string(), ReadFile(entry.path()));
    // The one test font is packaged at the root under two further names, plain and "-hd", while
    // its picture keeps its own name.
    const std::string font = ReadFile(fixtures / "ui" / "fonts" / "TestFont-hd.fnt");
    assets.emplace_back("IBMPlexSansSemiBold_70.fnt", font);
    assets.emplace_back("IBMPlexSansSemiBold_70-hd.fnt", font);
    assets.emplace_back("TestFont-hd.png", ReadFile(fixtures / "ui" / "fonts" / "TestFont-hd.png"));
    folders.SetPackagedAssets(assets);
}

void CollectibleTest::Packs(const std::vector<std::pair<std::string, std::string>>& packs) {
    std::string rows;
    // The pack ("a", "b") becomes
    // {"id":"a","fileDestination":"b","assetURL":"p/a.zip","md5":"x","version":1}, with a comma
    // before each row but the first. The texts go in unescaped, so they must hold no quotes or
    // backslashes.
    for (const auto& [id, folder] : packs)
        rows += std::string(rows.empty() ? "" : ",") + R"({"id":")" + id + R"(","fileDestination":")" +
                folder + R"(","assetURL":"p/)" + id + R"(.zip","md5":"x","version":1})";
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"casinoAssets":[)" + rows + R"(],"BingoMachineConfig":{"machines":[]}})"));
    ASSERT_NE(data, nullptr);
    kestova::KSGameDataManager::GetInstance()->setMachineData(data);
    // The old manager is dropped and a new one set up after the machine data is in place, so that
    // it knows these packs. Statuses set earlier are lost.
    zobrin::KSAssetDownloadManager::Purge();
    zobrin::KSAssetDownloadManager::GetInstance()->InitAssetDownloadManager();
}

void CollectibleTest::SetPackStatus(const std::string& id, int status) {
    zobrin::AssetsVO* pack = zobrin::KSAssetDownloadManager::GetInstance()->GetAssetRecord(id);
    ASSERT_NE(pack, nullptr) << id;
    // Written straight into the record: no download runs and no file appears, so a test adds the
    // pictures it needs itself.
    pack->assetStatus = status;
}

void CollectibleTest::Picture(const std::string& relativePath) {
    TempAppFolders::WriteDocument(relativePath, MakePNG(20, 20));
}

engine::Array* CollectibleTest::Ids(const std::vector<std::string>& ids) {
    auto* list = engine::Array::create();
    for (const std::string& id : ids) list->addObject(engine::String::create(id));
    return list;
}

void CollectibleTest::Souvenir(const std::string& id, const std::string& value) {
    record->GetCollectibleDictionary()->setObject(engine::String::create(value), id);
}

void CollectibleTest::Owned(const std::string& id, const std::string& value) {
    record->GetCollectibleStates()->setObject(engine::String::create(value), id);
}

std::string CollectibleTest::SouvenirOf(const std::string& id) const {
    return TextOf(record->GetCollectibleDictionary(), id);
}

std::string CollectibleTest::OwnedOf(const std::string& id) const {
    return TextOf(record->GetCollectibleStates(), id);
}

void CollectibleTest::Updates(zobrin::KSWidgetView* view, int count) {
    // The scroller's pages build, and then update, their tiles from their first draw.
    for (int i = 0; i < count; ++i) {
        view->Draw();
        view->UpdateWidgets();
    }
}

}  // namespace zbrtest
