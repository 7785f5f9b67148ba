/*
 * Lets the player mark up to six answers and sends the marked ones to the delegate. Layout entries
 * fill the button and indicator arrays by slot, and OnInitcompleted puts the sheet's texts on the
 * labels. A tap brings its slot to SelectSlot, which flips mark and indicator and updates the
 * submit button; submitting turns the marks into two parallel lists. Slots count from 0 in the
 * arrays, but from 1 in layout names, sheet keys and reports.
 */
#include "support/rating/RatingFeedbackView.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"

#include <cstdlib>

namespace zobrin {

// ---- Model ------------------------------------------------------------------------------------

RatingFeedbackModel::RatingFeedbackModel()
    : m_answers(kestova::KSGameDataManager::GetVOMap<RatingFeedbackVO>(kSheetName, "priority")) {}

RatingFeedbackModel::~RatingFeedbackModel() {
    // The model gives up its reference to each row here, so a row pointer taken from it must not
    // be used after the model is gone unless it was retained.
    for (auto& answer : m_answers) answer.second->release();
}

// ---- View -------------------------------------------------------------------------------------

RatingFeedbackView::RatingFeedbackView(const std::string& name, RatingFeedbackViewDelegate* pageDelegate,
                                       const std::string& backgroundLayout)
    : KSWidgetView(name), delegate(pageDelegate) {
    if (!backgroundLayout.empty()) LoadLayout(backgroundLayout, 1);
    LoadFontConfig(_fontConfigFile, "");
}

// Gets a slot counted from 0 out of an entry name, or -1. The prefix is cut out wherever it stands
// and the rest must be digits: "RadioBtn3" leaves "3" and gives 2, "RadioBtn7" is out of range,
// and a bare "RadioBtn" leaves nothing. The name must contain the prefix, which both callers test
// beforehand.
int RatingFeedbackView::SlotIndex(const std::string& name, const std::string& prefix) {
    const size_t at = name.find(prefix);
    const std::string rest = name.substr(0, at) + name.substr(at + prefix.size());
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int number = std::atoi(rest.c_str());
    return number >= 1 && number <= kSlots ? number - 1 : -1;
}

ZBRDrawable* RatingFeedbackView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                    bool animated) {
    const std::string& name = entry.name;
    if (entry.type == "Button") {
        if (name == "ThanksBtn") {
            submitButton = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            submitButton->SetCallback(this,
                                      engine::callfuncO_selector(&RatingFeedbackView::OnFeedbackConfirmed));
            // No answer is marked at first, so there is nothing to submit until SelectSlot enables
            // the button.
            submitButton->DisableButton();
            addDisplayChild(submitButton);
            AddToInteractiveList(submitButton);
        } else if (name.find("CloseBtn") != std::string::npos) {
            auto* close = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            close->SetCallback(this, engine::callfuncO_selector(&RatingFeedbackView::OnCloseBtnPressed));
            // The extra touch offsets equal the button's own width and height, so they follow the
            // size of the art.
            close->SetTouchExtraOffsetX(close->GetWidth());
            close->SetTouchExtraOffsetY(close->GetHeight());
            addDisplayChild(close);
            AddToInteractiveList(close);
        } else if (name.find("RadioBtn") != std::string::npos) {
            // A number outside 1 to 6 has no slot on the page.
            const int slot = SlotIndex(name, "RadioBtn");
            if (slot < 0) return nullptr;
            auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
            // The slot travels with the tap as text: "RadioBtn3" sends "2", which
            // OnFeedbackSelected turns back into a number.
            button->ChangeTargetFunction(this,
                                         engine::callfuncO_selector(&RatingFeedbackView::OnFeedbackSelected),
                                         ZBRString::createWithInt(slot));
            addDisplayChild(button);
            AddToInteractiveList(button);
            answerButtons[slot] = button;
        }
        return nullptr;
    }
    if (entry.type == "Animation" && name.find("RadioButton") != std::string::npos) {
        const int slot = SlotIndex(name, "RadioButton");
        if (slot < 0) return nullptr;
        auto* indicator = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        // Frame 0 is the unmarked look and frame 1 the marked one. With the animation off, the
        // frame changes only when SelectSlot sets it.
        indicator->SetFrame(0);
        indicator->SetAnimated(false);
        addDisplayChild(indicator);
        indicators[slot] = indicator;
        return nullptr;
    }
    if (entry.type == "Label") return LoadAndAddLabelFromConfig<KSBMFontLabel>(name, frameName, entry);
    return nullptr;
}

