// The desktop host's tutorial run: tutorial 0 from its start popup through its
// pages to its completion event, then tutorial 2 through its pages to its end
// popup and reward, every button tapped through the engine's touch entry
// points as a player's finger would. The caller owns the frames (real time in
// the host, as fast as the server answers in the tests) and the output; the
// hub, its product delegate and the tutorial manager must be up.
#pragma once

#include <functional>
#include <string>

namespace hosttutorial {

struct TutorialRunHooks {
    // Runs frames until `done` holds, at most `limit`; false when it did not hold.
    std::function<bool(const std::function<bool()>& done, int limit)> framesUntil;
    // One line per step, without a line break.
    std::function<void(const std::string& line)> print;
    // Called once tutorial 2's reward is paid, before any save has carried
    // it (it may end the process); none: nothing.
    std::function<void()> rewardPaid;
};

// A tap at layout points, sent as the platform sends it (window pixels, y down).
void TapAtLayoutPoint(float x, float y);

// Both tutorials, each as a player who has not completed it yet (their
// completion keys are cleared first). True when tutorial 0 ended with its
// completion event and tutorial 2 paid its reward, stored its key and the
// record's regular save took the reward to the server.
bool RunTutorials(const TutorialRunHooks& hooks);

}  // namespace hosttutorial
