// The stored text form of money and 64-bit counters, under the typed keys of Money and Count.
#pragma once

#include <cstdint>
#include <string>

// Money and 64-bit counters live in the checked store as decimal text. An empty, unparsable
// or tampered text reads as 0; a money text that is not a finite number reads as 0 too.
double ReadMoney(const std::string& key);
void WriteMoney(const std::string& key, double value);     ///< text that reads back exactly
// The money stored under `key` into *value; false (and 0) when none is stored: absent, or
// tampered with (the store reads that as an empty text).
bool ReadStoredMoney(const std::string& key, double* value);
int64_t ReadInt64(const std::string& key);
void WriteInt64(const std::string& key, int64_t value);

// Text to number, as the store readers above use them (exposed for the migrations).
double ParseMoneyText(const std::string& text);
int64_t ParseInt64Text(const std::string& text);
