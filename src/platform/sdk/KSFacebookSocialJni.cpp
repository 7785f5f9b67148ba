/*
 * Carries the game's social calls to static methods of one Java class and turns that class's
 * callbacks into posted notifications. An outgoing function names the Java method, its JNI
 * descriptor and the arguments, and leaves conversion and the call to the jnicall helpers. Actions
 * return nothing; their outcome comes back later through a native entry point at the end, which
 * posts a KSFacebookEvents name. Listeners then read friends and requests with the getters, so a
 * getter belongs after the matching notification. No state is kept here between calls.
 */
#include "platform/sdk/KSFacebookSocialJni.h"

#include "framework/core/ZBRString.h"
#include "platform/sdk/KSFacebookEvents.h"

using kestova::KSFacebookEvents;

namespace {

// JNI wants the class path with slashes instead of dots. The entry points below spell the same
// package and class with underscores, so moving or renaming the Java class means changing both.
const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";
// Four strings, then a string array, returning void. SendOrRequestGift, SendGift and RequestGift
// share it, so if the parameters of one Java method change, that method needs a descriptor of its
// own.
const char kGiftSignature[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V";
// A string followed by three ints, returning void; shared by the calls that show the like button
// and the share button.
const char kButtonSignature[] = "(Ljava/lang/String;III)V";

// Constructing a std::string from a null pointer is undefined behaviour, so null becomes an empty
// string here before any text is joined or tested.
std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

// "feed" gives "/me/feed" and null gives "/me/". The action is appended as it stands, so one that
// brings its own slash, "/feed", gives "/me//feed".
std::string MeGraphPath(const char* action) {
    return "/me/" + Text(action);
}

// The release comes after addObject, so this function's reference keeps the new string alive until
// the array has taken it.
void AddId(engine::Array* ids, const std::string& id) {
    zobrin::ZBRString* item = jnicall::NewTypedString(id);
    ids->addObject(item);
    item->release();
}

}  // namespace

ZBR_JNI_BEGIN

// ---- Friends ----------------------------------------------------------------

void KSPopulateFriendsDetailsJni(bool refreshPermission) {
    jnicall::CallStaticVoid(kFacebookClass, "PopulateFriendsDetails", "(Z)V", refreshPermission);
}

std::vector<std::string> KSGetFriendsDataJni() {
    // The return part of the descriptor and the helper go together: "[Ljava/lang/String;" with
    // CallStaticStringArray, "Ljava/lang/String;" with CallStaticString, "I" with CallStaticInt,
    // "Z" with CallStaticBool. Changing a Java return type means changing both.
    return jnicall::CallStaticStringArray(kFacebookClass, "GetFriendsData", "()[Ljava/lang/String;");
}

std::vector<std::string> KSGetFriendsNameJni() {
    return jnicall::CallStaticStringArray(kFacebookClass, "GetFriendsName", "()[Ljava/lang/String;");
}

int KSGetFriendsCountJni() {
    return jnicall::CallStaticInt(kFacebookClass, "GetFriendsCount", "()I");
}

// The Java method has a different name, HadFriendsPermissionGranted, so a search of the Java class
// for this function's name finds nothing.
bool IsUserFriendsPermissionGrantedJni() {
    return jnicall::CallStaticBool(kFacebookClass, "HadFriendsPermissionGranted", "()Z");
}

std::string GetPlayingFriendsListJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetPlayingFriendsList", "()Ljava/lang/String;");
}

int KSGetNonPlayingFriendsCountJni() {
    return jnicall::CallStaticInt(kFacebookClass, "GetNonPlayingFriendsCount", "()I");
}

// The index goes to Java as given, without a range check here; KSGetNonPlayingFriendsCountJni
// tells how many entries there are.
std::string KSGetNonPlayingFriendsNameJni(int index) {
    return jnicall::CallStaticString(kFacebookClass, "GetNonPlayingFriendsName", "(I)Ljava/lang/String;",
                                     index);
}

std::string KSGetNonPlayingFriendsIDJni(int index) {
    return jnicall::CallStaticString(kFacebookClass, "GetNonPlayingFriendsID", "(I)Ljava/lang/String;",
                                     index);
}

