/*
 * Makes outside text fit for a one-line message by escaping it byte by byte between single quotes.
 */
#include "app/desktop/QuotedText.h"

#include <cstdio>

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7e;

}  // namespace

std::string quotedText(const std::string& text) {
    std::string quoted = "'";
    // The limit counts source bytes, so 80 control bytes can still grow to 320 characters.
    const std::size_t shown = text.size() < kQuotedTextLimit ? text.size() : kQuotedTextLimit;
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, byte 0xc3 is 195 and gets escaped with exactly two hex digits, even where char
        // is signed.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            quoted += "\\\\";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c < kFirstPrintable || c > kLastPrintable) {
            // Holds four characters and the terminating zero.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            quoted += escape;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    quoted += "'";
    if (shown < text.size()) quoted += "... (" + std::to_string(text.size()) + " bytes)";
    return quoted;
}
