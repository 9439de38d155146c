#include "UI/BindingInfoWidget.h"
