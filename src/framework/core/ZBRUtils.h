// Static helpers with no instances: the number formats of the HUD, popups and
// widgets, MD5 digests in hexadecimal, Base64 and URL encoding, the shared random
// generator, small 2-D geometry and the player's profile-picture address. The
// state kept here: the random generator (main thread only) and the process-wide
// profile-picture settings (any thread).
#pragma once

#include <string>

namespace zobrin {

class ZBRVector2;

class ZBRUtils {
public:
    ZBRUtils() = delete;

    // Amounts are expected to be 0 or more; a negative amount is formatted as
    // "-" followed by the format of its magnitude.
    // 1234567 gives "1,234,567".
    static std::string FormatNumberWithComma(long long value);
    // Inserts "," every three characters from the right of a digit text (a
    // leading sign stays in front).
    static std::string FormatWithCommas(const std::string& text);
    // Three decimals and a magnitude letter, trying the first `letters` of Q, T, B, M.
    static std::string FormatNumberWithSigns(long long value, int letters);
    // At most `width` characters before a letter of K, M, B, T, Q; trailing zero decimals dropped.
    static std::string FormatNumber(long long value, int minimumMagnitude, int width);
    // The HUD's coin text; `flag` (may be null) becomes 0 for the long full-length texts of
    // 10 to 12 digits, which the HUD shows in another font, and 1 otherwise.
    static std::string FormatCurrency(long long value, int* flag);

    // The countdown text, as KSTimeUtils::FormatTimeToHMS.
    static std::string FormatTimeToHMS(long long seconds);

    // MD5 as 32 lower-case hexadecimal digits of the text's bytes up to its first zero byte.
    static std::string digestString(const std::string& text);
    // MD5 of the whole file; a file that cannot be read digests as empty input.
    static std::string digestFile(const std::string& path);
    // Standard Base64 (RFC 4648, "=" padding, no line breaks).
    static std::string base64_encode(const unsigned char* bytes, unsigned int length);
    // Keeps 0-9, A-Z, a-z and "-_.~"; every other byte becomes "%" and two lower-case hex digits.
    static std::string urlEncode(const std::string& text);
    // "%" and two hex digits become that byte, "+" a space; a "%" without two hex digits is kept.
    static std::string urlDecode(const std::string& text);
    // The text with every maximal ill-formed UTF-8 subpart made one U+FFFD: the
    // JSON writer escapes ill-formed bytes by its own reading of them, so a
    // signed text must be made well-formed before it is both signed and sent.
    static std::string WellFormedUtf8(const std::string& text);

    // The shared generator's Random(): [0, 1).
    static double GetRandomFloat();
    // The shared generator's IRandomX: uniform in [minimum, maximum], INT_MIN when maximum < minimum.
    static int GetRandomInt(int minimum, int maximum);
    // a + (b - a) * rand() / 2^31, from the C library's generator.
    static float RandomFloatBetween(float a, float b);

    static float DistanceBetween(float x1, float y1, float x2, float y2);
    // atan2 of the difference, in radians.
    static float AngleBetween(float x1, float y1, float x2, float y2);
    // Edges included.
    static bool IsPointInsideRectangle(float px, float py, float x, float y, float width, float height);
    // Strictly inside the box from (x1, y1) to (x2, y2): edges excluded.
    static bool IsPoint(float px, float py, float x1, float y1, float x2, float y2);
    static bool IsPointInEllipse(float px, float py, float cx, float cy, float rx, float ry);
    // The point rotated about the centre by the angle (radians): a new autoreleased vector.
    static ZBRVector2* RotatePoint(const ZBRVector2* point, const ZBRVector2* centre, float angle);
    // Target when less than 2 apart, else one step of current + (target - current) / divisor.
    static float FollowValue(float current, float target, float divisor);

    // name + "-hd." + extension on an HD display, else name + "." + extension.
    static std::string AppendSuffix(const std::string& name, const std::string& extension);

    // The initial configuration's picture address template ("{userId}", "{access_token}")
    // and client id; both empty until set.
    static void SetFBData(const std::string& pictureTemplate, const std::string& clientId);
    static std::string GetFBClientID();
    // The Graph API address the default picture address starts from
    // (default "https://graph.facebook.com").
    static void SetGraphAPIURL(const std::string& address);
    static std::string GetGraphAPIURL();
    // The one host a picture template may send the access token to; empty (the
    // default) means the host of the Graph API address.
    static void SetFBPictureTokenHost(const std::string& host);
    static std::string GetFBPictureTokenHost();
    // Where the player's Facebook access token comes from: the account layer's
    // Facebook facade installs itself when it is created. Without a source the
    // token is empty. Returns the source it replaces.
    using FBAccessTokenSource = std::string (*)();
    static FBAccessTokenSource SetFBAccessTokenSource(FBAccessTokenSource source);
    // The address of a player's profile picture. The access token goes into it only over
    // https and, for a template, only to the allowed host; otherwise the template's
    // "{access_token}" becomes empty. `accessToken` receives the token the address
    // carries (empty when none). Never log the result: it may carry the token.
    static std::string GetFacebookProfilePicURL(const std::string& userId, const std::string& pictureType,
                                                int width, int height, std::string& accessToken);
};

}  // namespace zobrin
