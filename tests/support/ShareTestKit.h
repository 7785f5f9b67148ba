// Test support for sharing: the hub with the recording delegate, the local
// game server as the JSON-RPC endpoint (it makes and enables gifting links),
// an "actionSheetConfig" sheet of a few share configurations, the Java side's
// share sheets as recorded calls, and the share sheet's answers given through
// its native callbacks as the Java side gives them. Server calls run on
// worker threads, so suites using it carry "Threads" in the name.
#pragma once

#include "support/HubTestKit.h"
#include "support/LocalGameServer.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace zbrtest {

class ShareTest : public HubTest {
protected:
    static constexpr const char* kBlob = "Lorvane_4801";
    static constexpr const char* kGameVersion = "7.1.0";
    static constexpr const char* kPlatform = "android";

    void SetUp() override;
    void TearDown() override;

    // The standard configurations: "level_up" (event 11, an image),
    // "gift_center" (event 12) and "bingo_round_over" (event 13, empty text).
    static std::string StandardSheet();
    // Game-data sheets, a JSON object text of sheet name to rows; the
    // share-sheet manager takes the new configurations.
    void Sheets(const std::string& json);
    // One frame as the game layer runs it: notifications, tweens, the screens.
    static void Frame();
    // Frames until no server call is pending for a few frames.
    static void Deliver();
    // The "params" of each request of the method the server received.
    std::vector<Json::Value> ParamsOf(const std::string& method);
    // The JSON object text (second parameter) of each such request, parsed.
    std::vector<Json::Value> DataOf(const std::string& method);

    // The share sheets opened so far: text, subject (and image) per call.
    static std::vector<std::vector<std::string>> SharesOpened();
    // The Java side reports a share through the channel, or a cancel.
    static void AnswerShare(const char* medium);
    static void CancelShare();

    LocalGameServer server;
    RecordingDelegate* product = nullptr;
};

}  // namespace zbrtest
