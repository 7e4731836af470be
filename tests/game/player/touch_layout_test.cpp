// The player's touch layout: kept inside the screen and clear of everything, stored and read back, and a
// bad stored one given up for the shipped one without losing anything else.
#include "game/player/touch_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/prefs/prefs.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scene_json.h"

namespace mm {
namespace {

using nlohmann::json;
using L = TouchLayout;

// The sizes are width and height in layout units, three of them 720 high: 1560 / 720 is the 19.5:9
// phone and 1680 / 720 the 21:9 one. The 4:3 screen is instead as wide as the 16:9 one and taller,
// so height varies in the tests too.
constexpr Vec2 k16by9{1280, 720}, k19by9{1560, 720}, k4by3{1280, 960}, k21by9{1680, 720};

// The result of IndexOf is dereferenced unchecked, so the name passed in must be one of the
// layout's controls.
size_t Index(std::string_view name) { return *L::IndexOf(name); }

// Rectangles that merely touch do not count as overlapping. With a from 0 to 100 and b starting at
// 100, the test 100 < 100 - 0.01 fails, so they are apart. The 0.01 is needed because moves and
// resizes stop flush against a neighbour, where float rounding could go either way.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.x < b.x + b.width - 0.01f && b.x < a.x + a.width - 0.01f && a.y < b.y + b.height - 0.01f &&
         b.y < a.y + a.height - 0.01f;
}

// Nothing sticks out or lies over anything, by the rectangles themselves rather than by Fits.
void ExpectClear(const L& layout, Vec2 units) {
  // The tolerance here matches the one in Overlap: a control pushed flush to an edge may lie a
  // rounding error outside it.
  for (size_t i = 0; i < L::kCount; ++i) {
    const ScreenRect r = layout.Cover(i, units);
    const std::string name(L::Controls()[i].name);
    EXPECT_GE(r.x, -0.01f) << name;
    EXPECT_GE(r.y, -0.01f) << name;
    EXPECT_LE(r.x + r.width, units.x + 0.01f) << name;
    EXPECT_LE(r.y + r.height, units.y + 0.01f) << name;
    // Overlap is symmetric, so each pair of controls is tested once by starting after i.
    for (size_t j = i + 1; j < L::kCount; ++j)
      EXPECT_FALSE(Overlap(r, layout.Cover(j, units))) << name << " / " << L::Controls()[j].name;
    // The fixed parts are tested against the controls but not against each other, since a layout
    // cannot move them.
    for (size_t p = 0; p < L::FixedParts().size(); ++p)
      EXPECT_FALSE(Overlap(r, L::FixedRect(p, units))) << name << " over " << L::FixedParts()[p].name;
  }
}

TEST(TouchLayout, TheShippedLayoutFitsEveryShapeOfScreen) {
  // The look stick's left edge, checked last, is its centre 190 units in from the right less half
  // its width of 115: on a 1280 wide screen that is 1280 - 190 - 115 = 975.
  for (Vec2 units : {k16by9, k19by9, k4by3, k21by9}) {
    SCOPED_TRACE(std::to_string(units.x) + "x" + std::to_string(units.y));
    const L shipped = L::Shipped(units);
    // AllFit is the layout's own verdict and ExpectClear works from the rectangles, so the two
    // must agree on the shipped places.
    EXPECT_TRUE(shipped.AllFit(units));
    ExpectClear(shipped, units);
    // The sticks keep their distance to the corners whatever the width.
    EXPECT_NEAR(shipped.Cover(Index("LookStick"), units).x, units.x - 190 - 115, 0.01f);
  }
}

// What the table ships is what the HUD's own rectangles say, so the layout's rules hold for what play draws.
class TouchLayoutStore : public testing::EngineTest {};

TEST_F(TouchLayoutStore, TheShippedPlacesAreTheHudsRectangles) {
  const json hud = Assets::ReadJson("templates/PlayerHUD.json"),
             sticks = Assets::ReadJson("templates/TouchSticks.json");
  for (const L::Control& c : L::Controls()) {
    SCOPED_TRACE(std::string(c.name));
    // A control may stand in either template; the HUD is searched first and the sticks' template
    // if it is not there. A control in neither stops the test at the assertion.
    const json* o = testing::FindNamed(hud, c.name);
    if (!o) o = testing::FindNamed(sticks, c.name);
    ASSERT_NE(o, nullptr);
    // The first component has to be the RectTransform: the fields below are read from that entry
    // without searching the others.
    const json& r = o->at("components").at(0);
    ASSERT_EQ(r.at("type"), "RectTransform");
    // These are asserted first because operator[] on a const json must not be given a missing key.
    ASSERT_TRUE(r.contains("pivot") && r.contains("anchorMin") && r.contains("anchorMax"));
    const Vec2 size{r["sizeDelta"][0].get<float>(), r["sizeDelta"][1].get<float>()};
    const Vec2 pivot{r["pivot"][0].get<float>(), r["pivot"][1].get<float>()};
    // With both anchors in one point, sizeDelta is the whole size rather than an addition to a
    // stretched one, which the comparison with c.size relies on.
    EXPECT_EQ(r["anchorMin"], r["anchorMax"]);
    EXPECT_EQ(Vec2(r["anchorMin"][0].get<float>(), r["anchorMin"][1].get<float>()), c.anchor);
    EXPECT_EQ(size, c.size);
    // anchoredPosition places the pivot, while the control table holds centres, so the pivot is
    // shifted to the middle. For example, a pivot x of 0, a width of 230 and a position of 75 give
    // 75 + 0.5 * 230 = 190.
    const Vec2 centre{r["anchoredPosition"][0].get<float>() + (0.5f - pivot.x) * size.x,
                      r["anchoredPosition"][1].get<float>() + (0.5f - pivot.y) * size.y};
    // The comparison is exact, so a change to a template's place or size has to be made in the
    // control table as well, and the other way round.
    EXPECT_EQ(centre, c.position);
  }
  const json canvas = Assets::ReadJson("templates/GameCanvas.json");
  // Unlike the controls, the fixed parts keep the pivot in their table, so position and pivot are
  // compared as they stand, without turning them into a centre.
  for (const L::FixedPart& p : L::FixedParts()) {
    if (p.name == "Crosshair") continue;  // the crosshair draws itself round the centre
    SCOPED_TRACE(std::string(p.name));
    const json* o = testing::FindNamed(hud, p.name);
    if (!o) o = testing::FindNamed(canvas, p.name);
    // The captions are measured by the Panel inside them, not by the object that bears the name.
    if (o && p.name == "Captions") o = testing::FindNamed(*o, "Panel");
    ASSERT_NE(o, nullptr);
    const json& r = o->at("components").at(0);
    ASSERT_TRUE(r.contains("pivot") && r.contains("sizeDelta") && r.contains("anchoredPosition"));
    EXPECT_EQ(Vec2(r["sizeDelta"][0].get<float>(), r["sizeDelta"][1].get<float>()), p.size);
    EXPECT_EQ(Vec2(r["anchoredPosition"][0].get<float>(), r["anchoredPosition"][1].get<float>()), p.position);
    EXPECT_EQ(Vec2(r["pivot"][0].get<float>(), r["pivot"][1].get<float>()), p.pivot);
  }
}

// Moves and resizes stop at the safe area's edges, at the other controls and at the HUD's fixed parts.
TEST(TouchLayout, MovesAndSizesStayInsideAndClearOfEverything) {
  // Each case edits a fresh shipped layout and then checks what is special to it. The loop below
  // runs ExpectClear after every case, so a check need not repeat that nothing overlaps.
  struct Case {
    const char* what;
    std::function<void(L&, Vec2)> edit;
    std::function<void(const L&, Vec2)> check;
  } cases[] = {
      {"Fire dragged past the right edge",
       [](L& l, Vec2 u) {
         // Targets are centres given as fractions of the screen, with y counted from the bottom.
         // An x of 1.3 lies beyond the right edge, and the control has to end up flush with that
         // edge.
         l.MoveToward(Index("Fire"), {1.3f, 0.6f}, u);
       },
       [](const L& l, Vec2 u) {
         const ScreenRect r = l.Cover(Index("Fire"), u);
         EXPECT_NEAR(r.x + r.width, u.x, 0.01f);
       }},
      {"the move stick dragged below the bottom",
       [](L& l, Vec2 u) {
         // A y of -0.4 is below the screen, so the stick's lower edge must come to rest at 0.
         l.MoveToward(Index("MoveStick"), {0.15f, -0.4f}, u);
       },
       [](const L& l, Vec2 u) { EXPECT_NEAR(l.Cover(Index("MoveStick"), u).y, 0, 0.01f); }},
      {"Fire dragged onto the look stick",
       [](L& l, Vec2 u) { l.MoveToward(Index("Fire"), l.placed[Index("LookStick")].centre, u); },
       [](const L& l, Vec2 u) {
         // It stops against the stick, just above it.
         EXPECT_NEAR(l.Cover(Index("Fire"), u).y, l.Cover(Index("LookStick"), u).y + 230, 0.5f);
       }},
      {"the gun change dragged onto the health bar",
       [](L& l, Vec2 u) {
         // At 0.94 of the height the target is near the top of the screen. The check for this case
         // is empty because ExpectClear already fails if the control covers a fixed part.
         l.MoveToward(Index("GunChange"), {0.1f, 0.94f}, u);
       },
       [](const L&, Vec2) {}},
      {"Jump dragged onto the crosshair",
       [](L& l, Vec2 u) {
         // Where Jump comes to rest is left open; it must not be the screen's middle, and
         // ExpectClear sees to the rest.
         l.MoveToward(Index("Jump"), {0.5f, 0.5f}, u);
       },
       [](const L& l, Vec2 u) { EXPECT_NE(l.placed[Index("Jump")].centre, Vec2(0.5f, 0.5f)) << u.x; }},
      {"Run dragged into free room goes all the way",
       [](L& l, Vec2 u) {
         // The target is meant in units, so it is divided by the screen size: 360 becomes 360 /
         // 1280 = 0.28125 on the narrower screen and about 0.231 on the 1560 wide one, the same
         // distance from the left on both.
         l.MoveToward(Index("Run"), {360 / u.x, 400 / u.y}, u);
       },
       [](const L& l, Vec2 u) {
         EXPECT_NEAR(l.placed[Index("Run")].centre.x * u.x, 360, 0.01f);
         EXPECT_NEAR(l.placed[Index("Run")].centre.y * u.y, 400, 0.01f);
       }},
      {"Fire grown into its neighbours", [](L& l, Vec2 u) { l.ResizeToward(Index("Fire"), 1.6f, u); },
       [](const L& l, Vec2) {
         // The exact size depends on the neighbours, so the check asks for some growth that stops
         // short of the 1.6 requested.
         EXPECT_GT(l.placed[Index("Fire")].scale, 1.0f);
         EXPECT_LT(l.placed[Index("Fire")].scale, 1.6f);
       }},
      {"the move stick grown in free room", [](L& l, Vec2 u) { l.ResizeToward(Index("MoveStick"), 1.1f, u); },
       [](const L& l, Vec2) { EXPECT_FLOAT_EQ(l.placed[Index("MoveStick")].scale, 1.1f); }},
      {"the look stick grown in its corner comes away from the edges",
       [](L& l, Vec2 u) { l.ResizeToward(Index("LookStick"), 1.2f, u); },
       [](const L& l, Vec2) { EXPECT_GT(l.placed[Index("LookStick")].scale, 1.0f); }},
      {"Zoom shrunk below the least size", [](L& l, Vec2 u) { l.ResizeToward(Index("Zoom"), 0.1f, u); },
       [](const L& l, Vec2) { EXPECT_FLOAT_EQ(l.placed[Index("Zoom")].scale, L::kMinScale); }},
  };
  for (Vec2 units : {k16by9, k19by9}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " on " + std::to_string(units.x));
      // The layout is made anew for every case, so no edit builds on the one before it.
      L layout = L::Shipped(units);
      c.edit(layout, units);
      c.check(layout, units);
      ExpectClear(layout, units);
    }
  }
}

