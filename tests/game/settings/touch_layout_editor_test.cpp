// The touch layout editor of the shipped settings screen, worked by pointer events as fingers and the mouse
// make them, and by the keys' focus.
#include "game/settings/touch_layout_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/settings/settings_screen.h"
#include "platform/engine/assets.h"
#include "platform/input/ui_focus.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scene_json.h"

namespace mm {
namespace {

using nlohmann::json;
using L = TouchLayout;
constexpr Vec2 kUnits{1280, 720};  // the test screen, one pixel a unit

class TouchLayoutEditorTest : public testing::EngineTest {
 protected:
  void Open() {
    LoadScene(json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas",
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "keepsReferenceInside": true}],
        "children": [{"template": "SettingsScreen", "name": "SettingsScreen"}]}]})"));
    Frames(1);
    settings_ = Find("/Canvas/SettingsScreen")->GetComponent<SettingsScreen>();
    settings_->ShowPage(4);
    Frames(1);
    Click(Centre("/Canvas/SettingsScreen/Pages/Controls/TouchLayout"));
    Frames(1);
    editor_ = Find("/Canvas/SettingsScreen/TouchLayout")->GetComponent<TouchLayoutEditor>();
    ASSERT_TRUE(editor_->IsOpen());
  }
  Object* Find(const std::string& path) { return engine().FindByPath(path).at(0); }
  std::string Piece(const std::string& name) { return "/Canvas/SettingsScreen/TouchLayout/Preview/" + name; }
  Vec2 Centre(const std::string& path) { return RectTransform::PixelRectOf(*Find(path))->center(); }
  void Click(Vec2 at, int pointer = 0) {
    PointerEvents::Down(at, pointer);
    PointerEvents::Up(at, pointer);
  }
  // A finger put down at `from` and slid to `to` in a few moves, then lifted.
  void Drag(Vec2 from, Vec2 to, int pointer = 1) {
    PointerEvents::Down(from, pointer);
    for (int step = 1; step <= 4; ++step) PointerEvents::Move(from + (to - from) * (step / 4.0f), pointer);
    PointerEvents::Up(to, pointer);
    Frames(1);
  }
  const L::Placed& Placed(std::string_view name) { return editor_->Layout().placed[*L::IndexOf(name)]; }
  std::optional<L> Stored() {
    std::string why;
    return L::Parse(Prefs::GetString(L::kKey), kUnits, why);
  }

  SettingsScreen* settings_ = nullptr;
  TouchLayoutEditor* editor_ = nullptr;
};

// Every control of play is there, drawn as play draws it (the same pictures, colours and sizes, down to
// the sticks' knobs and the zoom slider's marks), and nothing of it feeds play.
TEST_F(TouchLayoutEditorTest, ThePictureShowsEveryControlAsPlayDrawsIt) {
  const json hud = Assets::ReadJson("templates/PlayerHUD.json"),
             sticks = Assets::ReadJson("templates/TouchSticks.json");
  const json editor = *testing::FindNamed(Assets::ReadJson("templates/SettingsScreen.json"), "Preview");
  // The pictures of an object and its parts, in order: name, sprite, colour and rectangle.
  std::function<void(const json&, json&)> looks = [&](const json& o, json& out) {
    for (const json& c : o.value("components", json::array()))
      if (c.value("type", "") == "Image" || c.value("type", "") == "RectTransform" || c.value("type", "") == "Text") {
        json kept = c;
        kept.erase("raycastTarget");
        out.push_back({o.value("name", ""), kept});
      }
    for (const json& child : o.value("children", json::array())) looks(child, out);
  };
  for (const L::Control& c : L::Controls()) {
    SCOPED_TRACE(std::string(c.name));
    const json* inPlay = testing::FindNamed(hud, c.name);
    if (!inPlay) inPlay = testing::FindNamed(sticks, c.name);
    const json* inEditor = testing::FindNamed(editor, c.name);
    ASSERT_TRUE(inPlay && inEditor);
    json played = json::array(), shown = json::array();
    looks(*inPlay, played);
    looks(*inEditor, shown);
    EXPECT_EQ(shown, played);
    // Its stick is drawn as a stick, but hears no finger and feeds no axis of play.
    for (const json& comp : inEditor->at("components"))
      if (comp.value("type", "") == "Joystick") {
        EXPECT_EQ(comp.value("enabled", true), false);
        EXPECT_EQ(comp.value("horizontalAxisName", "").rfind("TouchLayoutPreview", 0), 0u);
      }
  }
}

