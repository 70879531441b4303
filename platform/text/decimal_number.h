// Decimal numbers written as C writes them ("12", "-0.5", "1.5e-3"), read
// whole and whatever the process's locale says about the decimal point.
#pragma once

#include <optional>
#include <string_view>

// The value of `text`, which must be a decimal number and nothing else: an
// optional '-', digits with at most one '.', at least one digit, then, with
// `allowExponent`, an optional 'e' or 'E', sign and digits. nullopt for
// anything else and for a value beyond the range of double.
std::optional<double> ParseDecimalNumber(std::string_view text, bool allowExponent = true);
