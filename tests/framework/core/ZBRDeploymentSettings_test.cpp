// Deployment settings: the packaged asset, the committed file and texts that cannot be read.
#include "framework/core/ZBRDeploymentSettings.h"

#include "framework/core/ZBRProcessState.h"
#include "support/JsonRpcTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

namespace {

using zobrin::ZBRDeploymentSettings;

// The reset between tests unloads whatever an earlier test loaded.
TEST(ZBRDeploymentSettings, PackagedAssetIsReadWhenNothingWasLoaded) {
    ASSERT_FALSE(ZBRDeploymentSettings::IsLoaded());
    zbrtest::TempAppFolders folders;
    folders.Reset();
    folders.SetPackagedAssets({{"deployment.json", "{\"requestKeySecret\":\"from-the-package\"}"}});
    EXPECT_EQ(ZBRDeploymentSettings::GetString(ZBRDeploymentSettings::kRequestKeySecret), "from-the-package");
    EXPECT_TRUE(ZBRDeploymentSettings::IsLoaded());
}

TEST(ZBRDeploymentSettings, CommittedFileNamesTheSecretAndThePackage) {
    ASSERT_TRUE(ZBRDeploymentSettings::LoadFromFile(zbrtest::DeploymentSettingsPath()));
    EXPECT_FALSE(ZBRDeploymentSettings::GetString("requestKeySecret").empty());
    EXPECT_FALSE(ZBRDeploymentSettings::GetString("packageName").empty());
}

TEST(ZBRDeploymentSettings, UnreadableSettingsChangeNothing) {
    ASSERT_TRUE(ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"s1\",\"count\":3}"));
    EXPECT_FALSE(ZBRDeploymentSettings::LoadFromText("[1,2]"));
    EXPECT_FALSE(ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":"));
    EXPECT_FALSE(ZBRDeploymentSettings::LoadFromFile("/nonexistent/deployment.json"));
    // Deeper than the reader goes: refused like any other unreadable text.
    EXPECT_FALSE(ZBRDeploymentSettings::LoadFromText(std::string(1000, '[')));
    EXPECT_FALSE(
        ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"s2\",\"x\":" + std::string(1000, '[')));
    EXPECT_EQ(ZBRDeploymentSettings::GetString("requestKeySecret"), "s1");
    // Only texts are settings; anything else reads as the fallback.
    EXPECT_EQ(ZBRDeploymentSettings::GetString("count", "none"), "none");
    EXPECT_EQ(ZBRDeploymentSettings::GetString("missing", "none"), "none");
}

// A secret loaded by one test never signs the requests of the next: after the
// reset the packaged asset is looked for again, as after library load.
TEST(ZBRDeploymentSettings, TheProcessStateResetUnloadsTheSettings) {
    zbrtest::TempAppFolders folders;
    folders.Reset();
    folders.SetPackagedAssets({{"deployment.json", "{\"requestKeySecret\":\"from-the-package\"}"}});
    ASSERT_TRUE(ZBRDeploymentSettings::LoadFromText("{\"requestKeySecret\":\"loaded\"}"));
    zobrin::ZBRProcessState::Reset();
    EXPECT_FALSE(ZBRDeploymentSettings::IsLoaded());
    EXPECT_EQ(ZBRDeploymentSettings::GetString(ZBRDeploymentSettings::kRequestKeySecret), "from-the-package");
}

}  // namespace
