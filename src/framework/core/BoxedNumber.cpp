/*
 * Reads whole numbers out of engine objects by trying one concrete type after another; a boxed
 * double matches none and reads as 0.
 */
#include "framework/core/BoxedNumber.h"

#include "engine/String.h"
#include "framework/core/ZBRNumberConversion.h"

#include <cstdlib>

namespace zobrin {

int64_t IntegerOf(engine::Object* value) {
    if (auto* wide = dynamic_cast<BoxedNumber<long long>*>(value)) return wide->getValue();
    if (auto* number = dynamic_cast<BoxedNumber<int>*>(value)) return number->getValue();
    auto* text = dynamic_cast<engine::String*>(value);
    return text ? std::strtoll(text->getCString(), nullptr, 10) : 0;
}

std::optional<int64_t> WholeIntegerOf(engine::Object* value) {
    // The text "12abc" gives none here, while IntegerOf gives 12.
    if (auto* text = dynamic_cast<engine::String*>(value)) return WholeNumberOf(text->getString());
    return IntegerOf(value);
}

}  // namespace zobrin
