#include "Locate.h"
