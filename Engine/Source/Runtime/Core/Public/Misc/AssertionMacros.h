#pragma once

// check(), checkf(), ensure() and friends are declared with the core types.
#include "CoreTypes.h"
