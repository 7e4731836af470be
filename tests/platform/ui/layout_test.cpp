/*
 * Checks the numbers behind layout, canvas scale, safe area, turns and draw order, with the origin
 * at the lower left and y upwards. The plain tests call the arithmetic on values; the fixture
 * tests load a small JSON scene and query its objects by path. Screen size and insets are static
 * state read at the time of the query, so a test sets them first and may change them without
 * loading again. Scene data is in canvas units, expected rectangles in pixels.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

// All members have the same type and Make fills them by position, so changing their order here
// would mix up the cases without a compile error.
struct Spec {
  Vec2 anchorMin, anchorMax, pivot, size, position;
};

struct LayoutCase {
  const char* name;
  Spec spec;
  ScreenRect expected;
};

ScreenRect LayOut(const Spec& s, const ScreenRect& parent, float scale) {
  RectTransform rt;
  rt.anchorMin = s.anchorMin;
  rt.anchorMax = s.anchorMax;
  rt.pivot = s.pivot;
  rt.sizeDelta = s.size;
  rt.anchoredPosition = s.position;
  return rt.Layout(parent, scale);
}

Spec Make(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position) {
  return {anchorMin, anchorMax, pivot, size, position};
}

TEST(RectLayout, AnchorsPivotSizeAndPositionInPixels) {
  // The parent lies off the origin, so its position has to be added. Centred: the middle is 100 +
  // 400/2 = 300 and 50 + 200/2 = 150, less half of 40x20, giving 280, 140. Upper right: the corner
  // 500, 250 moves to 490, 245, and the pivot puts the whole size left of and below it, giving
  // 450, 225. Between spread anchors the size is added to the span: 400 - 20 = 380.
  const ScreenRect parent{100, 50, 400, 200};
  const LayoutCase cases[] = {
      {"centred", Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0}), {280, 140, 40, 20}},
      {"lower-left corner, pivot at its own corner",
       Make({0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}), {110, 55, 40, 20}},
      {"upper-right corner, pivot at its own corner",
       Make({1, 1}, {1, 1}, {1, 1}, {40, 20}, {-10, -5}), {450, 225, 40, 20}},
      {"stretched to the parent", Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), parent},
      {"stretched with a margin of 10", Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}),
       {110, 60, 380, 180}},
      {"bottom strip of the parent's height share", Make({0, 0}, {1, 0.25f}, {0.5f, 0}, {0, 0}, {0, 0}),
       {100, 50, 400, 50}},
  };
  for (const auto& c : cases) EXPECT_EQ(LayOut(c.spec, parent, 1), c.expected) << c.name;
}

TEST(RectLayout, SizeAndOffsetAreInCanvasUnits) {
  EXPECT_EQ(LayOut(Make({0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}), {0, 0, 1000, 1000}, 2),
            (ScreenRect{20, 10, 80, 40}));
}

class CanvasTest : public testing::EngineTest {};

TEST_F(CanvasTest, ScaleFollowsTheScreenFromTheReferenceResolution) {
  // A match of 0 follows the width ratio, 1 the height ratio. For 400x600 at 0.5 the ratios to
  // 800x600 are 0.5 and 1, so the scale is 2^(-1 * 0.5 + 0 * 0.5) = 0.7071.
  struct Case {
    int w, h;
    float match;
    float scale;
  } cases[] = {
      {800, 600, 0, 1}, {1600, 1200, 0, 2}, {1600, 600, 0, 2}, {1600, 600, 1, 1},
      {1600, 300, 0.5f, 1},  // twice as wide, half as high: the blend in log space gives 1
      {400, 600, 0.5f, 0.70710678f},
  };
  // The scene gives no reference resolution, so the expected scales also pin the default of
  // 800x600.
  LoadScene({{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}}}}});
  auto* canvas = Find("Canvas")->GetComponent<Canvas>();
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->Scale(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
}

// The scale is the smaller of the two ratios to 800x600: 2340x1080 gives 2.925 and 1.8, so 1.8.
// The match of 0 in the scene would pick 2.925 and leave just 369 units of height, so
// keepsReferenceInside has to overrule it.
TEST_F(CanvasTest, AReferenceKeptInsideFitsEveryShapeOfScreen) {
  struct Case {
    int w, h;
    SafeInsets insets;
    float scale;
  } cases[] = {
      {1600, 1200, {}, 2},
      {2340, 1080, {}, 1.8f},  // a phone: limited by its height
      {800, 1200, {}, 1},
      {400, 900, {}, 0.5f},                // tall screens: limited by the width
      {200, 100, {}, 0.1667f},             // a tiny window
      {2400, 1080, {100, 0, 0, 0}, 1.8f},  // the notch leaves 2300 across: still the height
      {1000, 600, {200, 0, 0, 0}, 1},      // here the notch decides
  };
  LoadScene({{"objects",
              {{{"name", "Canvas"},
                {"components", {{{"type", "Canvas"}, {"keepsReferenceInside", true}, {"matchWidthOrHeight", 0}}}}}}}});
  auto* canvas = Find("Canvas")->GetComponent<Canvas>();
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    Screen::SetSafeInsets(c.insets);
    EXPECT_NEAR(canvas->Scale(), c.scale, 1e-4f) << c.w << "x" << c.h << " left inset " << c.insets.left;
    // Back from pixels to canvas units: 2340x1080 at 1.8 is 1300x600, so the reference still fits.
    // The 0.01 below allows for rounding.
    const ScreenRect units{0, 0, canvas->PixelRect().width / canvas->Scale(),
                           canvas->PixelRect().height / canvas->Scale()};
    EXPECT_GE(units.width, 800 - 0.01f);
    EXPECT_GE(units.height, 600 - 0.01f);
  }
}

TEST_F(CanvasTest, NestedElementsLayOutInsideTheirParentsAtTheCanvasScale) {
  Screen::SetSize(1600, 1200);  // twice the reference resolution
  json corner = {{"type", "RectTransform"}, {"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}},
                 {"sizeDelta", {10, 10}}};
  LoadScene(UiScene({UiObject("Canvas", {{{"type", "Canvas"}, {"referenceResolution", {800, 600}}}},
                              {UiObject("Panel", {RectAt(50, 50, 200, 100)},
                                        {UiObject("Fill", json::array()), UiObject("Corner", {corner})})})}));
  // At scale 2 the panel's 50, 50, 200x100 doubles. Fill has no component and takes its parent's
  // rectangle unchanged. Corner hangs from the panel's upper right at 500, 300, less its doubled
  // size of 20.
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Canvas")), (ScreenRect{0, 0, 1600, 1200}));
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Canvas/Panel")), (ScreenRect{100, 100, 400, 200}));
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Canvas/Panel/Fill")), (ScreenRect{100, 100, 400, 200}));
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Canvas/Panel/Corner")), (ScreenRect{480, 280, 20, 20}));
}

TEST_F(CanvasTest, TheSafeAreaIsWhatTheInsetsLeaveAndNeverLessThanAPixel) {
  // Insets go left, top, right, bottom, while the rectangle counts y from below: a top inset
  // shortens the height, a bottom one also raises y. With 150 on both sides of 200 pixels the
  // width would be -100 and becomes 1; with 100 below on a height of 100, y is held at 99 to keep
  // that pixel on the screen.
  struct Case {
    const char* name;
    int w, h;
    SafeInsets insets;
    ScreenRect safe;
  } cases[] = {
      {"none", 2340, 1080, {}, {0, 0, 2340, 1080}},
      {"a notch on the left", 2400, 1080, {100, 0, 0, 0}, {100, 0, 2300, 1080}},
      {"a notch on the right and a bar below", 2400, 1080, {0, 0, 100, 40}, {0, 40, 2300, 1040}},
      {"top counts from the top", 1280, 720, {0, 30, 0, 0}, {0, 0, 1280, 690}},
      {"negative insets are none", 1280, 720, {-5, -5, -5, -5}, {0, 0, 1280, 720}},
      {"insets wider than the screen", 200, 100, {150, 0, 150, 0}, {150, 0, 1, 100}},
      {"an inset as high as the screen", 200, 100, {0, 0, 0, 100}, {0, 99, 200, 1}},
  };
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    Screen::SetSafeInsets(c.insets);
    EXPECT_EQ(Screen::SafeRect(), c.safe) << c.name;
  }
}

// A notch of 100 pixels on the left of a 20:9 screen: the canvas, its scale and its corners keep clear of it; a
// canvas that must cover the whole screen does.
TEST_F(CanvasTest, RootCanvasesLayOutInsideTheSafeAreaUnlessTheyCoverTheScreen) {
  Screen::SetSize(2400, 1080);
  Screen::SetSafeInsets({100, 0, 0, 0});
  json topLeft = {{"type", "RectTransform"}, {"anchorMin", {0, 1}},    {"anchorMax", {0, 1}},
                  {"pivot", {0, 1}},         {"sizeDelta", {100, 50}}, {"anchoredPosition", {20, -20}}};
  auto canvas = [&](const char* name, bool safe) {
    return UiObject(name, {{{"type", "Canvas"}, {"referenceResolution", {1150, 540}}, {"fitsSafeArea", safe}}},
                    {UiObject("Corner", {topLeft})});
  };
  LoadScene(UiScene({canvas("Hud", true), canvas("Cover", false)}));
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Hud")), (ScreenRect{100, 0, 2300, 1080}));
  // 2300 / 1150 and 1080 / 540 are both 2, so the match does not matter. The corner then starts at
  // 100 + 2 * 20 = 140; its top is at 1080 - 40 = 1040 and its bottom 100 lower.
  EXPECT_FLOAT_EQ(Find("Hud")->GetComponent<Canvas>()->Scale(), 2);
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Hud/Corner")), (ScreenRect{140, 940, 200, 100}));
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Cover")), (ScreenRect{0, 0, 2400, 1080}));
  // Over the full width the ratios differ, 2400 / 1150 against 2, so the expected value comes from
  // the canvas's own scale.
  EXPECT_EQ(RectTransform::PixelRectOf(*Find("Cover/Corner"))->x, 20 * Find("Cover")->GetComponent<Canvas>()->Scale());
}

TEST_F(CanvasTest, ATurnedElementTurnsAboutItsPivotWithItsParentsTurn) {
  json arrow = RectAt(100, 100, 40, 20);
  // The position places the pivot, not the lower-left corner: unturned, this 40x20 rectangle would
  // start at 90, 90.
  arrow["pivot"] = {0.25f, 0.5f};
  LoadScene(UiScene({UiObject("Canvas", {{{"type", "Canvas"}, {"referenceResolution", {1280, 720}}}},
                              {{{"name", "Holder"}, {"rotation", {0, 0, -30}},
                                {"children", {{{"name", "Arrow"}, {"rotation", {0, 0, 90}},
                                               {"components", {arrow, {{"type", "Image"}}}}}}}}})}));
  const Object& a = *Find("Canvas/Holder/Arrow");
  // Turns add up along the parents: -30 from Holder and 90 of its own.
  EXPECT_NEAR(RectTransform::TurnOf(a), 60, 1e-3f);
  EXPECT_NEAR(RectTransform::TurnOf(*Find("Canvas")), 0, 1e-3f);
  // Counter-clockwise on the screen: the turn takes the element's right towards the screen's up.
  EXPECT_NEAR((a.transform().localRotation() * Vec3::Right() - Vec3::Up()).Length(), 0, 1e-5f);
  auto rect = RectTransform::PixelRectOf(a);
  ASSERT_TRUE(rect);
  EXPECT_EQ(RectTransform::PivotPoint(a, *rect), (Vec2{100, 100}));  // the pivot stays where it was placed
  // Holder has no RectTransform, so its pivot is the middle of the rectangle given.
  EXPECT_EQ(RectTransform::PivotPoint(*Find("Canvas/Holder"), {0, 0, 100, 50}), (Vec2{50, 25}));
}

TEST(TextAnchors, FractionsPlaceTheTextInItsRectangle) {
  struct Case {
    TextAnchor anchor;
    float x, y;
  } cases[] = {{TextAnchor::UpperLeft, 0, 1},     {TextAnchor::UpperCenter, 0.5f, 1}, {TextAnchor::MiddleRight, 1, 0.5f},
               {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerLeft, 0, 0}, {TextAnchor::LowerRight, 1, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(HorizontalFraction(c.anchor), c.x) << TextAnchorName(c.anchor);
    EXPECT_FLOAT_EQ(VerticalFraction(c.anchor), c.y) << TextAnchorName(c.anchor);
  }
}

TEST_F(CanvasTest, TextAnchorsAreNamedInSceneData) {
  auto text = [](json alignment) {
    return UiScene({CanvasObject("Canvas", {UiObject("Label", {{{"type", "Text"}, {"alignment", alignment}}})})});
  };
  LoadScene(text("LowerCenter"));
  EXPECT_EQ(Find("Canvas/Label")->GetComponent<Text>()->alignment, TextAnchor::LowerCenter);
  for (json bad : {json("Middle"), json(4)}) {
    // A fresh capture for each value, so the message for the first cannot satisfy the check for
    // the second.
    LogCapture log;
    EXPECT_FALSE(engine().LoadSceneFromJson("Bad", text(bad), "Bad.json"));
    EXPECT_TRUE(log.Contains("a text anchor (UpperLeft ... LowerRight)")) << bad;
  }
}

TEST_F(CanvasTest, ObjectsOutsideACanvasHaveNoRectangle) {
  LoadScene({{"objects", {{{"name", "Loose"}, {"components", {{{"type", "RectTransform"}}}}}}}});
  EXPECT_FALSE(RectTransform::PixelRectOf(*Find("Loose")));
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenSceneOrderThenHierarchy) {
  auto canvas = [](const char* name, int order, JsonList children) {
    return json{{"name", name},
                {"components", {{{"type", "Canvas"}, {"sortingOrder", order}}}},
                {"children", children}};
  };
  auto image = [](const char* name, JsonList children = {}) {
    return json{{"name", name}, {"components", {{{"type", "Image"}}}}, {"children", children}};
  };
  // Top stands first in the scene yet comes last, for its order of 5. The canvases of order 0 keep
  // their scene order, and inside one a parent comes before its children, and they before its next
  // sibling: A, A1, B. H is left out because its parent is inactive.
  LoadScene({{"objects",
              {canvas("Top", 5, {image("T")}),
               canvas("BottomA", 0, {image("A", {image("A1")}), image("B")}),
               canvas("BottomB", 0, {image("C"), {{"name", "Hidden"}, {"active", false},
                                                  {"children", {image("H")}}}})}}});
  std::vector<std::string> drawn;
  Canvas::ForEachGraphic([&](Graphic& g, const ScreenRect&, const Canvas&) { drawn.push_back(g.object().name()); });
  EXPECT_EQ(drawn, (std::vector<std::string>{"A", "A1", "B", "C", "T"}));
}

}  // namespace
}  // namespace mm
