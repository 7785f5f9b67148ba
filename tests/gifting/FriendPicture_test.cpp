// A friend's picture address: the Graph API host, the id as the URL encoder
// gives it, and the square-picture query, whichever characters the id holds.
#include "gifting/FriendPicture.h"

#include "framework/core/ZBRUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lvb::FriendPicture;
using zobrin::ZBRUtils;

class FriendPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedHost = ZBRUtils::GetGraphAPIURL();
        ZBRUtils::SetGraphAPIURL("https://graph.example.test/v9.0");
    }
    void TearDown() override { ZBRUtils::SetGraphAPIURL(savedHost); }

    std::string savedHost;
};

TEST_F(FriendPictureTest, URLCarriesTheIdAsTheEncoderGivesIt) {
    // Ids the encoder keeps are put in directly; the rest must still come
    // out exactly as the encoder writes them.
    const std::string ids[] = {
        "100042", "", "AZaz09-_.~", "a b", "a&b=c?d#e", "a/b", "100%25", "na\xC3\xAFve", "~.~", "+1", "x\ty",
    };
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FriendPicture::URL(id), "https://graph.example.test/v9.0/" + ZBRUtils::urlEncode(id) +
                                              "/picture?type=square&width=50&height=50");
    }
}

TEST_F(FriendPictureTest, URLFollowsAChangedHost) {
    EXPECT_EQ(FriendPicture::URL("7"),
              "https://graph.example.test/v9.0/7/picture?type=square&width=50&height=50");
    ZBRUtils::SetGraphAPIURL("https://other.example.test");
    EXPECT_EQ(FriendPicture::URL("7"), "https://other.example.test/7/picture?type=square&width=50&height=50");
}

}  // namespace
