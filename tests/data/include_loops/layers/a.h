#pragma once
#include "layers/b.h"
