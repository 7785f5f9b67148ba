// The sub-lobby models of each game kind: the layout (given or the kind's
// own), the music and the machine strip's record the main lobby's
// one-machine shortcut and the sub-lobby view read.
#include "lobby/GenericSubLobbyModel.h"
#include "lobby/BingoSubLobbyModel.h"
#include "lobby/BlackjackSubLobbyModel.h"
#include "lobby/KSIconContainerData.h"
#include "lobby/KenoSubLobbyModel.h"
#include "lobby/PokerSubLobbyModel.h"
#include "lobby/SlotsSubLobbyModel.h"
#include "support/LobbyTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using GenericSubLobbyModelTest = zbrtest::LobbyTest;

TEST_F(GenericSubLobbyModelTest, EachKindNamesItsLayoutMusicAndMachineStrip) {
    // A maker without captures converts to the plain function pointer only if its return type
    // matches exactly, hence the cast to the base type in each row. The keno and blackjack pairs
    // show that an empty layout name selects the kind's own layout and another name replaces it.
    struct Case {
        const char* name;
        kestova::GenericSubLobbyModel* (*make)();
        const char* layout;
        const char* sheet;
        const char* container;
        const char* iconLayout;
    } cases[] = {
        {"slots",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::SlotsSubLobbyModel()); },
         "SlotsSubLobby", "slotsLobby", "SlotsWidgetContainer", "IconSlotsSubLobbyWidget_layout_widget"},
        {"bingo",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::BingoSubLobbyModel()); },
         "BingoSubLobby", "bingoLobby", "BingoWidgetContainer", ""},
        {"keno, no layout given",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::KenoSubLobbyModel("")); },
         "KenoSubLobby", "kenoLobby", "KenoWidgetContainer", ""},
        {"keno, layout given",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::KenoSubLobbyModel("X")); }, "X",
         "kenoLobby", "KenoWidgetContainer", ""},
        {"blackjack, no layout given",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::BlackjackSubLobbyModel("")); },
         "BlackjackSubLobby", "blackjackLobby", "BlackjackWidgetContainer", ""},
        {"blackjack, layout given",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::BlackjackSubLobbyModel("T")); },
         "T", "blackjackLobby", "BlackjackWidgetContainer", ""},
        {"poker",
         [] { return static_cast<kestova::GenericSubLobbyModel*>(new kestova::PokerSubLobbyModel()); },
         "VideoPokerSubLobby", "pokerLobby", "PokerWidgetContainer", "PokerLobbyIconBig_layout_widget"},
    };
    // Every case owns a new model and deletes it through the base type.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<kestova::GenericSubLobbyModel> model(c.make());
        // Stops the test here if the count is wrong, since the first element is read right after.
        ASSERT_EQ(model->GetLayouts().size(), 1u);
        EXPECT_EQ(model->GetLayouts()[0].layoutName, c.layout);
        EXPECT_EQ(model->GetLayouts()[0].atlasCount, 1);
        EXPECT_EQ(model->getSublobbyMusic(), "SubLobby_BGM.mp3");
        // Looks the record up by the widget's name in the layout. The same name serves every game
        // kind, while the sheet, container and icon layout inside the record differ.
        kestova::KSIconContainerData* record = model->GetWidgetData("LobbyMachineWidget");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->machineSheet, c.sheet);
        EXPECT_EQ(record->containerId, c.container);
        // Only slots and poker name an icon layout of their own; for bingo, keno and blackjack the
        // field stays empty.
        EXPECT_EQ(record->iconLayout, c.iconLayout);
        EXPECT_EQ(record->iconFontConfig, "MainLobbyIconWidgetFontConfig.json");
        // An unknown widget name gives null and no default record, so callers must check before
        // reading fields.
        EXPECT_EQ(model->GetWidgetData("NoSuchWidget"), nullptr);
    }
}

}  // namespace
