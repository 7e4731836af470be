#pragma once
// The OpenGL entry points, for the GL files of the platform layer only.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
