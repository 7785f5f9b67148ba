/*
 * Extends the room info fixture with the inventory layouts and label font, then sets the player's
 * identity in the two places it is read from: the user-data manager and the Java side's login
 * answer.
 */
#include "support/InventoryTestKit.h"

#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace zbrtest {

void InventoryTest::SetUp() {
    RoomInfoTest::SetUp();
    const std::filesystem::path fixtures(ZBR_FIXTURES_DIR);
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "inventory"))
        assets.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
    // The tabs' label font, under the name they ask for.
    const std::string font = ReadFile(fixtures / "ui" / "fonts" / "TestFont-hd.fnt");
    assets.emplace_back("IBMPlexSansBold_70.fnt", font);
    assets.emplace_back("IBMPlexSansBold_70-hd.fnt", font);
    assets.emplace_back("TestFont-hd.png", ReadFile(fixtures / "ui" / "fonts" / "TestFont-hd.png"));
    folders.SetPackagedAssets(assets);
    // Starts each test signed out, with an empty id and no session; a test calls Player again to
    // sign in.
    Player("", false);
}

void InventoryTest::TearDown() {
    // The identity is put back while the base fixture's state still stands.
    Player("", false);
    RoomInfoTest::TearDown();
}

void InventoryTest::Player(const std::string& userId, bool facebookSession) {
    kestova::KSGame::GetUserDataManager()->setFacebookID(userId);
    // The class, method and signature together pick the call answered; "()Z" is a method without
    // arguments that returns a boolean.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSFacebookManager", "IsLoggedIn", "()Z",
                                  jni::Value(facebookSession));
}

}  // namespace zbrtest
