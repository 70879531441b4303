// A test fixture with an application on the headless backend, and a helper
// to define a form class from a description text.
#pragma once

#include "platform/backend_headless/headless_backend.h"
#include "tests/headless_application.h"
#include "platform/resources/resource_bundle.h"
#include "platform/text/encoding.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form_class.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() { StartApplication(); }

    // A new application on a new backend (the old one is gone first), with
    // nothing shown yet.
    void StartApplication()
    {
        app.reset();
        app = MakeHeadlessApplication(headless);
        app->SetTitle("Tests");
    }

    // Screen point of a form-relative point.
    static TPoint At(const TForm& form, int x, int y) { return {form.Left() + x, form.Top() + y}; }

    HeadlessBackend* headless = nullptr;
    std::unique_ptr<TApplication> app;
};
