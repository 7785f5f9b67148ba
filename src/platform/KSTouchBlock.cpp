#include "platform/KSTouchBlock.h"

#include "engine/Director.h"
#include "framework/core/ZBRProcessState.h"

namespace {

// One bit per loader.
unsigned g_shown = 0;

unsigned Bit(kestova::KSTouchBlock::Loader loader) {
    return 1u << static_cast<unsigned>(loader);
}

// The engine's dispatcher goes back on with the engine; nothing blocks after a reset.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kPlatform, "KSTouchBlock loaders",
                                   [] { g_shown = 0; });

}  // namespace

namespace kestova {

void KSTouchBlock::Show(Loader loader) {
    g_shown |= Bit(loader);
    engine::Director::getInstance().getTouchDispatcher()->setDispatchEvents(false);
}

void KSTouchBlock::Hide(Loader loader) {
    g_shown &= ~Bit(loader);
    if (g_shown == 0) engine::Director::getInstance().getTouchDispatcher()->setDispatchEvents(true);
}

bool KSTouchBlock::IsShown(Loader loader) {
    return (g_shown & Bit(loader)) != 0;
}

}  // namespace kestova
