/*
 * Records what the framework asks of the test doubles, as lines in an event log and as counters,
 * names and matrices kept in the objects. The log is shared by pointer and written from
 * destructors too, so it must outlive the views and models.
 */
#include "support/WidgetTestViews.h"

#include "framework/ui/text/KSBMFontLabel.h"

namespace zbrtest {

void Marker::Draw() {
    ++draws;
    matrix = engine::getMatrix(engine::MatrixMode::ModelView);
}

void Marker::Destroy() {
    if (m_log) m_log->push_back(getName() + " destroyed");
    delete this;
}

// With an unscaled matrix moved by (140, 130), the local point (5, 0) gives (145, 130).
engine::Point Marker::Transformed(float x, float y) const {
    // Column-major: column j holds m[4j .. 4j+3].
    return engine::Point{matrix.m[0] * x + matrix.m[4] * y + matrix.m[12],
                         matrix.m[1] * x + matrix.m[5] * y + matrix.m[13]};
}

TestModel::~TestModel() {
    m_log->push_back(m_name + " deleted");
}

void TestModel::OnModelLoad() {
    m_log->push_back(m_name + " loaded");
}

void TestModel::OnModelUnload() {
    m_log->push_back(m_name + " unloaded");
}

TestView::~TestView() {
    m_log->push_back(GetWidgetId() + " deleted");
}

void TestView::OnViewUpdate() {
    Log("update");
    if (onUpdate) {
        // Emptied before it runs, so a callback can set another one for the next update.
        auto run = std::move(onUpdate);
        onUpdate = nullptr;
        run();
    }
}

void TestView::OnPostDraw() {
    ++postDraws;
    postDrawMatrix = engine::getMatrix(engine::MatrixMode::ModelView);
}

zobrin::ZBRDrawable* TestView::CreateCustomObject(engine::String*, const zobrin::layoutData& entry, bool) {
    // Noted before the type is looked at, so entries that end in nullptr are listed too.
    created.push_back(entry.name);
    if (entry.type == "Marker") {
        auto* marker = new Marker(m_log);
        marker->setName(entry.name);
        addDisplayChild(marker);
        return marker;
    }
    if (entry.type == "Label")
        return LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(entry.name, nullptr, entry);
    return nullptr;
}

}  // namespace zbrtest
