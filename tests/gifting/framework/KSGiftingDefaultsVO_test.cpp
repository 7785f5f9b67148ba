// The framework gifting defaults record: every key read from the sheet's row,
// missing keys as 0, false or empty, and the row never written back.
#include "gifting/framework/KSGiftingDefaultsVO.h"

#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

namespace {

using zobrin::KSGiftingDefaultsVO;

// Parses one JSON row and fills a new record from it. The record comes back as a raw pointer, and
// a test may call InitWithDictionary on it again.
KSGiftingDefaultsVO* Read(const std::string& row) {
    auto* record = new KSGiftingDefaultsVO();
    // ParseData returns a general object, so the cast picks out the dictionary. It gives null when
    // the text is not a JSON object, so the row passed in has to be one.
    record->InitWithDictionary(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(row)));
    return record;
}

TEST(KSGiftingDefaultsVO, ReadsEveryKeyOfTheRow) {
    // Numbers and flags are quoted, so the record has to convert them from text instead of finding
    // them ready typed. No two keys share a value, so a field filled from its neighbour's key
    // fails its check. When adding a key, give it a value that is not used yet.
    KSGiftingDefaultsVO* d = Read(R"({"collectiblesLimit": "3", "disableGifting": "true",
        "sentGiftingCooldown": "5000000000", "requestGiftingCooldown": "7200", "giftingCooldown": "60",
        "giftSendLimit": "-1", "giftRequestLimit": "4", "giftInviteLimit": "6", "giftCollectLimit": "8",
        "collectCoinsReplaceText": "t0", "inviteTitle": "t1", "inviteMessage": "t2", "sendTitle": "t3",
        "sendMessage": "t4", "requestTitle": "t5", "requestMessage": "t6", "botGiftCoins": "9000000000",
        "botGiftName": "t7", "botGiftMessage": "t8", "botImageURL": "t9", "sendTitleNonFB": "n1",
        "sendSubTitleNonFB": "n2", "requestTitleNonFB": "n3", "requestSubTitleNonFB": "n4",
        "collectTitleNonFB": "n5", "collectSubTitleNonFB": "n6", "inviteTitleNonFB": "n7",
        "inviteSubTitleNonFB": "n8", "inviteTitleFB": "n9", "inviteSubTitleFB": "n10",
        "mobileInviteTitle": "m1", "mobileInviteImgUrl": "m2", "mobileInviteSubject": "m3",
        "giftCollectLimitExceededMsg": "g1", "giftCollectEmptyMsg": "g2", "giftCollectLeftMsg": "g3",
        "giftSendEmptyMsg": "g4", "giftInviteEmptyMsg": "g5", "giftRequestEmptyMsg": "g6",
        "inboxCollectListCount": "11", "inboxHelpListCount": "12", "inboxInviteListCount": "13",
        "sendTabListCount": "14", "requestTabListCount": "15", "inviteTabListCount": "16"})");
    EXPECT_EQ(d->collectiblesLimit, 3);
    EXPECT_TRUE(d->disableGifting);
    // The value lies above the 32-bit range: cut to 32 bits, 5000000000 would come out as
    // 705032704.
    EXPECT_EQ(d->sentGiftingCooldown, 5000000000LL) << "cool-downs are 64-bit";
    EXPECT_EQ(d->requestGiftingCooldown, 7200);
    EXPECT_EQ(d->giftingCooldown, 60);
    // The sign has to survive the reading, because the inbox treats a send limit of -1 as no
    // limit.
    EXPECT_EQ(d->giftSendLimit, -1);
    EXPECT_EQ(d->giftRequestLimit, 4);
    EXPECT_EQ(d->giftInviteLimit, 6);
    EXPECT_EQ(d->giftCollectLimit, 8);
    // Also beyond 32 bits: a narrowed 9000000000 would read 410065408.
    EXPECT_EQ(d->botGiftCoins, 9000000000LL);
    // Each text field is paired by address with its expected value. The loop's failure message
    // does not name the field, but the expected text does: "n4", for instance, leads back to
    // requestSubTitleNonFB.
    const std::pair<const std::string*, const char*> texts[] = {{&d->collectCoinsReplaceText, "t0"},
                                                                {&d->inviteTitle, "t1"},
                                                                {&d->inviteMessage, "t2"},
                                                                {&d->sendTitle, "t3"},
                                                                {&d->sendMessage, "t4"},
                                                                {&d->requestTitle, "t5"},
                                                                {&d->requestMessage, "t6"},
                                                                {&d->botGiftName, "t7"},
                                                                {&d->botGiftMessage, "t8"},
                                                                {&d->botImageURL, "t9"},
                                                                {&d->sendTitleNonFB, "n1"},
                                                                {&d->sendSubTitleNonFB, "n2"},
                                                                {&d->requestTitleNonFB, "n3"},
                                                                {&d->requestSubTitleNonFB, "n4"},
                                                                {&d->collectTitleNonFB, "n5"},
                                                                {&d->collectSubTitleNonFB, "n6"},
                                                                {&d->inviteTitleNonFB, "n7"},
                                                                {&d->inviteSubTitleNonFB, "n8"},
                                                                {&d->inviteTitleFB, "n9"},
                                                                {&d->inviteSubTitleFB, "n10"},
                                                                {&d->mobileInviteTitle, "m1"},
                                                                {&d->mobileInviteImgUrl, "m2"},
                                                                {&d->mobileInviteSubject, "m3"},
                                                                {&d->giftCollectLimitExceededMsg, "g1"},
                                                                {&d->giftCollectEmptyMsg, "g2"},
                                                                {&d->giftCollectLeftMsg, "g3"},
                                                                {&d->giftSendEmptyMsg, "g4"},
                                                                {&d->giftInviteEmptyMsg, "g5"},
                                                                {&d->giftRequestEmptyMsg, "g6"}};
    // The left side is a std::string, so this compares characters and not pointers.
    for (const auto& text : texts) EXPECT_EQ(*text.first, text.second);
    // The list lengths are copied as plain numbers. The run from 11 to 16 keeps them apart from
    // each other and from the limits above.
    const std::pair<int, int> counts[] = {{d->inboxCollectListCount, 11}, {d->inboxHelpListCount, 12},
                                          {d->inboxInviteListCount, 13},  {d->sendTabListCount, 14},
                                          {d->requestTabListCount, 15},   {d->inviteTabListCount, 16}};
    for (const auto& count : counts) EXPECT_EQ(count.first, count.second);
}

