// Puts values into a text of the string table: "%1" to "%9" stand for the
// values in order, "%%" for a percent sign. The texts of both languages
// name the same values, each where its sentence wants it.
#pragma once

#include <initializer_list>
#include <string>

std::wstring FillInserts(const std::wstring& pattern, std::initializer_list<std::wstring> values);