// Gives the same ids as calling KSGetNonPlayingFriendsIDJni for each index, but looks the method
// up once and writes each id into the packed result without a std::string of its own. A count of 3
// makes calls with 0, 1 and 2; a count of 0 makes none and returns an empty pack.
zobrin::PackedTexts KSGetNonPlayingFriendsIDsJni(size_t count) {
    zobrin::PackedTexts ids;
    ids.Reserve(count);
    jnicall::ResolvedStaticMethod resolved(kFacebookClass, "GetNonPlayingFriendsID", "(I)Ljava/lang/String;");
    // One slot, because the Java method takes one int. The loop overwrites it on each pass, so the
    // vector is allocated once for all the calls.
    std::vector<jni::jvalue> args{jni::jvalue(0)};
    for (size_t i = 0; i < count; ++i) {
        // The descriptor declares the parameter as "I", a 32-bit int, so the size_t index is
        // narrowed to match it.
        args[0] = jni::jvalue(static_cast<int>(i));
        // An entry is added on every pass, whatever the call yields, so position i in the result
        // stays the friend with index i. Skipping a failed id would shift all later ones.
        ids.AddWritten([&](std::string* bytes) { resolved.CallAppendingString(args, bytes); });
    }
    return ids;
}

std::string GetInvitableFriendsDataJni() {
    return jnicall::CallStaticString(kFacebookClass, "GetInvitableFriends", "()Ljava/lang/String;");
}

// The Java method keeps the KS prefix here, while the getters above drop it. The four limits are
// told apart by their order alone.
void KSSetFriendListLimitsJni(int first, int second, int third, int fourth) {
    jnicall::CallStaticVoid(kFacebookClass, "KSSetFriendListLimits", "(IIII)V", first, second, third, fourth);
}

// ---- Requests, gifts and invitations ------------------------------------------

void KSSendRequestJni(const char* message) {
    jnicall::CallStaticVoid(kFacebookClass, "InviteFriends", "(Ljava/lang/String;)V", message);
}

// The same Java name as KSSendRequestJni: the signature picks the overload.
void InviteFriendsJni(const char* requestData, const char* first, const char* second,
                      engine::Array* friendIds) {
    jnicall::CallStaticVoid(kFacebookClass, "InviteFriends",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
                            requestData, first, second, friendIds);
}

// All four texts have the same type in C++ and in the descriptor, so two swapped arguments still
// compile and still resolve. Their order is the only thing that ties them to the Java parameters.
void SendOrRequestGiftJni(const char* actionType, const char* requestData, const char* title,
                          const char* message, engine::Array* friendIds) {
    jnicall::CallStaticVoid(kFacebookClass, "SendOrRequestGift", kGiftSignature, actionType, requestData,
                            title, message, friendIds);
}

// Differs from RequestGiftJni only in the Java method called; a change to the parameters of one
// does not carry over to the other.
void SendGiftJni(const char* first, const char* second, const char* third, const char* fourth,
                 engine::Array* friendIds) {
    jnicall::CallStaticVoid(kFacebookClass, "SendGift", kGiftSignature, first, second, third, fourth,
                            friendIds);
}

void RequestGiftJni(const char* first, const char* second, const char* third, const char* fourth,
                    engine::Array* friendIds) {
    jnicall::CallStaticVoid(kFacebookClass, "RequestGift", kGiftSignature, first, second, third, fourth,
                            friendIds);
}

// Returns before there is anything to read. The size and the fields below are meant to be read
// after FBAppRequestsLoadedNotification.
void GetAllRequestsJni() {
    jnicall::CallStaticVoid(kFacebookClass, "GetAppRequests", "()V");
}

int GetAppRequestArraySizeJni() {
    return jnicall::CallStaticInt(kFacebookClass, "GetAppRequestArraySize", "()I");
}

// In the descriptor "I" is the index and the string type follows it with no separator. Each call
// fetches one field of one request, so reading two fields of three requests takes six calls.
std::string GetAppRequestsDataJni(int index, const char* field) {
    return jnicall::CallStaticString(kFacebookClass, "GetAppRequestsData",
                                     "(ILjava/lang/String;)Ljava/lang/String;", index, field);
}

void DeleteAppRequestJni(const char* requestId) {
    jnicall::CallStaticVoid(kFacebookClass, "DeleteAppRequest", "(Ljava/lang/String;)V", requestId);
}

