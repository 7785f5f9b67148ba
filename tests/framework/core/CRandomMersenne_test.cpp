// The Mersenne Twister against a reference copy: both seedings with their discards, raw outputs and the
// ranged draws.
#include "framework/core/CRandomMersenne.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

using zobrin::CRandomMersenne;

namespace {

// The reference MT19937 (one-word and key-array seeding, generation and
// tempering), kept apart from the class under test.
class ReferenceMT {
public:
    // Unsigned arithmetic wraps at 2^32, as the algorithm requires. The loop leaves mti at N, so
    // the first Next() renews the whole state before giving a word.
    void InitGenrand(uint32_t s) {
        mt[0] = s;
        for (mti = 1; mti < N; ++mti) mt[mti] = 1812433253u * (mt[mti - 1] ^ (mt[mti - 1] >> 30)) + mti;
    }
    // Needs at least one key word, since key[j] is read in the first round.
    void InitByArray(const uint32_t* key, int length) {
        InitGenrand(19650218u);
        int i = 1, j = 0;
        // Runs for the longer of state and key: 624 rounds for 4 words, 700 for 700, so each key
        // word is mixed in at least once.
        for (int k = N > length ? N : length; k; --k) {
            mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[j] + j;
            ++i, ++j;
            // Word 0 serves as the predecessor of word 1, so the last word is copied there before
            // the index starts over at 1.
            if (i >= N) mt[0] = mt[N - 1], i = 1;
            if (j >= length) j = 0;
        }
        for (int k = N - 1; k; --k) {
            mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - i;
            ++i;
            if (i >= N) mt[0] = mt[N - 1], i = 1;
        }
        // Guarantees that the state is not all zero, from which the generator would never get
        // away.
        mt[0] = 0x80000000u;
    }
    // One of the seedings must have run first, because the state has no starting values.
    uint32_t Next() {
        if (mti >= N) {
            for (int kk = 0; kk < N; ++kk) {
                uint32_t y = (mt[kk] & 0x80000000u) | (mt[(kk + 1) % N] & 0x7fffffffu);
                // Works in place: from kk = 227 on, (kk + 397) % 624 reads words already renewed
                // in this pass, which the algorithm relies on.
                mt[kk] = mt[(kk + M) % N] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
            }
            mti = 0;
        }
        uint32_t y = mt[mti++];
        // Each step works on the result of the one before, so their order matters.
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

private:
    static constexpr int N = 624, M = 397;
    uint32_t mt[N];
    int mti = N + 1;
};

std::vector<uint32_t> ReferenceFromSeed(uint32_t seed, int count) {
    ReferenceMT ref;
    ref.InitGenrand(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(ref.Next());
    return out;
}

}  // namespace

// Published outputs of MT19937, to make sure the reference above is the real one.
TEST(CRandomMersenneReference, MatchesPublishedOutputs) {
    EXPECT_EQ(ReferenceFromSeed(5489u, 1)[0], 3499211612u);
    // The ten-thousandth output lies in the 17th renewal of the state, so this covers the renewal
    // as well as the seeding.
    EXPECT_EQ(ReferenceFromSeed(5489u, 10000)[9999], 4123659995u);
    ReferenceMT ref;
    const uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    ref.InitByArray(key, 4);
    const uint32_t published[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (uint32_t expected : published) EXPECT_EQ(ref.Next(), expected);
}

// Output i of the class must equal reference output 37 + i. Negative seeds are taken by their
// bits, so -1 seeds as 0xFFFFFFFF, and 2000 draws span several renewals of the state.
TEST(CRandomMersenne, SeedingDiscards37ReferenceOutputs) {
    for (int seed : {5489, 0, -1, 19650218, INT_MIN}) {
        std::vector<uint32_t> expected = ReferenceFromSeed(static_cast<uint32_t>(seed), 37 + 2000);
        CRandomMersenne random(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.BRandom(), expected[37 + i]) << seed << " @" << i;
    }
}

TEST(CRandomMersenne, RandomInitReseeds) {
    CRandomMersenne random(1);
    random.BRandom();
    random.RandomInit(5489);
    // Index 37 is the 38th reference output, the first after the discards; the earlier seed and
    // draw leave no trace.
    EXPECT_EQ(random.BRandom(), ReferenceFromSeed(5489u, 38)[37]);
}

TEST(CRandomMersenne, InitByArrayDiscards625ReferenceOutputs) {
    const int keys[] = {0x123, 0x234, 0x345, 0x456};
    const uint32_t ukeys[] = {0x123, 0x234, 0x345, 0x456};
    ReferenceMT ref;
    ref.InitByArray(ukeys, 4);
    for (int i = 0; i < 625; ++i) ref.Next();
    CRandomMersenne random(7);
    random.RandomInitByArray(keys, 4);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.BRandom(), ref.Next()) << i;

    // Longer key arrays than the state take the other branch of the mixing loop.
    std::vector<int> longKeys(700);
    std::vector<uint32_t> longUKeys(700);
    // The same bits go to both generators, as int and as uint32_t. The largest product, 699 *
    // 7919, is far within the range of int.
    for (int i = 0; i < 700; ++i) longKeys[i] = -i * 7919, longUKeys[i] = static_cast<uint32_t>(longKeys[i]);
    ReferenceMT longRef;
    longRef.InitByArray(longUKeys.data(), 700);
    for (int i = 0; i < 625; ++i) longRef.Next();
    random.RandomInitByArray(longKeys.data(), 700);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.BRandom(), longRef.Next()) << i;
}

// With no key words the mixing is skipped altogether and the array is not read, although the 625
// discards still happen.
TEST(CRandomMersenne, InitByEmptyArrayIsTheBaseSeedingThen625Discards) {
    const int keys[] = {1, 2, 3};
    const std::vector<uint32_t> expected = ReferenceFromSeed(19650218u, 625 + 1000);
    for (int count : {0, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        CRandomMersenne random(7);
        random.RandomInitByArray(keys, count);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.BRandom(), expected[625 + i]) << i;
    }
}

// Two generators with one seed stay in step only if Random() uses exactly one raw output per call.
// The largest result is 4294967295 / 4294967296, just below 1.
TEST(CRandomMersenne, RandomIsBRandomOver2To32) {
    CRandomMersenne a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        double r = a.Random();
        EXPECT_EQ(r, b.BRandom() / 4294967296.0);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
}

TEST(CRandomMersenne, IRandomStaysInRange) {
    CRandomMersenne random(3);
    struct Range {
        int min, max;
    } ranges[] = {{0, 1}, {-5, 5}, {1, 6}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const Range& r : ranges) {
        for (int i = 0; i < 2000; ++i) {
            int v = random.IRandom(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LE(v, r.max);
        }
    }
    EXPECT_EQ(random.IRandom(5, 5), 5);
    // A range with its ends reversed gives INT_MIN as an error mark.
    EXPECT_EQ(random.IRandom(6, 5), INT_MIN);
}

TEST(CRandomMersenne, IRandomXIsTheRejectionOverBRandom) {
    // With L = 6 the limit is 0xFFFFFFFF / 6; outputs are min + r mod 6 of the
    // accepted raw outputs, in order.
    CRandomMersenne random(11), raw(11);
    // The limit is 715827882, so raw values from 6 * 715827882 = 4294967292 upwards are drawn
    // again. What remains is a multiple of 6, which makes each remainder equally likely.
    const uint32_t limit = 0xFFFFFFFFu / 6;
    for (int i = 0; i < 500; ++i) {
        uint32_t r;
        do r = raw.BRandom();
        while (r / 6 >= limit);
        ASSERT_EQ(random.IRandomX(1, 6), static_cast<int>(1 + r % 6));
    }
}

TEST(CRandomMersenne, IRandomXPowerOfTwoRangeRejectsNothing) {
    // 2^32 is divisible by 4: every raw output is accepted.
    CRandomMersenne random(12), raw(12);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(random.IRandomX(10, 13), static_cast<int>(10 + raw.BRandom() % 4));
}

// The size of this range, 2^32, wraps to 0 in 32 bits, so the raw output is used without a
// remainder.
TEST(CRandomMersenne, IRandomXFullRangeHasNoDivisionByZero) {
    CRandomMersenne random(13), raw(13);
    for (int i = 0; i < 100; ++i) {
        // The sum is made in unsigned arithmetic, where wrapping is defined, and then turned back
        // into an int.
        ASSERT_EQ(random.IRandomX(INT_MIN, INT_MAX),
                  static_cast<int>(static_cast<uint32_t>(INT_MIN) + raw.BRandom()));
    }
}

TEST(CRandomMersenne, IRandomXEdgesAndDistribution) {
    CRandomMersenne random(14);
    EXPECT_EQ(random.IRandomX(5, 5), 5);
    EXPECT_EQ(random.IRandomX(6, 5), INT_MIN);
    std::map<int, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[random.IRandomX(-1, 1)];
    ASSERT_EQ(seen.size(), 3u);
    // About 2000 of each are expected with a spread of some 37, so 1700 leaves a wide margin; the
    // fixed seed also makes the counts repeatable.
    for (const auto& s : seen) EXPECT_GT(s.second, 1700) << s.first;
    for (int i = 0; i < 1000; ++i) {
        int v = random.IRandomX(INT_MAX - 2, INT_MAX);
        // A sum running past INT_MAX would wrap to a negative number, so the lower bound is the
        // one worth checking.
        ASSERT_GE(v, INT_MAX - 2);
    }
}
