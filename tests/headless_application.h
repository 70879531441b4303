// An application on a new headless backend, as the tests make one: the
// application owns the backend, the test drives it through `headless`.
#pragma once

#include "platform/backend_headless/headless_backend.h"
#include "platform/vcl/application.h"

#include <memory>

inline std::unique_ptr<TApplication> MakeHeadlessApplication(HeadlessBackend*& headless)
{
    auto backend = std::make_unique<HeadlessBackend>();
    headless = backend.get();
    return std::make_unique<TApplication>(std::move(backend));
}
