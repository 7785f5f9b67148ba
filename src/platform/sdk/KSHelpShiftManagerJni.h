// Bridge to the Java class KSHelpShiftManager (help desk): the FAQ screen,
// conversations and FAQ sections with a configuration dictionary (handed to
// Java as a java/util/HashMap by HelpshiftUtil), the user's name for the help
// desk, and the entry points of a support session's start and end. Keeps no
// state.
#pragma once

#include "engine/Dictionary.h"
#include "framework/core/JniCall.h"

ZBR_JNI_BEGIN

// The Java class sets the SDK up by itself: this calls no Java.
void KSHelpShiftInitialiseJni(const char* apiKey, const char* domain, const char* appId);
// A null configuration reaches Java as a null map.
void ShowFAQsJni(engine::Dictionary* config);
void ShowConversationWithConfigJni(engine::Dictionary* config);
void ShowFAQSectionJni(const char* sectionId, engine::Dictionary* config);
void ShowFAQInLoadingJni(const char* text);
void SetUserIdentifierJni(const char* userId, const char* firstName, const char* email);

// Entry points; the help desk's Java thread. Post "HSSessionStarted" and
// "HSSessionEnded" without payload.
void Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionStarted(jni::Env* env, jni::jobject caller);
void Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionEnded(jni::Env* env, jni::jobject caller);

ZBR_JNI_END
