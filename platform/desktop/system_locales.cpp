/*
 * Copies SDL's preferred locales into strings such as "de_DE", or "de" when no country is given,
 * then frees SDL's list.
 */
#include "platform/desktop/system_locales.h"

#include <SDL.h>

namespace mm {

std::vector<std::string> SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  for (const SDL_Locale* l = locales; l && l->language; ++l)
    out.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
  SDL_free(locales);
  return out;
}

}  // namespace mm
