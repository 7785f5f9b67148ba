#include "platform/KSGenericUtils.h"
#include "java/JavaSideControl.h"

#include <gtest/gtest.h>

using kestova::KSGenericUtils;
namespace control = jni::hosttest;

namespace {

class KSGenericUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { control::resetJavaSide(); }
    void TearDown() override { control::setNetworkConnected(true); }
};

TEST_F(KSGenericUtilsTest, NetworkAnswerComesFromTheJavaSide) {
    EXPECT_TRUE(KSGenericUtils::IsConnectedToNetwork());
    control::setNetworkConnected(false);
    EXPECT_FALSE(KSGenericUtils::GetInstance()->IsConnectedToNetwork());
    std::vector<control::RecordedCall> calls =
        control::recordedCallsTo("com/zobrin/zbrjavalib/KSGenericUtils", "IsConnectedToNetwork");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].signature, "()Z");
}

TEST_F(KSGenericUtilsTest, NoJavaMethodMeansNotConnected) {
    control::removeStaticMethod("com/zobrin/zbrjavalib/KSGenericUtils", "IsConnectedToNetwork", "()Z");
    EXPECT_FALSE(KSGenericUtils::IsConnectedToNetwork());
    EXPECT_EQ(KSGenericUtils::GetInstance(), KSGenericUtils::GetInstance());
}

}  // namespace
