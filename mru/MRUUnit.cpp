#include "MRUUnit.h"