void RatingFeedbackView::OnInitcompleted() {
    std::map<std::string, std::string> texts;
    const std::map<std::string, RatingFeedbackVO*> answers = GetModel<RatingFeedbackModel>()->GetPopupData();
    for (int n = 1; n <= kSlots; ++n) {
        auto found = answers.find(std::to_string(n));
        // Rows are found by their priority, so the row with priority 3 fills "SubTitle3". A
        // missing or disabled row adds no text, and its label keeps what the layout gave it.
        if (found != answers.end() && found->second->enabled)
            texts["SubTitle" + std::to_string(n)] = found->second->option;
    }
    KSPopupTextsManager* popupTexts = kestova::KSGame::GetPopupTextsManager();
    // Without a texts manager the title label is set to empty text; it does not fall back to the
    // layout's own.
    texts["Title"] = popupTexts ? popupTexts->GetPopupText("rateUsFeedbackPopupTitle") : std::string();
    for (const auto& text : texts) {
        // A layout without that label keeps its texts as they are.
        if (auto* label = GetLayoutObjectByName<KSBMFontLabel>(text.first)) label->SetText(text.second);
    }
}

void RatingFeedbackView::OnFeedbackSelected(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    // A value that is not a string becomes -1, which the range check turns away before any array
    // is indexed.
    const int slot = text ? text->intValue() : -1;
    engine::log("****************");
    engine::log("**Feedback Selected!** %d", slot);
    engine::log("****************");
    if (slot < 0 || slot >= kSlots) return;
    SelectSlot(slot);
}

// Flips one answer. A mark is -1 when unset and the slot's own number when set, so two taps on
// slot 2 take it from -1 to 2 and back, with the indicator on frame 1 and then 0. Without an
// indicator the mark does not change, so nothing is chosen that the player cannot see. The slot is
// not checked here and must lie from 0 to 5.
void RatingFeedbackView::SelectSlot(int slot) {
    if (choiceMarks[slot] == -1) {
        if (indicators[slot]) {
            indicators[slot]->SetFrame(1);
            choiceMarks[slot] = slot;
        }
    } else if (indicators[slot]) {
        indicators[slot]->SetFrame(0);
        choiceMarks[slot] = -1;
    }
    if (!submitButton) return;
    // Disabled first, then enabled at the first mark found, so the button ends up enabled exactly
    // when at least one answer is marked.
    submitButton->DisableButton();
    for (int mark : choiceMarks) {
        if (mark != -1) {
            submitButton->EnableButton();
            break;
        }
    }
}

void RatingFeedbackView::OnFeedbackConfirmed(engine::Object*) {
    engine::Array* ids = engine::Array::create();
    engine::Array* slots = engine::Array::create();
    const std::map<std::string, RatingFeedbackVO*> answers = GetModel<RatingFeedbackModel>()->GetPopupData();
    // Walking the slots gives both lists in slot order whatever the order of the taps: marking the
    // fifth answer and then the second sends "2" and "5".
    for (int i = 0; i < kSlots; ++i) {
        if (choiceMarks[i] == -1) continue;
        // Marks count from 0 and row keys from 1, so the mark in slot 2 looks up row "3".
        auto found = answers.find(std::to_string(i + 1));
        // A chosen slot without a row reports an empty id, so both lists stay in step.
        ids->addObject(ZBRString::createWithString(found != answers.end() ? found->second->analyticsId : ""));
        slots->addObject(ZBRString::createWithString(std::to_string(i + 1)));
    }
    // Ids come first, slots second. Both have the same type, so the compiler would not notice a
    // swap.
    if (delegate) delegate->NotifyRatingFeedback(ids, slots);
}

void RatingFeedbackView::OnCloseBtnPressed(engine::Object*) {
    if (delegate) delegate->NotifyCloseBtnPressed();
}

}  // namespace zobrin
