// Headers every test program includes, compiled once per build when VELUMO_PCH is on: the window
// headers and the test framework, whose parsing was the larger part of compiling a test file.
#pragma once

#include "CommonWidgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
