// MRUUnit: the recent-databases list.
#pragma once

#include "Store.h"
