#include "framework/core/CRandomMersenne.h"

#include "framework/core/ZBRProcessState.h"

#include <ctime>
#include <iterator>

namespace zobrin {

namespace {

constexpr int kStateSize = 624;
constexpr int kDiscardAfterInit = 37;
constexpr int kDiscardAfterInitByArray = kStateSize + 1;
constexpr uint32_t kArraySeed = 19650218u;
constexpr int kEmptyRange = static_cast<int>(0x80000000u);

// Seed sequence that hands a ready state to the engine: the engine stores
// the generated words as its state unchanged (the array seeding leaves the
// first word non-zero, so the all-zero fix-up never applies).
class PresetState {
public:
    using result_type = uint32_t;
    explicit PresetState(const uint32_t* words) : m_words(words) {}
    template <class It>
    void generate(It begin, It end) const {
        for (int i = 0; begin != end && i < kStateSize; ++begin, ++i) *begin = m_words[i];
    }

private:
    const uint32_t* m_words;
};

}  // namespace

CRandomMersenne::CRandomMersenne(int seed) {
    RandomInit(seed);
}

CRandomMersenne& CRandomMersenne::GetSharedInstance() {
    static CRandomMersenne shared(static_cast<int>(static_cast<uint32_t>(std::time(nullptr))));
    return shared;
}

// Create the shared generator while the library loads, as the game expects.
[[maybe_unused]] static CRandomMersenne& g_sharedAtLoad = CRandomMersenne::GetSharedInstance();

namespace {

// Seeded from the clock again, as at library load: a seed a test chose never
// decides the draws of the next.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "CRandomMersenne shared generator", [] {
    CRandomMersenne::GetSharedInstance().RandomInit(
        static_cast<int>(static_cast<uint32_t>(std::time(nullptr))));
});

}  // namespace

void CRandomMersenne::RandomInit(int seed) {
    // std::mt19937's seeding is the reference one-word initialisation.
    m_engine.seed(static_cast<uint32_t>(seed));
    m_engine.discard(kDiscardAfterInit);
}

void CRandomMersenne::RandomInitByArray(const int keys[], int count) {
    uint32_t mt[kStateSize];
    mt[0] = kArraySeed;
    for (int i = 1; i < kStateSize; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i;
    if (count <= 0 || !keys) {
        // No keys to mix in; the discards below still follow.
        m_engine.seed(kArraySeed);
        m_engine.discard(kDiscardAfterInitByArray);
        return;
    }
    int i = 1;
    int j = 0;
    for (int k = kStateSize > count ? kStateSize : count; k > 0; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + static_cast<uint32_t>(keys[j]) +
                static_cast<uint32_t>(j);
        ++i;
        ++j;
        if (i >= kStateSize) {
            mt[0] = mt[kStateSize - 1];
            i = 1;
        }
        if (j >= count) j = 0;
    }
    for (int k = kStateSize - 1; k > 0; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
        ++i;
        if (i >= kStateSize) {
            mt[0] = mt[kStateSize - 1];
            i = 1;
        }
    }
    mt[0] = 0x80000000u;
    PresetState state(mt);
    m_engine.seed(state);
    m_engine.discard(kDiscardAfterInitByArray);
}

uint32_t CRandomMersenne::BRandom() {
    return static_cast<uint32_t>(m_engine());
}

double CRandomMersenne::Random() {
    return static_cast<double>(BRandom()) * (1.0 / 4294967296.0);
}

int CRandomMersenne::IRandom(int min, int max) {
    if (max <= min) return max == min ? min : kEmptyRange;
    double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    int64_t r = static_cast<int64_t>(min) + static_cast<int64_t>(span * Random());
    if (r > max) r = max;
    return static_cast<int>(r);
}

int CRandomMersenne::IRandomX(int min, int max) {
    if (max <= min) return max == min ? min : kEmptyRange;
    uint32_t length = static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u;
    // The full 32-bit range wraps to 0: every output is already uniform over it.
    if (length == 0) return static_cast<int>(static_cast<uint32_t>(min) + BRandom());
    if (length != m_lastInterval) {
        m_rejectionLimit = 0xFFFFFFFFu / length;
        if (0xFFFFFFFFu % length == length - 1) ++m_rejectionLimit;
        m_lastInterval = length;
    }
    uint32_t r;
    do {
        r = BRandom();
    } while (r / length >= m_rejectionLimit);
    return static_cast<int>(static_cast<uint32_t>(min) + r % length);
}

}  // namespace zobrin
