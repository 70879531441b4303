// Reads a form's stored descriptions into it, ancestor first, all into the
// same object: creates each component by class name, sets its properties
// through its class's table, stores it into the published field of the
// same name and binds its events to published handlers. A later
// description may change a component an earlier one made by describing it
// as "inherited Name: TClass". When everything is read, every published
// field must hold a component, and each component's Loaded runs.
//
// The reader knows forms only as the root control they are; the form's own
// properties come in `formProperties` (TForm::Properties()).
//
// Any fault raises Exception("<description>(<line>): <what is wrong>").
#pragma once

#include <string_view>

class TWinControl;
struct FormClass;
struct PropertyTable;

// The descriptions stored for `formClass` and its ancestors, from their
// resources.
void ReadStoredDescriptions(TWinControl& form, const FormClass& formClass, const PropertyTable& formProperties);

// One description text, read into `form` as if it were stored for
// `formClass` (used by tests and tools), then loading is finished.
void ReadDescriptionText(TWinControl& form, const FormClass& formClass, const PropertyTable& formProperties,
                         std::string_view text);
