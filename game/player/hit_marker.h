#pragma once
// The HUD's answer to each shot that struck: a cross about the crosshair for a shot on target, a larger
// one in the hit colour for a shot that brought a target down, and "+N" rising from the place where a
// shot paid coins. The crosses take the player's palette (the colour-blind one too) when they show, and
// show through the scope as well; a miss shows nothing.
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace mm {

class Image;
class Text;
struct ShotLanded;

class HitMarker : public Component {
 public:
  // Each cross: its object, and inside it the object holding its coloured ticks (the rest is shadow).
  Handle<Object> hitMark;
  Handle<Object> hitTicks;
  Handle<Object> killMark;
  Handle<Object> killTicks;
  // The pop-up: its object, anchored at the canvas's lower-left corner, and its texts.
  Handle<Object> coinPopup;
  Handle<Text> coinLabel;
  Handle<Text> coinShadow;
  // Seconds each shows, fading over its last half; canvas units the pop-up rises meanwhile.
  float hitTime = 0.3f;
  float killTime = 0.6f;
  float popupTime = 1.2f;
  float popupRise = 60;

  void Show(const ShotLanded& shot);

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  struct Mark {
    Handle<Object> root;
    std::vector<Handle<Image>> ticks;
    std::vector<Handle<Image>> shadow;
    std::vector<float> shadowAlpha;
    float left = 0;
    float time = 0;
  };
  static void Collect(Mark& mark, const Handle<Object>& root, const Handle<Object>& ticks);
  static void Light(Mark& mark, Color color);
  static void Fade(Mark& mark, Color color);
  void ShowPopup(int coins, Vec3 point);
  void PlacePopup();

  Mark hit_;
  Mark kill_;
  Color hitColor_;
  Color killColor_;
  Vec3 popupPoint_;
  float popupLeft_ = 0;
};

}  // namespace mm
