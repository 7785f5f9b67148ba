// The desktop host's welcome bonus art (art/make_welcome_art.py): each of the greeting's letters, on both of
// its frames, and the caption under them show their writing whole and readable.
#include "tools/host/HostArtCheck.h"

namespace {

using WelcomeArtTest = hostart::ArtTest;

TEST_F(WelcomeArtTest, TheLettersAndTheCaptionShowTheirWritingWholeAndReadable) {
    std::vector<std::string> frames;
    for (int letter = 1; letter <= 7; ++letter)
        for (int frame = 0; frame < 2; ++frame)
            frames.push_back("Letter" + std::to_string(letter) + "/" + std::to_string(frame));
    frames.push_back("BonusText");
    std::vector<hostart::CaptionCase> cases;
    for (const std::string& frame : frames) cases.push_back({"WelcomeBonus_00", frame.c_str()});
    hostart::ExpectCaptions(cases);
}

}  // namespace
