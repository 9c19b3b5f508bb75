#include "LaunchText.h"
