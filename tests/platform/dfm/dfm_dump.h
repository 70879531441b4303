// Renders a parsed description as indented text, one property or object per
// line with its line number, so a test can compare a whole tree at once and
// a failure shows what differs.
#pragma once

#include "platform/dfm/dfm_tree.h"

#include <string>

std::string DumpDfm(const DfmObject& object);
