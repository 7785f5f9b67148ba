// The machine categories, a plain integer: 0 slots, 1 video poker, 2 bingo,
// 3 blackjack, 4 keno, 5 trivia, 6 roulette; -1 stands for no machine.
#pragma once

namespace kestova {

enum KSMachineCategory : int {
    KSMachineCategorySlots = 0,
    KSMachineCategoryPoker = 1,
    KSMachineCategoryBingo = 2,
    KSMachineCategoryBlackjack = 3,
    KSMachineCategoryKeno = 4,
    KSMachineCategoryTrivia = 5,
    KSMachineCategoryRoulette = 6,
};

}  // namespace kestova
