// The weighted picks' draws: the C library's generator until a generator is
// installed (so the seed set at launch governs them), the installed one
// afterwards, and the C library's again once it is taken away.
#include "rewards/dailybonus/DailyBonusRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using zobrin::DailyBonusRandom;

std::vector<int> ThreeDraws() {
    return {DailyBonusRandom::Rand(), DailyBonusRandom::Rand(), DailyBonusRandom::Rand()};
}

TEST(DailyBonusRandomTest, DrawsFollowTheCLibraryUnlessAGeneratorIsInstalled) {
    std::srand(1234);
    const std::vector<int> seeded{std::rand(), std::rand(), std::rand()};
    std::srand(1234);
    EXPECT_EQ(ThreeDraws(), seeded);

    int calls = 0;
    DailyBonusRandom::SetGenerator([&calls] { return 7000 + calls++; });
    std::srand(1234);
    EXPECT_EQ(ThreeDraws(), (std::vector<int>{7000, 7001, 7002}));
    EXPECT_EQ(std::rand(), seeded[0]) << "an installed generator leaves the C library's sequence alone";

    DailyBonusRandom::SetGenerator({});
    std::srand(1234);
    EXPECT_EQ(ThreeDraws(), seeded);
    EXPECT_EQ(calls, 3);
}

}  // namespace
