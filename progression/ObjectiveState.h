#pragma once

#include <string>
#include <string_view>

/// The texts a mission is saved as, read and written. The save store is outside data: every
/// reader accepts any bytes, never reads beyond the text, and answers false for anything that is
/// not exactly what the writers make (white space aside), so that a damaged text is replaced by a
/// new mission instead of giving a strange one.
namespace ObjectiveState {

/// Splits a saved mission "<type>;<state>": the type is the decimal integer before the first
/// ";" (an optional sign, nothing else but white space around it), the state everything after
/// it. False, with `type` and `state` unchanged, without a ";" or with a damaged type.
bool splitSaved(std::string_view text, int& type, std::string& state);
/// "<type>;<state>" as it is saved.
std::string joinSaved(int type, const std::string& state);

/// Reads three integers as "%d %d %d" writes them: white space around and between them, an
/// optional sign each. False, with the values unchanged, when one is missing or out of the range
/// of int, or when anything but white space follows the third.
bool readInts(std::string_view text, int& first, int& second, int& third);
/// Reads two integers and a finite number as "%d %d %f" writes them (the number may also be
/// written as a plain integer or in exponent form). False, with the values unchanged, as above or
/// when the number is not finite.
bool readIntsAndFloat(std::string_view text, int& first, int& second, float& number);

/// "%d %d %d" of the three integers.
std::string writeInts(int first, int second, int third);
/// "%d %d %f" of the integers and the number (six decimals, for example 1 15 2.000000).
std::string writeIntsAndFloat(int first, int second, float number);

}  // namespace ObjectiveState
