#pragma once

#include <cstddef>
#include <string>

/// How many bytes of an outside text an error message quotes at most.
constexpr std::size_t kQuotedTextLimit = 80;

/// `text` in single quotes for a one-line error message: at most kQuotedTextLimit bytes of it
/// (longer texts end in "..." and their length), every byte outside printable ASCII and the
/// backslash written as an escape (\t, \r, \n, \\, \xHH), so that no control byte reaches the
/// terminal.
std::string quotedText(const std::string& text);
