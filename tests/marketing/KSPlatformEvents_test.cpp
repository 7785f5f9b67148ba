// The platform-event vocabulary: every constant carries the text under which
// the platform-event service configures its events, so a moment reported with
// it finds its records.
#include "marketing/KSPlatformEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace events = kestova::KSPlatformEvents;

// Walks one table and compares each constant with the service's text written out by hand, so
// changing a constant's value in the header fails here. The texts can't be worked out from the
// constants' names: EARN_COINS_AD carries "ClickToWatchAd", SCRATCHER_LOBBY the plural
// "ScratchersLobby", DON_2_CHANCE "DONSecondChance" and BonusType::QUEST "DailyQuest". A constant
// added to the header is not checked until it gets a row of its own.
TEST(PlatformEventVocabulary, EveryNameCarriesTheServicesText) {
    // Rows are grouped by the scope that holds the constant. A text is unique only within its
    // group: "FBConnect" stands for both a popup and a bonus, and "Scratcher" for both a game type
    // and a bonus, so the two scopes must not be merged or looked up by text alone. Spelling
    // follows no single pattern either, as "ooc_carousel", "NPS_OT" and "MainLobby_Launch" sit
    // beside plain camel case; copy a text exactly and don't tidy it.
    const struct {
        // Label typed by hand and printed only when a row fails. It is not compared with anything,
        // so a wrong label would point to the wrong constant without changing the result.
        const char* name;
        // The value under test, taken straight from the header. It has to convert to a C string
        // and must not be null, because the loop builds a std::string from it.
        const char* constant;
        // The expected text, kept as a literal and not taken from the header, since comparing a
        // constant with itself would prove nothing.
        const char* text;
    } cases[] = {
        {"EventType::GAME_LAUNCH", events::EventType::GAME_LAUNCH, "GameLaunch"},
        {"EventType::GAME_ENTER", events::EventType::GAME_ENTER, "GameEnter"},
        {"EventType::GAME_COMPLETE", events::EventType::GAME_COMPLETE, "GameComplete"},
        {"EventType::GAME_EXIT", events::EventType::GAME_EXIT, "GameExit"},
        {"EventType::ENTER_SCREEN", events::EventType::ENTER_SCREEN, "EnterScreen"},
        {"EventType::EXIT_SCREEN", events::EventType::EXIT_SCREEN, "ExitScreen"},
        {"EventType::RETURN_TO_SCREEN", events::EventType::RETURN_TO_SCREEN, "ReturnToScreen"},
        {"EventType::POPUP_OPEN", events::EventType::POPUP_OPEN, "PopupOpen"},
        {"EventType::POPUP_CLOSE", events::EventType::POPUP_CLOSE, "PopupClose"},
        {"EventType::BONUS_COLLECT", events::EventType::BONUS_COLLECT, "BonusCollect"},
        {"EventType::EARN_COINS_AD", events::EventType::EARN_COINS_AD, "ClickToWatchAd"},
        {"EventType::CLICK_TO_WATCH_SURVEY", events::EventType::CLICK_TO_WATCH_SURVEY, "ClickToWatchSurvey"},
        {"EventType::OOC_MOMENT", events::EventType::OOC_MOMENT, "OOCMoment"},
        {"EventType::LOC_MOMENT", events::EventType::LOC_MOMENT, "LOCMoment"},

        {"ScreenName::MAIN_LOBBY_LAUNCH", events::ScreenName::MAIN_LOBBY_LAUNCH, "MainLobby_Launch"},
        {"ScreenName::MAIN_LOBBY", events::ScreenName::MAIN_LOBBY, "MainLobby"},
        {"ScreenName::SLOTS_LOBBY", events::ScreenName::SLOTS_LOBBY, "SlotsLobby"},
        {"ScreenName::POKER_LOBBY", events::ScreenName::POKER_LOBBY, "PokerLobby"},
        {"ScreenName::BINGO_LOBBY", events::ScreenName::BINGO_LOBBY, "BingoLobby"},
        {"ScreenName::KENO_LOBBY", events::ScreenName::KENO_LOBBY, "KenoLobby"},
        {"ScreenName::BLACKJACK_LOBBY", events::ScreenName::BLACKJACK_LOBBY, "BlackjackLobby"},
        {"ScreenName::ROULETTE_LOBBY", events::ScreenName::ROULETTE_LOBBY, "RouletteLobby"},
        {"ScreenName::KENOBINGO_LOBBY", events::ScreenName::KENOBINGO_LOBBY, "KenoBingoLobby"},
        {"ScreenName::TABLEGAMES_LOBBY", events::ScreenName::TABLEGAMES_LOBBY, "TableGamesLobby"},
        {"ScreenName::TOURNAMENT_LOBBY", events::ScreenName::TOURNAMENT_LOBBY, "TournamentLobby"},
        {"ScreenName::SCRATCHER_LOBBY", events::ScreenName::SCRATCHER_LOBBY, "ScratchersLobby"},
        {"ScreenName::VIP_LOBBY", events::ScreenName::VIP_LOBBY, "VIPLobby"},
        {"ScreenName::JACKPOT_LOUNGE", events::ScreenName::JACKPOT_LOUNGE, "JackpotLounge"},
        {"ScreenName::CARD_SELECTION", events::ScreenName::CARD_SELECTION, "CardSelection"},

        {"PopupName::PURCHASE_CART", events::PopupName::PURCHASE_CART, "PurchaseCart"},
        {"PopupName::OOC", events::PopupName::OOC, "OOC"},
        {"PopupName::LOC", events::PopupName::LOC, "LOC"},
        {"PopupName::FB_CONNECT", events::PopupName::FB_CONNECT, "FBConnect"},
        {"PopupName::SETTINGS", events::PopupName::SETTINGS, "Settings"},
        {"PopupName::APP_INBOX", events::PopupName::APP_INBOX, "AppInbox"},
        {"PopupName::BONUS_POPUP", events::PopupName::BONUS_POPUP, "BonusPopup"},
        {"PopupName::DON_2_CHANCE", events::PopupName::DON_2_CHANCE, "DONSecondChance"},
        {"PopupName::PURCHASE_DISABLED", events::PopupName::PURCHASE_DISABLED, "PurchaseDisabled"},
        {"PopupName::HOURLY_BONUS", events::PopupName::HOURLY_BONUS, "HourlyBonus"},
        {"PopupName::LEVEL_UP", events::PopupName::LEVEL_UP, "LevelUp"},
        {"PopupName::OOC_CAROUSEL", events::PopupName::OOC_CAROUSEL, "ooc_carousel"},
        {"PopupName::LOC_CAROUSEL", events::PopupName::LOC_CAROUSEL, "loc_carousel"},
        {"PopupName::SALES", events::PopupName::SALES, "Sales"},
        {"PopupName::NPS", events::PopupName::NPS, "NPS"},
        {"PopupName::NPS_OT", events::PopupName::NPS_OT, "NPS_OT"},
        {"PopupName::OOC_FIRST_FLOW", events::PopupName::OOC_FIRST_FLOW, "OOCFirstFlow"},
        {"PopupName::OOC_SUBSEQUENT_FLOW", events::PopupName::OOC_SUBSEQUENT_FLOW, "OOCSubsequentFlow"},
        {"PopupName::LOC_FIRST_FLOW", events::PopupName::LOC_FIRST_FLOW, "LOCFirstFlow"},
        {"PopupName::SALE_SUBSEQUENT_FLOW", events::PopupName::SALE_SUBSEQUENT_FLOW, "SaleSubsequentFlow"},
        {"PopupName::GIFT_WATCH_AD", events::PopupName::GIFT_WATCH_AD, "GiftWatchAd"},
        {"PopupName::GIFT_CENTER", events::PopupName::GIFT_CENTER, "GiftCenter"},

        {"GameType::SLOTS", events::GameType::SLOTS, "Slots"},
        {"GameType::POKER", events::GameType::POKER, "Poker"},
        {"GameType::BINGO", events::GameType::BINGO, "Bingo"},
        {"GameType::KENO", events::GameType::KENO, "Keno"},
        {"GameType::BLACKJACK", events::GameType::BLACKJACK, "Blackjack"},
        {"GameType::ROULETTE", events::GameType::ROULETTE, "Roulette"},
        {"GameType::SCRATCHER", events::GameType::SCRATCHER, "Scratcher"},

        {"BonusType::DAILY", events::BonusType::DAILY, "Daily"},
        {"BonusType::HOURLY", events::BonusType::HOURLY, "Hourly"},
        {"BonusType::SCRATCHER", events::BonusType::SCRATCHER, "Scratcher"},
        {"BonusType::WHEEL", events::BonusType::WHEEL, "Wheel"},
        {"BonusType::FB_CONNECT", events::BonusType::FB_CONNECT, "FBConnect"},
        {"BonusType::WELCOME", events::BonusType::WELCOME, "Welcome"},
        {"BonusType::QUEST", events::BonusType::QUEST, "DailyQuest"},
    };
    // Wrapping one side in std::string makes this compare characters; two bare char pointers would
    // be compared by address. The match is exact in case and length, so "Ooc_carousel" would fail
    // against "ooc_carousel". EXPECT rather than ASSERT lets the loop go on, and one run reports
    // each mismatching row with its label.
    for (const auto& c : cases) EXPECT_EQ(std::string(c.constant), c.text) << c.name;
}

}  // namespace
