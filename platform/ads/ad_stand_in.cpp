/*
 * Builds the on-screen look of simulated ads from canvas objects and times how long a full-screen
 * one has been up. ShowFullScreen assembles the panel with a disabled close button and attaches
 * the component; OnFrame then adds up real time, which unlocks the button and drives the reward
 * countdown. Close works out whether the ad was watched to its end and sends that answer through
 * AdDispatch, so the caller hears it at a later frame start. A banner is objects only, with no
 * component and no timing.
 */
#include "platform/ads/ad_stand_in.h"

#include <cmath>

#include "platform/ads/ad_dispatch.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace mm {

namespace {
constexpr int kAboveEverything = 30000;

Object& Child(Object& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 offset) {
  Object& o = Engine::Get().CreateObject(name, &parent.transform());
  auto* rect = o.AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = size;
  rect->anchoredPosition = offset;
  return o;
}

Text& Label(Object& parent, const char* name, std::string text, int size, Vec2 anchor, Vec2 offset) {
  Object& o = Child(parent, name, anchor, anchor, {700, 60}, offset);
  auto* label = o.AddComponent<Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = Color::White();
  // Labels let the pointer through, so the one lying on the close button does not take its clicks.
  label->raycastTarget = false;
  return *label;
}

// Rounds up, so 4.2 seconds left reads 5 and the text does not reach 0 while time remains.
std::string CountdownText(float left) { return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))); }
}  // namespace

Handle<AdStandIn> AdStandIn::ShowFullScreen(AdNetwork network, AdFormat format,
                                            std::function<void(bool)> onClosed) {
  Object& root = Canvas::CreateOverlay("AdStandIn", kAboveEverything);
  // The ad covers the whole screen, notch and all; its close control stays inside the safe area.
  Canvas& canvas = *root.GetComponent<Canvas>();
  canvas.fitsSafeArea = false;
  const SafeInsets insets = Screen::safeInsets();
  // The insets are divided by the canvas scale to bring them into canvas units. A right inset of
  // 80 at scale 2 gives -60 - 40 = -100 from the right edge.
  const Vec2 closeAt = Vec2{-60.0f - insets.right / canvas.Scale(), -60.0f - insets.top / canvas.Scale()};
  Object& panel = Child(root, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel.AddComponent<Image>()->color = {0.08f, 0.08f, 0.12f, 1};
  Label(panel, "Network", std::string(AdNetworkTitle(network)), 56, {0.5f, 0.6f}, {0, 0});
  Label(panel, "Format", std::string(AdFormatTitle(format)) + " (test ad)", 36, {0.5f, 0.5f}, {0, 0});
  Object& close = Child(panel, "Close", {1, 1}, {1, 1}, {90, 90}, closeAt);
  close.AddComponent<Image>()->color = {0.8f, 0.8f, 0.8f, 1};
  Label(close, "Label", "X", 40, {0.5f, 0.5f}, {0, 0}).color = Color::Black();
  auto* button = close.AddComponent<Button>();
  button->interactable = false;

  auto* standIn = root.AddComponent<AdStandIn>();
  standIn->closeButton = button->Self<Button>();
  standIn->rewarded = format == AdFormat::Rewarded;
  if (standIn->rewarded)
    standIn->countdownText =
        Label(panel, "Countdown", CountdownText(kRewardedLength), 32, {0.5f, 0.35f}, {0, 0}).Self<Text>();
  standIn->onClosed_ = std::move(onClosed);
  // The button keeps a handle and resolves it on each click, so a click that finds the component
  // gone does nothing.
  button->AddListener([h = standIn->Self<AdStandIn>()] {
    if (auto* s = h.Get()) s->Close();
  });
  return standIn->Self<AdStandIn>();
}

Handle<Object> AdStandIn::ShowBanner(AdNetwork network, BannerEdge edge) {
  Object& root = Canvas::CreateOverlay("AdBanner", kAboveEverything);
  float y = edge == BannerEdge::Top ? 1.0f : edge == BannerEdge::Bottom ? 0.0f : 0.5f;
  // The offset moves the strip half its height towards the middle of the screen: (0.5 - 1) * 80 =
  // -40 at the top, 40 at the bottom, 0 in the centre.
  Object& strip = Child(root, "Strip", {0.5f, y}, {0.5f, y}, {640, 80}, {0, (0.5f - y) * 80});
  strip.AddComponent<Image>()->color = {0.15f, 0.3f, 0.55f, 1};
  Label(strip, "Network", std::string(AdNetworkTitle(network)) + " banner (test ad)", 28, {0.5f, 0.5f}, {0, 0});
  return root.Self();
}

// Banners carry no AdStandIn, so they do not count as covering the game.
bool AdStandIn::Covering() { return FindComponent<AdStandIn>() != nullptr; }

void AdStandIn::OnFrame() {
  shownFor_ += Time::UnscaledDelta();
  if (Button* close = closeButton.Get()) close->interactable = shownFor_ >= kCloseDelay;
  if (Text* countdown = countdownText.Get())
    countdown->text = shownFor_ >= kRewardedLength ? "Reward earned" : CountdownText(kRewardedLength - shownFor_);
}

void AdStandIn::Close() {
  // The delay is checked here as well as on the button, because Close is also registered as an
  // operation and can be called without a click. closed_ keeps a second call from reporting twice.
  if (closed_ || shownFor_ < kCloseDelay) return;
  closed_ = true;
  // Only a rewarded ad can be cut short: closed at 3 seconds it reports false, at 5 or later true.
  // Other formats report true whenever they close.
  bool watched = !rewarded || shownFor_ >= kRewardedLength;
  // The ad's screen tells its network, which reports the close from its own thread; the hand-over holds
  // the callback, and what it keeps alive, until then.
  if (onClosed_)
    AdDispatch::Get().Post(0, [watched](AdWork& network) { network.Report(watched ? 1 : 0); },
                           [done = std::move(onClosed_)](const AdReport& report) { done(report.event == 1); });
  // The callback has already moved into the hand-over's receiver, so it outlives this object.
  Engine::Get().Destroy(object());
}

MM_REGISTER(AdStandIn) {
  type.Field("closeButton", &AdStandIn::closeButton);
  type.Field("countdownText", &AdStandIn::countdownText);
  type.Field("rewarded", &AdStandIn::rewarded);
  type.Op("Close", &AdStandIn::Close);
}

}  // namespace mm
