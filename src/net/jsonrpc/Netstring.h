// Netstring framing of socket messages: the payload's decimal length, ":", the
// payload and ",". The decoder throws NetstringException for any malformed
// frame; it only ever reads inside the text it is given.
#pragma once

#include <exception>
#include <string>

namespace netstring {

class NetstringException : public std::exception {
public:
    explicit NetstringException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// "3:abc," for "abc".
std::string encode(const std::string& text);

// The payload of exactly one frame filling the whole text.
std::string decode(const std::string& text);

}  // namespace netstring
