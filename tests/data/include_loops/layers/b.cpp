#include "layers/b.h"
