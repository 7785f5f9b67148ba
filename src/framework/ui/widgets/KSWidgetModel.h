// The model of a widget: the layouts its view loads, its font configuration
// and whether the view shields the whole screen from touches; subclasses add
// the widget's own data. A model belongs to the one view initialised with it,
// which unloads and deletes it. KSGenericWidgetModel holds one value for
// widgets that need no model class of their own, KSGenericWidgetReferenceModel
// reaches a record that someone else owns.
#pragma once

#include "framework/ui/widgets/LayoutData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSWidgetView;

class KSWidgetModel {
public:
    KSWidgetModel() = default;
    KSWidgetModel(const KSWidgetModel& other) = default;
    KSWidgetModel& operator=(const KSWidgetModel&) = delete;
    virtual ~KSWidgetModel();

    // Called by the view when it is initialised with the model, and just
    // before it deletes the model.
    virtual void OnModelLoad() = 0;
    virtual void OnModelUnload() = 0;

    // Appended; the same name added twice is loaded twice.
    void AddLayout(const std::string& layoutName, int32_t atlasCount);
    // Every layout into the view, in the order added.
    void LoadLayout(KSWidgetView* view);
    const std::vector<LayoutData>& GetLayouts() const { return layouts; }

    // Set directly by subclass constructors and owners.
    bool fullScreenTouchBlocker = false;
    // Folder of downloaded assets for the configuration's non-local fonts.
    std::string fontConfigCustomPath;
    // Empty: the view loads no font configuration.
    std::string fontConfigFile;

protected:
    std::vector<LayoutData> layouts;
};

// T is copied in. Views read `value` directly.
template <class T>
class KSGenericWidgetModel : public KSWidgetModel {
public:
    explicit KSGenericWidgetModel(const T& initial) : value(initial) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    T value;
};

// The list of texts also comes through a pointer, which is copied from (null: empty).
template <>
class KSGenericWidgetModel<std::vector<std::string>> : public KSWidgetModel {
public:
    explicit KSGenericWidgetModel(const std::vector<std::string>& initial) : value(initial) {}
    explicit KSGenericWidgetModel(const std::vector<std::string>* initial) {
        if (initial) value = *initial;
    }
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    std::vector<std::string> value;
};

// A record someone else owns, reached through the model (not retained).
template <class T>
class KSGenericWidgetReferenceModel : public KSWidgetModel {
public:
    explicit KSGenericWidgetReferenceModel(T* referenced) : value(referenced) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    T* value;
};

}  // namespace zobrin
