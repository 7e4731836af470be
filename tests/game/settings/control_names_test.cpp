// The names a player reads for keys and pad buttons: in their language, and as printed on their pad.
#include "game/settings/control_names.h"

#include <gtest/gtest.h>

#include "platform/engine/assets.h"
#include "platform/ui/strings.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// The expected names come from the language tables, so the tests run against the real assets. The
// language outlives a single test, which is why it is put back to English at the end.
class ControlNamesTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The root is set after the base's SetUp so that this one is in force when the tests read the
    // tables.
    Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  }
  void TearDown() override {
    // The tables of cases end in whatever language their last row used; without this a later test
    // in the same process could start in German or Spanish.
    Strings::SetLanguage("en");
    EngineTest::TearDown();
  }
};

TEST_F(ControlNamesTest, KeysAreNamedInThePlayersLanguageLettersAsPrintedAndUnknownKeysBySdl) {
  // A control is a group, such as "keys" or "mouse.buttons", and a name within it. The same name
  // can therefore mean different things: "Right" in the mouse group is a button.
  struct Case {
    const char* language;
    Control control;
    const char* shown;
  };
  // The rows cover four outcomes: a key with a translated name, a name built from a translated
  // word and a kept part ("Keypad 7" gives "Ziffernblock 7"), a letter or function key as printed,
  // and a key without a translation, "Left GUI", which keeps its name in German too.
  const Case kCases[] = {
      {"en", {"keys", "Return"}, "Enter"},
      {"en", {"keys", "Up"}, "\u2191"},
      {"en", {"keys", "Keypad 7"}, "Keypad 7"},
      {"en", {"mouse.buttons", "X1"}, "Mouse X1"},
      {"de", {"keys", "Space"}, "Leertaste"},
      {"de", {"keys", "Left Shift"}, "Umschalt links"},
      {"de", {"keys", "Left Ctrl"}, "Strg links"},
      {"de", {"keys", "Escape"}, "Esc"},
      {"de", {"keys", "Backspace"}, "Rücktaste"},
      {"de", {"keys", "Keypad Enter"}, "Eingabe (Ziffernblock)"},
      {"de", {"keys", "Keypad 7"}, "Ziffernblock 7"},
      {"de", {"mouse.buttons", "Right"}, "Maus rechts"},
      {"de", {"mouse.wheel", ""}, "Mausrad"},
      {"es", {"keys", "Right Shift"}, "Mayús der."},
      {"es", {"keys", "Tab"}, "Tab"},
      {"es", {"keys", "Left"}, "\u2190"},
      {"es", {"mouse.buttons", "Middle"}, "Ratón central"},
      {"es", {"mouse.buttons", "X2"}, "Ratón X2"},
      {"de", {"keys", "Q"}, "Q"},
      {"es", {"keys", "F5"}, "F5"},
      {"de", {"keys", "Left GUI"}, "Left GUI"},
  };
  for (const Case& c : kCases) {
    Strings::SetLanguage(c.language);
    // The call needs a kind of pad, but no row here is a pad button, so the choice does not show
    // in the result.
    EXPECT_EQ(ControlNames::Of(c.control, PadKind::Xbox), c.shown) << c.language << " " << c.control.name;
  }
}

// SDL reports the face buttons by position (an Xbox pad's layout): each pad prints its own name there.
TEST_F(ControlNamesTest, PadButtonsAreNamedAsThePadInHandPrintsThem) {
  struct Case {
    PadKind pad;
    const char* language;
    const char* button;
    const char* shown;
  };
  // The button "a" is the lower face button, so it reads "A" for Xbox, "Cross" for PlayStation and
  // "B" for Nintendo, where a and b as well as x and y come out exchanged. An unknown kind of pad
  // gets a description by position instead. The d-pad is named in the player's language on each
  // kind tested, and "paddle1", which has no name of its own, is shown as it is.
  const Case kCases[] = {
      {PadKind::Xbox, "de", "a", "A"},
      {PadKind::Xbox, "en", "leftshoulder", "LB"},
      {PadKind::Xbox, "en", "righttrigger", "RT"},
      {PadKind::Xbox, "en", "start", "Menu"},
      {PadKind::Xbox, "en", "leftstick", "LS"},
      {PadKind::PlayStation, "en", "a", "Cross"},
      {PadKind::PlayStation, "de", "b", "Kreis"},
      {PadKind::PlayStation, "es", "x", "Cuadrado"},
      {PadKind::PlayStation, "es", "y", "Triángulo"},
      {PadKind::PlayStation, "en", "rightshoulder", "R1"},
      {PadKind::PlayStation, "en", "lefttrigger", "L2"},
      {PadKind::PlayStation, "en", "leftstick", "L3"},
      {PadKind::PlayStation, "en", "start", "Options"},
      {PadKind::Nintendo, "en", "a", "B"},
      {PadKind::Nintendo, "en", "b", "A"},
      {PadKind::Nintendo, "en", "x", "Y"},
      {PadKind::Nintendo, "en", "y", "X"},
      {PadKind::Nintendo, "en", "lefttrigger", "ZL"},
      {PadKind::Nintendo, "en", "rightshoulder", "R"},
      {PadKind::Nintendo, "en", "start", "+"},
      {PadKind::Other, "en", "a", "Bottom button"},
      {PadKind::Other, "de", "b", "Rechte Taste"},
      {PadKind::Other, "es", "leftshoulder", "Botón superior izq."},
      {PadKind::Other, "en", "start", "Start"},
      {PadKind::Xbox, "de", "dpup", "Steuerkreuz oben"},
      {PadKind::Nintendo, "es", "dpleft", "Cruceta izquierda"},
      {PadKind::PlayStation, "en", "dpright", "D-pad right"},
      {PadKind::Xbox, "en", "paddle1", "paddle1"},
  };
  for (const Case& c : kCases) {
    Strings::SetLanguage(c.language);
    // Here the triggers are passed in the "pad.buttons" group along with the other buttons; the
    // last check below passes one in its own group.
    EXPECT_EQ(ControlNames::Of({"pad.buttons", c.button}, c.pad), c.shown)
        << static_cast<int>(c.pad) << " " << c.language << " " << c.button;
  }
  // A trigger may also arrive under "pad.triggers" and must get the same sort of name as it does
  // among the buttons.
  EXPECT_EQ(ControlNames::Of({"pad.triggers", "righttrigger"}, PadKind::PlayStation), "R2");
}

}  // namespace
}  // namespace mm
