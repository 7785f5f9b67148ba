#include "game/user/KSUserData.h"

namespace kestova {

namespace {

engine::Dictionary* NewDictionary() {
    return new engine::Dictionary();
}

}  // namespace

KSUserData::KSUserData()
    : m_parameters(NewDictionary()),
      m_modifiedDict(NewDictionary()),
      m_offsetDict(NewDictionary()),
      m_dailyChallengeDetails(NewDictionary()) {}

KSUserData::~KSUserData() {
    engine::safeRelease(m_parameters);
    engine::safeRelease(m_modifiedDict);
    engine::safeRelease(m_offsetDict);
    engine::safeRelease(m_dailyChallengeDetails);
}

}  // namespace kestova
