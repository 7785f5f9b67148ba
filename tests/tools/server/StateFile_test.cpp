// The local game server's state file holds exactly what its handlers keep:
// after the form reports a run sends (the campaign service's, the error
// service's) the server has no word that the state does not last, and one
// started again on the file keeps the same.
#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ServerStateFile, FormReportsLastExactlyAcrossARestart) {
    const struct {
        const char* path;
        const char* body;
        const char* kept;
    } cases[] = {
        {"/confirmCampaign.php",
         "userID=Lorvane_1&appID=app&appPlatform=P_ANDROID&appVersionNumber=2.4.0&trackingID=t-1&af_data=%7B%"
         "7D",
         "campaign"},
        {"/updateAttribution.php",
         "userID=Lorvane_1&appID=app&appPlatform=P_ANDROID&appVersionNumber=2.5.0&trackingID=t-2&af_data=x+y",
         "campaign"},
        {"/error_tracker.php", "error_tag=Leaderboard&error_message=no+layout&owner_id=7", "error_tracker"},
    };
    zbrtest::TempAppFolders folders;
    folders.Reset();
    zbrtest::LocalGameServer::Options options;
    options.stateFile = zbrtest::TempAppFolders::ScratchPath() + "/server-state.json";
    options.errorFile = zbrtest::TempAppFolders::ScratchPath() + "/server-errors.txt";
    Json::Value kept(Json::objectValue);
    {
        zbrtest::LocalGameServer first(options);
        ASSERT_TRUE(first.IsRunning());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path);
            EXPECT_TRUE(first.PostForm(c.path, c.body));
        }
        for (const auto& c : cases) kept[c.kept] = first.Kept(c.kept);
    }
    EXPECT_EQ(FileText(options.errorFile).find("does not last exactly"), std::string::npos)
        << FileText(options.errorFile);
    zbrtest::LocalGameServer second(options);
    ASSERT_TRUE(second.IsRunning());
    for (const std::string& name : kept.getMemberNames()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(kept[name].isNull());
        EXPECT_EQ(second.Kept(name), kept[name]);
    }
}

}  // namespace
