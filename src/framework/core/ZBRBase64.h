// Standard Base64 (RFC 4648 alphabet with "=" padding, no line breaks) for
// the framework's text toolbox. Plain values in, plain values out.
#pragma once

#include <string>

namespace zobrin {

std::string base64_encode(const unsigned char* bytes, unsigned int length);
// Decodes up to the first "=", the first byte outside the alphabet or the end;
// the rest is ignored. A lone trailing character gives nothing.
std::string base64_decode(const std::string& text);
// Strict decoding for outside input: the standard alphabet with its padding,
// line breaks allowed; false for anything else (another alphabet, a stray
// character, a cut-off group), leaving `decoded` untouched.
bool base64_decode_checked(const std::string& text, std::string* decoded);

}  // namespace zobrin
