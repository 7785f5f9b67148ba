// The billing bridge: the switch of the Java class that billing calls go to
// (the utility class at start, then Google Play or Amazon billing, as the
// store chooses), the wrappers of that class's static methods, and the entry
// points through which both billing classes report products, purchases,
// receipts and failures as notifications. Wrappers run on the main thread;
// the entry points come on billing threads and only post. Receipts are never
// logged.
#pragma once

#include "engine/Array.h"
#include "framework/core/JniCall.h"

#include <string>

namespace kestova {
// The Java class names the billing class may take.
extern const char kBillingUtilityClass[];  // "com/zobrin/zbrjavalib/ZBRUtil", at start
extern const char kGoogleBillingClass[];   // "com/zobrin/zbrjavalib/ZBRInAppBilling"
extern const char kAmazonBillingClass[];   // "com/zobrin/zbrjavalib/AmazonInAppBilling"

// What the entry points post (unique flag off). Loads and restore failures
// carry an engine string; purchases and receipts an InAppPaymentTransaction.
extern const char kProductsLoadedNotification[];
extern const char kProductsLoadFailedNotification[];
extern const char kProductPurchasedNotification[];
extern const char kProductPurchasePendingNotification[];
extern const char kProductPurchaseFailedNotification[];
extern const char kProductPurchaseCancelledNotification[];
extern const char kProductReceiptNotification[];
extern const char kProductRestoreFailedNotification[];
}  // namespace kestova

ZBR_JNI_BEGIN

// "IsAmazonApp" "()Z" of the utility class; false when missing.
bool IsAmazonAppJNI();
// Stores the class every billing wrapper calls from now on; returns it.
std::string SetBillingClass(const char* className);

// Every product id requested so far (engine strings); null passes none.
void QueryProductDetailsJNI(engine::Array* productIds);
bool ProductExistJNI(const char* productId);
std::string GetTitleJNI(const char* productId);
std::string GetDescriptionJNI(const char* productId);
// The price as decimal text.
std::string GetLocalPriceJNI(const char* productId);
// The price formatted in the local currency.
std::string GetPriceLocalSymbolJNI(const char* productId);
std::string GetCurrencyCodeJNI(const char* productId);
void MakePurchaseJNI(const char* productId);
void ConsumePurchaseJNI(const char* productId);
// Asks the Java side to report the purchased items again.
void RestorePurchasesJNI();
void ReconnectInappBillingJNI();
std::string GetPriceJNI(const char* productId);
void SetUserIDToInappManagerJNI(const char* userId);
bool IsProductInventoryEmptyJNI();
bool IsItemPurchasedJNI(const char* productId);
int GetProductCountJNI();

// Google Play billing.
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadedCallBack(jni::Env* env,
                                                                             jni::jobject caller);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductsLoadFailedCallBack(jni::Env* env,
                                                                                 jni::jobject caller,
                                                                                 jni::jstring error);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasedCallBack(jni::Env* env,
                                                                               jni::jobject caller,
                                                                               jni::jstring productId);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchasePendingCallBack(jni::Env* env,
                                                                                     jni::jobject caller,
                                                                                     jni::jstring productId);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseFailedCallBack(jni::Env* env,
                                                                                    jni::jobject caller,
                                                                                    jni::jstring error);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductPurchaseCancelledCallBack(jni::Env* env,
                                                                                       jni::jobject caller,
                                                                                       jni::jstring error);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductReceiptAdapterCallBack(
    jni::Env* env, jni::jobject caller, jni::jstring productId, jni::jstring purchaseData,
    jni::jstring signature, jni::jstring priceInfo);
void Java_com_zobrin_zbrjavalib_ZBRInAppBilling_nativeProductRestoreFailedCallBack(jni::Env* env,
                                                                                   jni::jobject caller,
                                                                                   jni::jstring error);

// Amazon In-App Purchasing (no pending purchases).
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadedCallBack(jni::Env* env,
                                                                                jni::jobject caller);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductsLoadFailedCallBack(jni::Env* env,
                                                                                    jni::jobject caller,
                                                                                    jni::jstring error);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchasedCallBack(jni::Env* env,
                                                                                  jni::jobject caller,
                                                                                  jni::jstring productId);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseFailedCallBack(jni::Env* env,
                                                                                       jni::jobject caller,
                                                                                       jni::jstring error);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductPurchaseCancelledCallBack(jni::Env* env,
                                                                                          jni::jobject caller,
                                                                                          jni::jstring error);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductReceiptAdapterCallBack(
    jni::Env* env, jni::jobject caller, jni::jstring productId, jni::jstring receipt, jni::jstring signature,
    jni::jstring transactionId, jni::jstring amazonUserId);
void Java_com_zobrin_zbrjavalib_AmazonInAppBilling_nativeProductRestoreFailedCallBack(jni::Env* env,
                                                                                      jni::jobject caller,
                                                                                      jni::jstring error);

ZBR_JNI_END