void KSSendAppInvitWithAppLinkURLJni(const char* appLinkURL, const char* previewImageURL) {
    jnicall::CallStaticVoid(kFacebookClass, "SendAppInviteNativeUIWithAppLinkURL",
                            "(Ljava/lang/String;Ljava/lang/String;)V", appLinkURL, previewImageURL);
}

// ---- Sharing and buttons --------------------------------------------------------

void KSPublishToFeedInBackgroundJni(engine::Dictionary* parameters, bool flag) {
    // Both wrappers must be given the same dictionary, because Java receives two separate arrays
    // and can match a key to its value only by position.
    jnicall::CallStaticVoid(kFacebookClass, "PublishToFeedInBackground",
                            "([Ljava/lang/String;[Ljava/lang/String;Z)V", jnicall::KeysOf{parameters},
                            jnicall::ValuesOf{parameters}, flag);
}

// The same two arrays as the background variant but without the flag, and a different Java method.
void KSPublishToFeedJni(engine::Dictionary* parameters) {
    jnicall::CallStaticVoid(kFacebookClass, "PublishToFeed", "([Ljava/lang/String;[Ljava/lang/String;)V",
                            jnicall::KeysOf{parameters}, jnicall::ValuesOf{parameters});
}

// Only the action is turned into a path; the other two texts go over unchanged. An action
// "games.plays" reaches Java as "/me/games.plays".
void KSPublishOpenGraphStoryJNI(const char* action, const char* first, const char* second) {
    jnicall::CallStaticVoid(kFacebookClass, "KSPublishOpenGraphStory",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", MeGraphPath(action),
                            first, second);
}

// The action gets the same "/me/" prefix as in KSPublishOpenGraphStoryJNI, so callers of either
// pass the bare action and not a full path.
void KSPublishOpenGraphStoryExplicitJNI(const char* action, const char* first, const char* second,
                                        const char* third, bool flag) {
    jnicall::CallStaticVoid(kFacebookClass, "KSPublishOpenGraphStoryExplicit",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V",
                            MeGraphPath(action), first, second, third, flag);
}

void KSCreateCustomGraphAPICallJNI(const char* graphPath, const char* method,
                                   engine::Dictionary* parameters) {
    // Text turns null into "", so one emptiness test covers both a missing and an empty method.
    // Anything else passes unchanged: "POST" stays "POST", and "post" is not put in capitals.
    std::string requestMethod = Text(method).empty() ? std::string("GET") : Text(method);
    // Unlike the open-graph stories, the path is passed exactly as given, with no "/me/" put in
    // front, so the caller supplies the whole path.
    jnicall::CallStaticVoid(kFacebookClass, "KSCustomGraphAPICall",
                            "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                            graphPath, requestMethod, jnicall::KeysOf{parameters},
                            jnicall::ValuesOf{parameters});
}

// Position and size go to Java as plain ints with no scaling here, so they must already be in the
// units the Java side works in.
void KSShowFBLikeButtonJni(const char* pageURL, int x, int y, int size) {
    jnicall::CallStaticVoid(kFacebookClass, "ShowFBLikeButton", kButtonSignature, pageURL, x, y, size);
}

void KSHideFBLikeButtonJni() {
    jnicall::CallStaticVoid(kFacebookClass, "HideFBLikeButton", "()V");
}

void ShowFBShareButtonJni(const char* shareURL, int x, int y, int size) {
    jnicall::CallStaticVoid(kFacebookClass, "ShowShareButtonWithURL", kButtonSignature, shareURL, x, y, size);
}

void HideFBShareButtonJni() {
    jnicall::CallStaticVoid(kFacebookClass, "HideShareButtonWithURL", "()V");
}

