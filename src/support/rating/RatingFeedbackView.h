// The rate-us flow's feedback page: up to six answers from the
// "ratingFeedback" sheet, any number of which the player ticks before
// submitting, or the page is closed. It sends nothing itself: the chosen
// answers' analytics ids and slot numbers go to its delegate (the rate-us
// container, not owned). The page owns its model; its buttons and indicators
// belong to its display list.
#pragma once

#include "engine/Array.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/rating/RatingFeedbackVO.h"

#include <cstdint>
#include <map>
#include <string>

namespace zobrin {

class KSButton;
class ZBRBasicObject;

class RatingFeedbackModel : public KSWidgetModel {
public:
    static constexpr const char* kSheetName = "ratingFeedback";

    // The sheet's rows by the text of their "priority" (a later row wins).
    RatingFeedbackModel();
    ~RatingFeedbackModel() override;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    // A copy; the rows stay the model's.
    std::map<std::string, RatingFeedbackVO*> GetPopupData() const { return m_answers; }

private:
    std::map<std::string, RatingFeedbackVO*> m_answers;
};

class RatingFeedbackViewDelegate {
public:
    // Both arrays hold engine strings, in slot order.
    virtual void NotifyRatingFeedback(engine::Array* analyticsIds, engine::Array* slotNumbers) = 0;
    virtual void NotifyCloseBtnPressed() = 0;

protected:
    ~RatingFeedbackViewDelegate() = default;
};

class RatingFeedbackView : public KSWidgetView {
public:
    static constexpr int kSlots = 6;
    static constexpr const char* _fontConfigFile = "RatingFeedbackFontConfig.json";

    RatingFeedbackView(const std::string& name, RatingFeedbackViewDelegate* delegate,
                       const std::string& backgroundLayout);
    ~RatingFeedbackView() override = default;

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void Destroy() override { KSWidgetView::Destroy(); }
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // The value is the slot index (0 to 5) as a framework string.
    void OnFeedbackSelected(engine::Object* slot);
    void OnFeedbackConfirmed(engine::Object* unused);
    void OnCloseBtnPressed(engine::Object* unused);

    bool IsChosen(int slot) const { return slot >= 0 && slot < kSlots && choiceMarks[slot] != -1; }
    KSButton* GetAnswerButton(int slot) const {
        return slot >= 0 && slot < kSlots ? answerButtons[slot] : nullptr;
    }
    ZBRBasicObject* GetIndicator(int slot) const {
        return slot >= 0 && slot < kSlots ? indicators[slot] : nullptr;
    }
    KSButton* GetSubmitButton() const { return submitButton; }

private:
    // The slot number after the prefix in the name, as slot index; -1 when
    // it is not 1 to 6.
    static int SlotIndex(const std::string& name, const std::string& prefix);
    void SelectSlot(int slot);

    KSButton* answerButtons[kSlots] = {};
    ZBRBasicObject* indicators[kSlots] = {};
    KSButton* submitButton = nullptr;
    RatingFeedbackViewDelegate* delegate;
    int choiceMarks[kSlots] = {-1, -1, -1, -1, -1, -1};
};

}  // namespace zobrin
