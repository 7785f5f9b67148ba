// The MT19937 Mersenne Twister random generator. One shared instance, seeded
// with the Unix time when the library loads, serves ZBRUtils' random helpers;
// it is used from the main thread only.
#pragma once

#include <cstdint>
#include <random>

namespace zobrin {

class CRandomMersenne {
public:
    explicit CRandomMersenne(int seed);

    // The shared generator behind ZBRUtils::GetRandomFloat and GetRandomInt.
    static CRandomMersenne& GetSharedInstance();

    // Reference seeding from one word, then 37 outputs discarded.
    void RandomInit(int seed);
    // Reference seeding by a key array (with no keys, the base seeding alone),
    // then 625 outputs discarded.
    void RandomInitByArray(const int keys[], int count);

    // The next 32-bit output.
    uint32_t BRandom();
    // A double in [0, 1).
    double Random();
    // Integer in [min, max], 0x80000000 when max < min.
    int IRandom(int min, int max);
    // Exactly uniform integer in [min, max] by rejection, 0x80000000 when max < min.
    int IRandomX(int min, int max);

private:
    std::mt19937 m_engine;
    // IRandomX keeps its rejection limit for the last interval length asked.
    uint32_t m_lastInterval = 0;
    uint32_t m_rejectionLimit = 0;
};

}  // namespace zobrin
