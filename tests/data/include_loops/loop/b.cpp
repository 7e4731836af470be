#include "loop/b.h"
#include "loop/c.h"