TEST(KSGiftingDefaultsVO, MissingKeysResetAndTheRowIsNeverWrittenBack) {
    // Both keys start with values that differ from their defaults. Otherwise the checks after the
    // second reading would pass even if nothing had been reset.
    KSGiftingDefaultsVO* d = Read(R"({"giftSendLimit": "7", "sendTitle": "Hi"})");
    // A reading of a second row without the keys must not keep the first's values.
    d->InitWithDictionary(
        dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({"x": "1"})")));
    // The second row holds just an unrelated key, so 7 has to fall back to 0 here and "Hi" to an
    // empty text below.
    EXPECT_EQ(d->giftSendLimit, 0);
    EXPECT_EQ(d->sendTitle, "");
    // Neither row names this key, so this checks the default for a missing flag, not a reset from
    // true.
    EXPECT_FALSE(d->disableGifting);

    KSGiftingDefaultsVO* loaded = Read(R"({"giftSendLimit": "7", "sendTitle": "Hi"})");
    // The snapshot is serialised text, so a later change to the dictionary cannot alter it too.
    const std::string before = zobrin::ZBRJSONParser::GetJsonString(loaded->getParameters());
    // The fields are changed directly on the record. If GetAsDictionary built its result from
    // them, or copied them into the row first, the text would contain 99 and "changed".
    loaded->giftSendLimit = 99;
    loaded->sendTitle = "changed";
    // One text comes from getParameters and the other from GetAsDictionary, so the check also
    // needs both to give the same content in the same form.
    EXPECT_EQ(zobrin::ZBRJSONParser::GetJsonString(loaded->GetAsDictionary()), before);
}

}  // namespace
