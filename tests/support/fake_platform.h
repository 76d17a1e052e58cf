// Kept for the tests that include it by this name.
#pragma once

#include "test_platform.h"
