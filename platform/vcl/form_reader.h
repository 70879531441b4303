// Reads a form's stored descriptions into it, ancestor first, all into the
// same object: creates each component by class name, sets its properties
// through its class's table, stores it into the published field of the
// same name and binds its events to published handlers. A later
// description may change a component an earlier one made by describing it
// as "inherited Name: TClass". When everything is read, each component's
// Loaded runs.
//
// Any fault raises Exception("<description>(<line>): <what is wrong>").
#pragma once

#include <string_view>

class TForm;
struct FormClass;

void ReadFormDescriptions(TForm& form);

// Reads one description text into `form` as if it were stored for
// `formClass` (used by tests and tools), then finishes loading.
void ReadFormDescription(TForm& form, const FormClass& formClass, std::string_view text);