// Fingers on the real scene: a drag moves a control, the corner handle and a pinch size it, a drag on the
// slider sets the opacity; Done stores it all and it reads back as left.
TEST_F(TouchLayoutEditorTest, DragResizeAndOpacityByPointerAreStoredByDone) {
  Open();
  EXPECT_FALSE(Find("/Canvas/SettingsScreen/Panel")->activeSelf()) << "the editor stands in for the pages";
  Drag(Centre(Piece("Fire")), {400, 420});
  EXPECT_EQ(editor_->Chosen(), static_cast<int>(*L::IndexOf("Fire")));
  EXPECT_NEAR(Centre(Piece("Fire")).x, 400, 0.01f);
  EXPECT_NEAR(Centre(Piece("Fire")).y, 420, 0.01f);
  EXPECT_EQ(Find(Piece("Tools/Chosen"))->GetComponent<Text>()->text, "Fire");
  // Fire now stands where the panel was: the panel moves off it.
  const ScreenRect panel = *RectTransform::PixelRectOf(*Find(Piece("Tools"))),
                   fire = *RectTransform::PixelRectOf(*Find(Piece("Fire")));
  EXPECT_TRUE(panel.x >= fire.max().x || fire.x >= panel.max().x || panel.y >= fire.max().y || fire.y >= panel.max().y);

  // The corner handle pulled out to 1.25 times its distance from the centre.
  const Vec2 centre = Centre(Piece("Fire")), handle = Centre(Piece("SizeHandle"));
  Drag(handle, centre + (handle - centre) * 1.25f, 2);
  EXPECT_NEAR(Placed("Fire").scale, 1.25f, 0.01f);
  EXPECT_NEAR(RectTransform::PixelRectOf(*Find(Piece("Fire")))->width, 136 * 1.25f, 0.2f);
  EXPECT_NEAR(Find(Piece("Tools/Size"))->GetComponent<Slider>()->Value(), 1.25f, 0.01f);
  EXPECT_EQ(Find(Piece("Tools/SizeValue"))->GetComponent<Text>()->text, "125 %");

  // A pinch: one finger holds Fire, a second on the ground beside it closes to 60 % of the span.
  PointerEvents::Down(centre, 3);
  PointerEvents::Down(centre + Vec2{150, 0}, 4);
  PointerEvents::Move(centre + Vec2{90, 0}, 4);
  PointerEvents::Up(centre + Vec2{90, 0}, 4);
  PointerEvents::Up(centre, 3);
  Frames(1);
  EXPECT_NEAR(Placed("Fire").scale, 0.75f, 0.01f);
  EXPECT_NEAR(Centre(Piece("Fire")).x, 400, 0.01f) << "a pinch does not move it";

  // The opacity slider pressed a third of the way along: a third of the way from the least to full.
  const ScreenRect bar = *RectTransform::PixelRectOf(*Find(Piece("Tools/Opacity")));
  Click({bar.x + bar.width / 3, bar.center().y});
  const float opacity = L::kMinOpacity + (1 - L::kMinOpacity) / 3;
  EXPECT_NEAR(editor_->Layout().opacity, opacity, 0.01f);
  EXPECT_NEAR(Find(Piece("Fire"))->GetComponent<Image>()->color.a, opacity, 0.01f);

  EXPECT_FALSE(Prefs::HasKey(L::kKey)) << "nothing stored before Done";
  Click(Centre(Piece("Tools/Done")));
  EXPECT_FALSE(editor_->IsOpen());
  EXPECT_TRUE(Find("/Canvas/SettingsScreen/Panel")->activeSelf());
  const auto stored = Stored();
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->placed[*L::IndexOf("Fire")].centre.x * kUnits.x, 400, 0.01f);
  EXPECT_NEAR(stored->placed[*L::IndexOf("Fire")].scale, 0.75f, 0.01f);
  EXPECT_NEAR(stored->opacity, opacity, 0.01f);
}