// A layout made on a 19.5:9 phone, where Run sits just left of the crosshair, read on a 16:9 one where that
// place is over the crosshair: Run goes to the nearest free place (78 units to the right, clear of the
// crosshair's right side), the others stay where they were.
TEST(TouchLayout, ALayoutFromAWiderScreenIsMadeToFitANarrowerOne) {
  L layout = L::Shipped(k19by9);
  // Run's centre is put at 780 - 60 - 50 = 670 units from the left. The same 670 units on the 1280
  // wide screen are 30 to the right of its middle at 640, which is on the crosshair.
  layout.MoveToward(Index("Run"), {(k19by9.x / 2 - 60 - 50) / k19by9.x, 0.5f}, k19by9);
  // The layout must be valid on the screen it was made for, or the misfit found later would not
  // come from the change of screen.
  ASSERT_TRUE(layout.AllFit(k19by9));
  std::string why;
  // Write and Parse each take the screen's size, since the places are stored as distances from its
  // sides: here they are written for one width and turned back into fractions for another.
  auto read = L::Parse(layout.Write(k19by9), k16by9, why);
  ASSERT_TRUE(read) << why;
  // This copy is taken before FitTo changes the layout, so that the move can be measured and the
  // other controls compared.
  const L before = *read;
  // Read on the narrower screen, the controls by the corners keep their distances to them.
  EXPECT_NEAR((1 - read->placed[Index("Fire")].centre.x) * k16by9.x, 190, 0.01f);
  // Parse accepts a layout whose controls overlap something on this screen and keeps their places;
  // moving them apart is left to FitTo.
  ASSERT_FALSE(read->AllFit(k16by9));
  ASSERT_TRUE(read->FitTo(k16by9));
  ExpectClear(*read, k16by9);
  // Centres are fractions, so the difference is multiplied by the screen size to get units: 670 +
  // 78 = 748, which is 108 to the right of the middle.
  const Vec2 moved = (read->placed[Index("Run")].centre - before.placed[Index("Run")].centre);
  EXPECT_NEAR(moved.x * k16by9.x, 78, 0.5f);
  EXPECT_NEAR(moved.y * k16by9.y, 0, 0.5f);
  for (size_t i = 0; i < L::kCount; ++i)
    if (i != Index("Run")) {
      // Exact equality is asked for here: FitTo must leave a control that already fits untouched,
      // not merely close to its old place.
      EXPECT_EQ(read->placed[i], before.placed[i]) << L::Controls()[i].name;
    }
}

