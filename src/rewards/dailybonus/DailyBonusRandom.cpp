/*
 * Serves integer draws from one process-wide generator slot and falls back to std::rand() while
 * that slot is empty.
 */
#include "rewards/dailybonus/DailyBonusRandom.h"

#include "framework/core/ZBRProcessState.h"

#include <cstdlib>
#include <utility>

namespace zobrin {

namespace {

// Built on first use, so a static initialiser in another source file can already install a
// generator.
DailyBonusRandom::Generator& Installed() {
    static DailyBonusRandom::Generator generator;
    return generator;
}

const ZBRResetEntry kReset(ZBRResetLayer::kFeature, "DailyBonusRandom generator",
                           [] { Installed() = nullptr; });

}  // namespace

int DailyBonusRandom::Rand() {
    const Generator& generator = Installed();
    return generator ? generator() : std::rand();
}

void DailyBonusRandom::SetGenerator(Generator generator) {
    Installed() = std::move(generator);
}

}  // namespace zobrin
