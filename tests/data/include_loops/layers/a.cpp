#include "layers/a.h"
#include "layers/b.h"
