#pragma once
// A texture drawn as it is, stretched over the rectangle (the native ad's picture, a camera's picture).
#include <string>

#include "platform/ui/graphic.h"

namespace mm {

class RawImage : public Graphic {
 public:
  // A texture file under assets/, or empty.
  std::string texture;
};

}  // namespace mm
