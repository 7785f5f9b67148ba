/*
 * Turns the wheel sheet's rows into a dictionary of payout records and holds it, with the level
 * multiplier, until the stage builds its wheel. SetWheelDataFromSheet has to run before that,
 * because the wheel's model takes the dictionary and its record count when it is made. Every
 * change of the dictionary goes through setWheelDataDict, which keeps the retain count balanced.
 */
#include "rewards/dailybonus/DailyBonusWheelWidgetModel.h"

#include "framework/core/KSBasicVO.h"
#include "rewards/dailybonus/KSSpinWheelPayoutVO.h"

namespace zobrin {

namespace {

constexpr const char kKeyColumn[] = "id";

// Reads the key from the record's row, not from its id field. A missing row, a missing column or a
// value that is not an engine string gives an empty key, and records with an empty key replace one
// another like any other repeated key.
std::string KeyOf(KSSpinWheelPayoutVO* record) {
    engine::Dictionary* row = record->getParameters();
    auto* key = row ? dynamic_cast<engine::String*>(row->objectForKey(kKeyColumn)) : nullptr;
    return key ? key->getString() : std::string();
}

}  // namespace

DailyBonusWheelWidgetModel::DailyBonusWheelWidgetModel(int32_t multiplier) : bonusMultplier(multiplier) {}

DailyBonusWheelWidgetModel::~DailyBonusWheelWidgetModel() {
    engine::safeRelease(wheelDataDict);
}

// The field is null afterwards, so the destructor's release finds nothing left to give up.
void DailyBonusWheelWidgetModel::OnModelUnload() {
    setWheelDataDict(nullptr);
}

void DailyBonusWheelWidgetModel::setWheelDataDict(engine::Dictionary* data) {
    engine::assignRetained(wheelDataDict, data);
}

void DailyBonusWheelWidgetModel::SetWheelDataFromSheet(engine::Array* rows) {
    engine::Dictionary* records = engine::Dictionary::create();
    engine::Array* built = kestova::KSBasicVO::GetVOArray<KSSpinWheelPayoutVO>(rows);
    records->reserve(built->count());
    for (engine::Object* object : *built) {
        auto* record = static_cast<KSSpinWheelPayoutVO*>(object);
        const std::string key = KeyOf(record);
        // The weighted pick walks the records in this order, so a repeated
        // row takes the place of its last occurrence in the sheet.
        records->removeObjectForKey(key);
        // Rows with the keys A, B, A end up in the order B, A, and A holds the later row's record.
        records->setObject(record, key);
    }
    setWheelDataDict(records);
}

}  // namespace zobrin