TEST_F(TouchLayoutStore, AStoredLayoutIsReadBackAsItWasLeft) {
  L layout = L::Shipped(k16by9);
  layout.MoveToward(Index("Fire"), {0.3f, 0.4f}, k16by9);
  layout.ResizeToward(Index("LookStick"), 0.8f, k16by9);
  layout.opacity = 0.55f;
  // The number is read before Store so that a change can be seen; the test asks for a different
  // value, not for a particular one.
  const int generation = L::Generation();
  layout.Store(k16by9);
  EXPECT_NE(L::Generation(), generation);
  const L read = L::Load(k16by9);
  for (size_t i = 0; i < L::kCount; ++i) {
    // The places go through stored distances and back to fractions, so they are compared within a
    // small tolerance.
    EXPECT_NEAR(read.placed[i].centre.x, layout.placed[i].centre.x, 1e-4f);
    EXPECT_NEAR(read.placed[i].centre.y, layout.placed[i].centre.y, 1e-4f);
    EXPECT_NEAR(read.placed[i].scale, layout.placed[i].scale, 1e-4f);
  }
  EXPECT_FLOAT_EQ(read.opacity, 0.55f);
  // Forget removes the stored key itself, and with nothing stored Load gives exactly the shipped
  // layout.
  L::Forget();
  EXPECT_FALSE(Prefs::HasKey(L::kKey));
  EXPECT_EQ(L::Load(k16by9), L::Shipped(k16by9));
}

