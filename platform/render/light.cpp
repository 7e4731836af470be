#include "platform/render/light.h"

#include "platform/engine/type_registry.h"
#include "platform/render/enabled_list.h"
#include "platform/engine/enum_names.h"

namespace mm {

namespace {
constexpr EnumNames<LightType, 2> kNames{{{{LightType::Directional, "Directional"}, {LightType::Point, "Point"}}}};
}  // namespace

void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }

void FieldCodec<LightType>::Read(LightType& out, const nlohmann::json& j, LoadContext&) { kNames.Read(out, j); }
nlohmann::json FieldCodec<LightType>::Write(LightType t) { return kNames.Name(t); }

MM_REGISTER(Light) {
  // "type" names the component in scene data, so the kind of light goes by another key.
  type.Field("lightType", &Light::type);
  type.Field("intensity", &Light::intensity);
  type.Field("color", &Light::color);
  type.Field("range", &Light::range);
}

}  // namespace mm
