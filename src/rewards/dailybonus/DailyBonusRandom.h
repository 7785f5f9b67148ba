// The draws behind the daily bonus games' weighted picks. By default they come
// from the C library's rand(), which the application seeds from the clock when
// launching has finished; a test installs a generator of its own to script the
// draws. Main thread only; the generator installed is kept until replaced.
#pragma once

#include <functional>

namespace zobrin {

class DailyBonusRandom {
public:
    using Generator = std::function<int()>;

    DailyBonusRandom() = delete;

    // The next draw, 0 to RAND_MAX for the C library's generator.
    static int Rand();
    // An empty generator goes back to the C library's rand().
    static void SetGenerator(Generator generator);
};

}  // namespace zobrin
