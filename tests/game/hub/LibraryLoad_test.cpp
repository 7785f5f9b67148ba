// What exists once the library is loaded, before the engine calls the game.
// These tests must run before anything else in their process touches the hub.
#include "game/hub/KSGame.h"

#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "net/http/KSRemoteDownloader.h"
#include "store/InAppAdapter.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryLoad, TheHubExistsWithItsDefaults) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(kestova::KSGame::GetInstance(), hub);
    EXPECT_FALSE(hub->IsDelegateInstalled());
    EXPECT_FALSE(hub->getGameLoadingCompleted());
    EXPECT_EQ(static_cast<int>(hub->getCurrentMachineType()), -1);
    EXPECT_FALSE(hub->getLoadLobbyDirectly());
    EXPECT_TRUE(hub->getIsReadyToReload());
}

TEST(LibraryLoad, TheDownloaderManagerIsBuilt) {
    // A static object: it exists (with its observers, made by its constructor)
    // before anything is asked of the library.
    EXPECT_EQ(zobrin::KSRemoteDownloaderManager::_instanceDownloaderManager.retainCount(), 1u);
}

TEST(LibraryLoad, TheStoreProductListIsEmpty) {
    ASSERT_NE(kestova::InAppAdapter::GetProductList(), nullptr);
    EXPECT_EQ(kestova::InAppAdapter::GetProductList()->count(), 0u);
}

TEST(LibraryLoad, TheSharedRandomGeneratorIsReady) {
    for (int i = 0; i < 20; ++i) {
        const int value = zobrin::ZBRUtils::GetRandomInt(3, 5);
        EXPECT_GE(value, 3);
        EXPECT_LE(value, 5);
    }
}

}  // namespace