// A drag never puts a control over another, over a fixed part of the HUD or off the screen.
TEST_F(TouchLayoutEditorTest, ADragStopsAgainstWhatIsInTheWay) {
  Open();
  struct Case {
    const char* control;
    Vec2 to;
    const char* what;
  } cases[] = {{"Fire", {1090, 170}, "onto the look stick"},
               {"GunChange", {100, 690}, "onto the health bar"},
               {"Run", {-200, 390}, "off the left edge"},
               {"Jump", {640, 360}, "onto the crosshair"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(Centre(Piece(c.control)), c.to);
    EXPECT_TRUE(editor_->Layout().AllFit(kUnits));
    EXPECT_NE(Centre(Piece(c.control)), c.to);
  }
  EXPECT_GE(RectTransform::PixelRectOf(*Find(Piece("Run")))->x, -0.01f);
}

// Cancel and the back key leave the stored layout as it was; Reset then Done forgets it.
TEST_F(TouchLayoutEditorTest, CancelAndBackKeepTheStoredLayoutAndResetForgetsIt) {
  Open();
  Drag(Centre(Piece("Fire")), {400, 420});
  Click(Centre(Piece("Tools/Done")));
  const std::string stored = Prefs::GetString(L::kKey);
  ASSERT_FALSE(stored.empty());

  Click(Centre("/Canvas/SettingsScreen/Pages/Controls/TouchLayout"));
  EXPECT_NEAR(Centre(Piece("Fire")).x, 400, 0.01f) << "the editor opens on the stored layout";
  Drag(Centre(Piece("Fire")), {450, 420});
  Click(Centre(Piece("Tools/Cancel")));
  EXPECT_EQ(Prefs::GetString(L::kKey), stored);

  Click(Centre("/Canvas/SettingsScreen/Pages/Controls/TouchLayout"));
  Drag(Centre(Piece("Fire")), {450, 420});
  settings_->Back();
  EXPECT_FALSE(editor_->IsOpen());
  EXPECT_TRUE(settings_->IsOpen()) << "the back key leaves the editor, not the settings";
  EXPECT_EQ(Prefs::GetString(L::kKey), stored);

  Click(Centre("/Canvas/SettingsScreen/Pages/Controls/TouchLayout"));
  Click(Centre(Piece("Tools/Reset")));
  EXPECT_EQ(editor_->Layout(), L::Shipped(kUnits));
  EXPECT_NEAR(Centre(Piece("Fire")).x, 1280 - 190, 0.01f);
  Click(Centre(Piece("Tools/Done")));
  EXPECT_FALSE(Prefs::HasKey(L::kKey));
}

// Without a pointer: Submit on a control takes hold of it, the directions move it and the focus stays on
// it; Submit again lets go, and the directions move the focus once more.
TEST_F(TouchLayoutEditorTest, KeysTakeHoldOfAControlAndMoveIt) {
  Open();
  auto* zoom = Find(Piece("Zoom"))->GetComponent<Selectable>();
  UiFocus::Focus(zoom);
  UiFocus::Submit();
  EXPECT_TRUE(editor_->Held());
  const Vec2 from = Centre(Piece("Zoom"));
  for (int press = 0; press < 3; ++press) UiFocus::Move({0, 1});
  EXPECT_NEAR(Centre(Piece("Zoom")).y, from.y + 48, 0.01f);
  EXPECT_EQ(UiFocus::Focused(), zoom);
  UiFocus::Submit();
  EXPECT_FALSE(editor_->Held());
  UiFocus::Move({0, -1});
  EXPECT_NE(UiFocus::Focused(), zoom);
  EXPECT_NEAR(Centre(Piece("Zoom")).y, from.y + 48, 0.01f);
}

}  // namespace
}  // namespace mm
