#pragma once

#include "tests/support/SilentPrompts.h"

namespace velumo::fuzzing {
using velumo::testing::SilentPrompts;
} // namespace velumo::fuzzing
