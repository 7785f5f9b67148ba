#include "framework/core/ZBRProcessState.h"

#include <algorithm>
#include <vector>

namespace zobrin {

namespace {

struct Entry {
    ZBRResetLayer layer;
    const char* name;
    ZBRProcessState::ResetFunction reset;
};

// Made on first use: entries are added from other files' static objects,
// whose construction order across files is not defined.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The entries in run order: the highest layer first, the latest first within a layer.
std::vector<Entry> RunOrder() {
    std::vector<Entry> ordered(Entries().rbegin(), Entries().rend());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
        return static_cast<int>(a.layer) > static_cast<int>(b.layer);
    });
    return ordered;
}

}  // namespace

void ZBRProcessState::Register(ZBRResetLayer layer, const char* name, ResetFunction reset) {
    if (reset) Entries().push_back(Entry{layer, name ? name : "", reset});
}

void ZBRProcessState::Reset() {
    for (const Entry& entry : RunOrder()) entry.reset();
}

int ZBRProcessState::EntryCount() {
    return static_cast<int>(Entries().size());
}

const char* ZBRProcessState::EntryName(int index) {
    const std::vector<Entry> ordered = RunOrder();
    if (index < 0 || index >= static_cast<int>(ordered.size())) return "";
    return ordered[static_cast<size_t>(index)].name;
}

}  // namespace zobrin
