// A readable notation for an edit model's state in tests: UTF-8 text with
// '|' at the caret and '^' at the anchor when something is selected, e.g.
// "a^中文|b". The model holds the same text as GB18030 bytes.
#pragma once

#include "platform/edit/edit_model.h"

#include <string>
#include <string_view>

EditModel ModelFromNotation(std::string_view notation);
std::string NotationOf(const EditModel& model);
