// The two sides of a widget hosted in a popup. A widget that derives from
// KSWidgetViewParentWrapper is told when its popup is revealed, covered,
// uncovered or about to close, may hold the close back, and reaches the popup
// through its parent, the KSWidgetViewParent interface the popup offers
// (close it, disable its close button). The parent is not owned.
#pragma once

namespace zobrin {

class KSWidgetViewParent {
public:
    // Closes the hosting popup.
    virtual void TriggerClose() = 0;
    // Puts the popup's close button into its disabled state.
    virtual void DisableCloseButton() = 0;

protected:
    KSWidgetViewParent() = default;
    ~KSWidgetViewParent() = default;
};

class KSWidgetViewParentWrapper {
public:
    virtual void ParentRevealed() {}
    // The popup's close button was pressed.
    virtual void ClosingParent() {}
    // False holds the close back; the widget then closes the popup itself later.
    virtual bool ShouldInitiateCloseAction() { return true; }
    virtual void Minimised() {}
    virtual void Maximised() {}

    void SetParent(KSWidgetViewParent* hostingPopup) { parent = hostingPopup; }
    KSWidgetViewParent* GetParent() const { return parent; }

protected:
    KSWidgetViewParentWrapper() = default;
    virtual ~KSWidgetViewParentWrapper() = default;

    KSWidgetViewParent* parent = nullptr;
};

}  // namespace zobrin
