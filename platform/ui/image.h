#pragma once
// A picture tinted by its colour; without a picture, a plain rectangle of that colour.
#include <string>

#include "platform/ui/graphic.h"

namespace mm {

class Image : public Graphic {
 public:
  // A picture file under assets/, or empty.
  std::string sprite;
};

}  // namespace mm
