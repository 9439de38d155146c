#pragma once

// The core vocabulary: integer types, containers, strings, names, text, math, delegates
// and logging. Object-system headers live in CoreUObject.

#include "CoreTypes.h"
#include "Templates/CoreTemplates.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Containers/Map.h"
#include "Containers/EnumAsByte.h"
#include "Containers/StringType.h"
#include "UObject/NameTypes.h"
#include "Internationalization/Text.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/IntPoint.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
#include "Math/Transform.h"
#include "Math/RotationMatrix.h"
#include "Math/Color.h"
#include "Math/Box.h"
#include "Math/BoxSphereBounds.h"
#include "Math/RandomSource.h"
#include "Delegates/Delegate.h"
#include "Logging/LogMacros.h"
#include "Misc/Parse.h"
