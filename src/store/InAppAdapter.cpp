#include "store/InAppAdapter.h"

namespace kestova {

namespace {

// Built at library load, before the engine calls the game.
engine::Array* const g_productList = new engine::Array();

}  // namespace

engine::Array* InAppAdapter::GetProductList() {
    return g_productList;
}

}  // namespace kestova