// Whatever is wrong with the stored text, the shipped layout is used, the log says so once, and nothing
// stored is lost: neither the text itself nor another setting.
TEST_F(TouchLayoutStore, ABadStoredLayoutGivesWayToTheShippedOneWithOneLine) {
  // Most of the bad texts below are this valid one with a single change, so the reason in the log
  // can come from nothing else.
  json good = json::parse(L::Shipped(k16by9).Write(k16by9));
  auto with = [&](const std::function<void(json&)>& change) {
    // The change is made to a copy, which keeps the valid text intact for the next case.
    json j = good;
    change(j);
    return j.dump();
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not JSON", "{\"version\": 1, \"contr", "not a JSON object"},
      {"a list", "[1, 2]", "not a JSON object"},
      {"an older build's", with([](json& j) { j["version"] = 0; }), "another build"},
      {"no version", with([](json& j) { j.erase("version"); }), "another build"},
      {"a control missing", with([](json& j) { j["controls"].erase("Fire"); }), "Fire missing"},
      {"controls not an object", with([](json& j) { j["controls"] = json::array(); }), "MoveStick missing"},
      {"a size too big", with([](json& j) { j["controls"]["Jump"]["scale"] = 3; }), "Jump missing or out of range"},
      {"a centre off the screen", with([](json& j) { j["controls"]["Run"]["left"] = -20; }),
       "Run missing or out of range"},
      {"a centre from both sides", with([](json& j) { j["controls"]["Run"]["right"] = 20; }), "Run missing"},
      {"a centre as text", with([](json& j) { j["controls"]["Zoom"]["bottom"] = "0.5"; }), "Zoom missing"},
      {"invisible", with([](json& j) { j["opacity"] = 0; }), "opacity"},
  };
  // The expected reasons are fragments of the logged line, so several of them give just its
  // beginning.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Load runs twice below and may log once, so something is remembered between calls; the reset
    // gives each case a fresh start.
    ResetProcessState();
    // This is the other setting that must survive, under the key as it is spelled here.
    Prefs::SetFloat("Senstivity", 0.01f);
    Prefs::SetString(L::kKey, c.text);
    LogCapture log;
    EXPECT_EQ(L::Load(k16by9), L::Shipped(k16by9));
    EXPECT_EQ(L::Load(k16by9), L::Shipped(k16by9));
    EXPECT_EQ(log.Count("touch layout: the stored one is not used"), 1);
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // The rejected text has to stay in the preferences unchanged: giving way to the shipped layout
    // must not overwrite or delete it.
    EXPECT_EQ(Prefs::GetString(L::kKey), c.text);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Senstivity"), 0.01f);
  }
}

}  // namespace
}  // namespace mm
