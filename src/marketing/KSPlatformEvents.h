// The names the platform event manager knows events, screens, popups, games
// and bonuses by. The platform-event service configures its events under
// exactly these texts, so a caller reports a moment with these constants and
// never spells the text itself.
#pragma once

namespace kestova {
namespace KSPlatformEvents {

namespace EventType {
// These are character arrays, so == between one and another char pointer compares addresses;
// compare through std::string or strcmp. Being inline, each constant is one object shared by the
// files that include it.
inline constexpr char GAME_LAUNCH[] = "GameLaunch";
inline constexpr char GAME_ENTER[] = "GameEnter";
inline constexpr char GAME_COMPLETE[] = "GameComplete";
inline constexpr char GAME_EXIT[] = "GameExit";
inline constexpr char ENTER_SCREEN[] = "EnterScreen";
inline constexpr char EXIT_SCREEN[] = "ExitScreen";
inline constexpr char RETURN_TO_SCREEN[] = "ReturnToScreen";
inline constexpr char POPUP_OPEN[] = "PopupOpen";
inline constexpr char POPUP_CLOSE[] = "PopupClose";
inline constexpr char BONUS_COLLECT[] = "BonusCollect";
// The text doesn't follow the constant's name here: this one reports "ClickToWatchAd". Renaming
// the constant is harmless, while changing the text changes what is matched.
inline constexpr char EARN_COINS_AD[] = "ClickToWatchAd";
inline constexpr char CLICK_TO_WATCH_SURVEY[] = "ClickToWatchSurvey";
inline constexpr char OOC_MOMENT[] = "OOCMoment";
inline constexpr char LOC_MOMENT[] = "LOCMoment";
}  // namespace EventType

namespace ScreenName {
// A value of its own beside "MainLobby": an exact comparison with one doesn't match the other,
// though a prefix test for "MainLobby" would accept both.
inline constexpr char MAIN_LOBBY_LAUNCH[] = "MainLobby_Launch";
inline constexpr char MAIN_LOBBY[] = "MainLobby";
inline constexpr char SLOTS_LOBBY[] = "SlotsLobby";
inline constexpr char POKER_LOBBY[] = "PokerLobby";
inline constexpr char BINGO_LOBBY[] = "BingoLobby";
inline constexpr char KENO_LOBBY[] = "KenoLobby";
inline constexpr char BLACKJACK_LOBBY[] = "BlackjackLobby";
inline constexpr char ROULETTE_LOBBY[] = "RouletteLobby";
inline constexpr char KENOBINGO_LOBBY[] = "KenoBingoLobby";
inline constexpr char TABLEGAMES_LOBBY[] = "TableGamesLobby";
inline constexpr char TOURNAMENT_LOBBY[] = "TournamentLobby";
// Plural in the text, unlike the "Scratcher" of the game and bonus types, so the screen's text
// can't be built by adding "Lobby" to the game's.
inline constexpr char SCRATCHER_LOBBY[] = "ScratchersLobby";
inline constexpr char VIP_LOBBY[] = "VIPLobby";
inline constexpr char JACKPOT_LOUNGE[] = "JackpotLounge";
inline constexpr char CARD_SELECTION[] = "CardSelection";
}  // namespace ScreenName

namespace PopupName {
inline constexpr char PURCHASE_CART[] = "PurchaseCart";
inline constexpr char OOC[] = "OOC";
inline constexpr char LOC[] = "LOC";
inline constexpr char FB_CONNECT[] = "FBConnect";
inline constexpr char SETTINGS[] = "Settings";
inline constexpr char APP_INBOX[] = "AppInbox";
inline constexpr char BONUS_POPUP[] = "BonusPopup";
// Spelled out as "SecondChance" in the text, where the constant has the digit.
inline constexpr char DON_2_CHANCE[] = "DONSecondChance";
inline constexpr char PURCHASE_DISABLED[] = "PurchaseDisabled";
inline constexpr char HOURLY_BONUS[] = "HourlyBonus";
inline constexpr char LEVEL_UP[] = "LevelUp";
// The two carousel texts are lower case with an underscore, unlike their neighbours; an exact
// comparison depends on that case.
inline constexpr char OOC_CAROUSEL[] = "ooc_carousel";
inline constexpr char LOC_CAROUSEL[] = "loc_carousel";
inline constexpr char SALES[] = "Sales";
inline constexpr char NPS[] = "NPS";
// Starts with the whole of the "NPS" text, so the two must be compared in full and not by prefix.
inline constexpr char NPS_OT[] = "NPS_OT";
inline constexpr char OOC_FIRST_FLOW[] = "OOCFirstFlow";
inline constexpr char OOC_SUBSEQUENT_FLOW[] = "OOCSubsequentFlow";
inline constexpr char LOC_FIRST_FLOW[] = "LOCFirstFlow";
inline constexpr char SALE_SUBSEQUENT_FLOW[] = "SaleSubsequentFlow";
inline constexpr char GIFT_WATCH_AD[] = "GiftWatchAd";
inline constexpr char GIFT_CENTER[] = "GiftCenter";
}  // namespace PopupName

namespace GameType {
inline constexpr char SLOTS[] = "Slots";
inline constexpr char POKER[] = "Poker";
inline constexpr char BINGO[] = "Bingo";
inline constexpr char KENO[] = "Keno";
inline constexpr char BLACKJACK[] = "Blackjack";
inline constexpr char ROULETTE[] = "Roulette";
// Same text as the bonus type of this name; the namespace tells them apart in code, but the bare
// text doesn't say which was meant.
inline constexpr char SCRATCHER[] = "Scratcher";
}  // namespace GameType

namespace BonusType {
inline constexpr char DAILY[] = "Daily";
inline constexpr char HOURLY[] = "Hourly";
inline constexpr char SCRATCHER[] = "Scratcher";
inline constexpr char WHEEL[] = "Wheel";
// Equal to the popup's "FBConnect" text, so a value has to travel together with its kind of event
// to be understood.
inline constexpr char FB_CONNECT[] = "FBConnect";
inline constexpr char WELCOME[] = "Welcome";
// The text carries "Daily" in front, and is distinct from the plain "Daily" bonus above.
inline constexpr char QUEST[] = "DailyQuest";
}  // namespace BonusType

}  // namespace KSPlatformEvents
}  // namespace kestova
