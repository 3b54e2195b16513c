#pragma once

#include "store/engine/DbError.h"

#include <functional>

namespace velarin::test {

// Runs `call` and returns the DbError it throws; fails the test when it
// throws nothing.
DbError expectDbError(const std::function<void()>& call);

} // namespace velarin::test
