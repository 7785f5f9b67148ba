// Test support for the Apple, Google and Facebook logins: the Java side's
// sign-in facts scripted in one call, and each login answered through the
// native callback the Java side would make.
#pragma once

#include <string>

namespace zbrtest {

// The Java side reports the player signed in with Apple (or Google) under
// the id, e-mail and identity token; an empty id leaves the id unset.
void SignInWithApple(const std::string& appleId, const std::string& email,
                     const std::string& token = "apple-token");
void SignInWithGoogle(const std::string& googleId, const std::string& email,
                      const std::string& token = "google-token");
// The Facebook profile and access token the Java side answers.
void SignInWithFacebook(const std::string& userId, const std::string& email,
                        const std::string& token = "fb-token");

// The Java side's callbacks, made on the calling thread; deliver the frame after.
void AnswerAppleLogin(bool success);
void AnswerGoogleLogin(bool success);
void AnswerFacebookLogin(bool success);
void AnswerFacebookProfile(bool success);

}  // namespace zbrtest
