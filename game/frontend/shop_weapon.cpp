/*
 * Registers the shop entry's fields; the component holds data and has no behaviour.
 */
#include "game/frontend/shop_weapon.h"

#include "platform/engine/object.h"

namespace mm {

MM_REGISTER(ShopWeapon) {
  type.Field("displayName", &ShopWeapon::displayName);
  type.Field("descriptionKey", &ShopWeapon::descriptionKey);
  type.Field("price", &ShopWeapon::price);
}

}  // namespace mm
