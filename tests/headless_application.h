// An application on a new headless backend, as the tests make one: the
// application owns the backend, the test drives it through `headless`.
#pragma once

#include "platform/backend_headless/headless_backend.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"

#include <memory>

inline std::unique_ptr<TApplication> MakeHeadlessApplication(HeadlessBackend*& headless)
{
    auto backend = std::make_unique<HeadlessBackend>();
    headless = backend.get();
    return std::make_unique<TApplication>(std::move(backend));
}

// The form the edit's tests and benchmarks use: 400 by 100 pixels, shown,
// with one 300-pixel edit at (10, 10); `edit` is set to it.
inline TForm* ShowFormWithEdit(TApplication& app, TEdit*& edit)
{
    TForm* form = app.Create<TForm>();
    form->SetBounds(0, 0, 400, 100);
    edit = form->Create<TEdit>();
    edit->SetParent(form);
    edit->SetBounds(10, 10, 300, 21);
    form->Show();
    return form;
}