// ---- Entry points -----------------------------------------------------------------

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFriendsReceivedCallBack(jni::Env*, jni::jobject) {
    // The function name follows the JNI lookup rule: "Java_", the package and class with
    // underscores for dots, then the Java method's name. If a native method is renamed on one side
    // only, that lookup no longer finds it.
    jnicall::PostFromJava(KSFacebookEvents::FBFriendsDataReceivedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFriendsFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBFriendsDataFailedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeNonPlayingFriendsCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBNonPlayingFriendsDataReceivedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeNonPlayingFriendsFailedCallBack(jni::Env*,
                                                                                        jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBNonPlayingFriendsDataFailedNotification());
}

// "[1, 2,3]" gives 1, 2 and 3. Every piece before a comma counts, even an
// empty one ("a,,b" gives a, "" and b); the piece after the last comma counts
// only when not empty ("a," gives a; "" and "[]" give no ids).
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInvitedCallBack(jni::Env* env, jni::jobject,
                                                                        jni::jstring invitedIds) {
    std::string text;
    for (char c : jnicall::ToNativeString(env, invitedIds)) {
        // Brackets and spaces are dropped wherever they stand, not just at the ends, so the split
        // below has only ids and commas to deal with: "[1, 2,3]" becomes "1,2,3".
        if (c != '[' && c != ']' && c != ' ') text.push_back(c);
    }
    engine::Array* ids = new engine::Array();
    size_t start = 0;
    // For "1,2,3" the commas are at 1 and 3, so the loop adds "1" and "2" while start moves from 0
    // to 2 and then 4. The first search needs no start position because start is still 0.
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        AddId(ids, text.substr(start, comma - start));
        // This must come before the loop's next find, which searches from start; otherwise the
        // same comma would be found again and the loop would not end.
        start = comma + 1;
    }
    // Adds what follows the last comma, or the whole text if there was none. After "a," start
    // equals the size, 2, so nothing is added.
    if (start < text.size()) AddId(ids, text.substr(start));
    // The post is made even when no id was found, so listeners must accept an empty array along
    // with the success.
    jnicall::PostFromJava(KSFacebookEvents::FBInviteSuccessNotification(), ids);
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInviteFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBInviteFailedNotification());
}

// Cancelling is reported apart from failing, so code waiting for an invitation to end has to
// listen for success, failure and cancellation.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeInviteCancelledCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBInviteCancelledNotification());
}

// App invites report success or failure only; there is no cancelled entry point as there is for
// invitations and gifts.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppInviteCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBAppInviteSuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppInviteFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBAppInviteFailedNotification());
}

// The last parameter is not read but has to stay, since the native's parameters must match those
// Java passes.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftCallBack(jni::Env*, jni::jobject,
                                                                         jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBSendGiftSuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBSendGiftFailedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeSendGiftCancelledCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBSendGiftCancelledNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftCallBack(jni::Env*, jni::jobject,
                                                                            jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBRequestGiftSuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBRequestGiftFailedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeRequestGiftCancelledCallBack(jni::Env*,
                                                                                     jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBRequestGiftCancelledNotification());
}

// The argument from Java is not forwarded; listeners fetch the requests with
// GetAppRequestArraySizeJni and GetAppRequestsDataJni.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppRequestCallBack(jni::Env*, jni::jobject,
                                                                           jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBAppRequestsLoadedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeAppRequestFailedCallBack(jni::Env*, jni::jobject,
                                                                                 jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBAppRequestsFailedNotification());
}

// The post does not say which request was deleted, so a caller that needs to know must remember
// the id it gave to DeleteAppRequestJni.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeDeleteAppRequestCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBDeleteAppRequestSuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeDeleteAppRequestFailedCallBack(jni::Env*,
                                                                                       jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBDeleteAppRequestFailedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativePublishedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBFeedPublishSuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativePublishedFailedCallBack(jni::Env*, jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBFeedPublishFailedNotification());
}

// Only the outcome is announced. The object Java hands over is dropped, so listeners learn that a
// custom call succeeded but not what it returned.
void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeCustomGraphAPICallSuccessCallBack(jni::Env*,
                                                                                          jni::jobject,
                                                                                          jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBCustomGraphAPISuccessNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeCustomGraphAPICallFailedCallBack(jni::Env*,
                                                                                         jni::jobject,
                                                                                         jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBCustomGraphAPIFailedNotification());
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBLikeButtonStatusChangedCallBack(
    jni::Env*, jni::jobject, jni::jboolean liked) {
    // The payload is text, not a boolean: listeners have to compare it with "true" or "false",
    // since both are non-empty strings.
    jnicall::PostFromJava(KSFacebookEvents::FBLikeButtonStatusChangedNotification(),
                          jnicall::NewEngineString(liked ? "true" : "false"));
}

void Java_com_zobrin_zbrjavalib_KSFacebookManager_nativeFBShareButtonClickedCallBack(jni::Env*,
                                                                                     jni::jobject) {
    jnicall::PostFromJava(KSFacebookEvents::FBShareButtonClickedNotification());
}

ZBR_JNI_END
