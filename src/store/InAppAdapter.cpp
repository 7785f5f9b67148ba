#include "store/InAppAdapter.h"

#include "framework/core/ZBRProcessState.h"

namespace kestova {

namespace {

// Built at library load, before the engine calls the game.
engine::Array* const g_productList = new engine::Array();

const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "InAppAdapter product list",
                                   [] { g_productList->removeAllObjects(); });

}  // namespace

engine::Array* InAppAdapter::GetProductList() {
    return g_productList;
}

}  // namespace kestova
