#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text forms of the server's tables and replies.

std::string intToString(int value);

/// Fills the array with as many whole UTF-8 characters as fit before a closing zero byte, then with zeros.
void stringToCharArray(std::string_view text, std::span<char> array);

/// An empty text has no pieces, and a separator at the very end adds none.
std::vector<std::string> stringToStringVector(std::string_view text, char separator);
/// The same pieces, each read as its leading number, or as 0 without one.
std::vector<int> stringToIntVector(std::string_view text, char separator);
