/*
 * Turns the names of keys, mouse buttons and pad buttons into what the player reads. Of picks the
 * path by a control's section: Key looks up translated words for keys, and PadButton chooses
 * between translated words and the label printed on the given kind of pad. A name that no table
 * knows comes back unchanged, so there is something to show for it. The tables hold pointers to
 * text keys rather than finished text, and the words are fetched at each call.
 */
#include "game/settings/control_names.h"

#include <map>

#include "platform/ui/strings.h"

namespace mm {
namespace {

using Names = std::map<std::string, const TextKey*, std::less<>>;

// These objects must outlive the tables below, which keep their addresses.
const TextKey kSpace{"keys.space"}, kLeftShift{"keys.left_shift"}, kRightShift{"keys.right_shift"};
const TextKey kLeftCtrl{"keys.left_ctrl"}, kRightCtrl{"keys.right_ctrl"}, kLeftAlt{"keys.left_alt"};
const TextKey kRightAlt{"keys.right_alt"}, kEnter{"keys.enter"}, kKeypadEnter{"keys.keypad_enter"};
const TextKey kEscape{"keys.escape"}, kTab{"keys.tab"}, kBackspace{"keys.backspace"}, kUp{"keys.up"};
const TextKey kDown{"keys.down"}, kLeft{"keys.left"}, kRight{"keys.right"}, kCapsLock{"keys.caps_lock"};
const TextKey kDelete{"keys.delete"}, kInsert{"keys.insert"}, kHome{"keys.home"}, kEnd{"keys.end"};
const TextKey kPageUp{"keys.page_up"}, kPageDown{"keys.page_down"}, kKeypad{"keys.keypad"};
// Either side's key: no key of SDL's has these names, the controls page gives them to a pair bound together.
const TextKey kShift{"keys.shift"}, kCtrl{"keys.ctrl"}, kAlt{"keys.alt"};

const TextKey kMouse{"controls.mouse"}, kMouseLeft{"controls.mouse_left"}, kMouseRight{"controls.mouse_right"};
const TextKey kMouseMiddle{"controls.mouse_middle"}, kMouseWheel{"controls.mouse_wheel"};

const TextKey kSouth{"pad.south"}, kEast{"pad.east"}, kWest{"pad.west"}, kNorth{"pad.north"};
const TextKey kLeftShoulder{"pad.left_shoulder"}, kRightShoulder{"pad.right_shoulder"};
const TextKey kLeftTrigger{"pad.left_trigger"}, kRightTrigger{"pad.right_trigger"};
const TextKey kLeftStickPress{"pad.left_stick_press"}, kRightStickPress{"pad.right_stick_press"};
const TextKey kDpadUp{"pad.dpad_up"}, kDpadDown{"pad.dpad_down"}, kDpadLeft{"pad.dpad_left"};
const TextKey kDpadRight{"pad.dpad_right"}, kCross{"pad.cross"}, kCircle{"pad.circle"};
const TextKey kSquare{"pad.square"}, kTriangle{"pad.triangle"};

// Only keys whose name is a word to translate, or differs from what the player should read, need
// an entry; letters and the like pass through Key as they are.
const Names kKeys = {{"Space", &kSpace},
                     {"Left Shift", &kLeftShift},
                     {"Right Shift", &kRightShift},
                     {"Left Ctrl", &kLeftCtrl},
                     {"Right Ctrl", &kRightCtrl},
                     {"Left Alt", &kLeftAlt},
                     {"Right Alt", &kRightAlt},
                     {"Return", &kEnter},
                     {"Keypad Enter", &kKeypadEnter},
                     {"Escape", &kEscape},
                     {"Tab", &kTab},
                     {"Backspace", &kBackspace},
                     {"Up", &kUp},
                     {"Down", &kDown},
                     {"Left", &kLeft},
                     {"Right", &kRight},
                     {"CapsLock", &kCapsLock},
                     {"Delete", &kDelete},
                     {"Insert", &kInsert},
                     {"Home", &kHome},
                     {"End", &kEnd},
                     {"PageUp", &kPageUp},
                     {"PageDown", &kPageDown},
                     {"Shift", &kShift},
                     {"Ctrl", &kCtrl},
                     {"Alt", &kAlt}};

// Words on every kind of pad: the d-pad, and a plain pad's buttons by where they sit.
const Names kPadWords = {{"dpup", &kDpadUp},
                         {"dpdown", &kDpadDown},
                         {"dpleft", &kDpadLeft},
                         {"dpright", &kDpadRight},
                         {"a", &kSouth},
                         {"b", &kEast},
                         {"x", &kWest},
                         {"y", &kNorth},
                         {"leftshoulder", &kLeftShoulder},
                         {"rightshoulder", &kRightShoulder},
                         {"lefttrigger", &kLeftTrigger},
                         {"righttrigger", &kRightTrigger},
                         {"leftstick", &kLeftStickPress},
                         {"rightstick", &kRightStickPress}};

using Labels = std::map<std::string, std::string, std::less<>>;

// What is printed on the pad, by SDL's button names.
const Labels& PrintedOn(PadKind pad) {
  // The d-pad has no entry in any of these label tables, since PadButton answers it from kPadWords
  // first.
  static const Labels kXbox = {{"a", "A"},
                               {"b", "B"},
                               {"x", "X"},
                               {"y", "Y"},
                               {"back", "View"},
                               {"guide", "Xbox"},
                               {"start", "Menu"},
                               {"leftstick", "LS"},
                               {"rightstick", "RS"},
                               {"leftshoulder", "LB"},
                               {"rightshoulder", "RB"},
                               {"lefttrigger", "LT"},
                               {"righttrigger", "RT"}};
  // The four face buttons are missing here because Shape has already answered for them.
  static const Labels kPlayStation = {{"back", "Share"},       {"guide", "PS"},       {"start", "Options"},
                                      {"leftstick", "L3"},     {"rightstick", "R3"},  {"leftshoulder", "L1"},
                                      {"rightshoulder", "R1"}, {"lefttrigger", "L2"}, {"righttrigger", "R2"}};
  // The button names go by position: "a" is the lower button, as kPadWords has it, and on this pad
  // the lower button carries a B. The same swap holds for the other three.
  static const Labels kNintendo = {{"a", "B"},
                                   {"b", "A"},
                                   {"x", "Y"},
                                   {"y", "X"},
                                   {"back", "-"},
                                   {"guide", "Home"},
                                   {"start", "+"},
                                   {"leftstick", "LS"},
                                   {"rightstick", "RS"},
                                   {"leftshoulder", "L"},
                                   {"rightshoulder", "R"},
                                   {"lefttrigger", "ZL"},
                                   {"righttrigger", "ZR"}};
  // Only the buttons without a word in kPadWords are needed here.
  static const Labels kOther = {{"back", "Select"}, {"guide", "Home"}, {"start", "Start"}};
  switch (pad) {
    case PadKind::Xbox: return kXbox;
    case PadKind::PlayStation: return kPlayStation;
    case PadKind::Nintendo: return kNintendo;
    case PadKind::Other:
    // PadButton replaces None before it asks for labels, so from there only Other takes this way.
    case PadKind::None: break;
  }
  return kOther;
}

// The PlayStation's face buttons are named by their shapes, in words of the player's language.
const TextKey* Shape(const std::string& button) {
  // Null for any other button tells PadButton to go on to the printed labels.
  static const Names kShapes = {{"a", &kCross}, {"b", &kCircle}, {"x", &kSquare}, {"y", &kTriangle}};
  auto it = kShapes.find(button);
  return it == kShapes.end() ? nullptr : it->second;
}

}  // namespace

// The table comes before the prefix test, so "Keypad Enter" gets its own word instead of being put
// together from parts.
std::string ControlNames::Key(const std::string& sdlName) {
  if (auto it = kKeys.find(sdlName); it != kKeys.end()) return it->second->Get();
  // The prefix with its space is 7 characters long, so "Keypad 7" leaves "7" to be set into the
  // translated phrase.
  if (sdlName.starts_with("Keypad ")) return kKeypad.Format({{"key", sdlName.substr(7)}});
  return sdlName;
}

// Tries the shapes, then the words, then the printed labels, and last the name itself. So "dpup"
// is a word on every pad, while "leftshoulder" is "LB" on an Xbox pad, "L1" on a PlayStation one
// and a word on a plain pad.
std::string ControlNames::PadButton(const std::string& button, PadKind pad) {
  if (pad == PadKind::None) pad = PadKind::Xbox;  // no pad in hand: the layout SDL reports buttons by
  if (pad == PadKind::PlayStation)
    if (const TextKey* shape = Shape(button)) return shape->Get();
  if (button.starts_with("dp") || pad == PadKind::Other) {
    // On a plain pad "back", "guide" and "start" are not found here and go on to the printed
    // labels.
    if (auto it = kPadWords.find(button); it != kPadWords.end()) return it->second->Get();
  }
  const Labels& printed = PrintedOn(pad);
  if (auto it = printed.find(button); it != printed.end()) return it->second;
  return button;
}

// The names come in the sorted order of the map, not in the order written above, and include
// Shift, Ctrl and Alt, which stand for either side's key. Keypad keys other than Enter are not
// listed, as Key builds their names.
std::vector<std::string> ControlNames::NamedKeys() {
  std::vector<std::string> names;
  for (const auto& [name, key] : kKeys) names.push_back(name);
  return names;
}

// Each name here has a word or a label on every kind of pad. A button added to the list needs one
// in each table too, or the player sees its raw name. The list is built once, so the reference
// stays valid.
const std::vector<std::string>& ControlNames::PadButtons() {
  static const std::vector<std::string> kButtons = {
      "a",           "b",    "x",      "y",      "back",    "guide",        "start",         "leftstick",
      "rightstick",  "dpup", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder", "lefttrigger",
      "righttrigger"};
  return kButtons;
}

// The pad kind matters only for sections that begin with "pad."; keys and mouse ignore it.
std::string ControlNames::Of(const Control& c, PadKind pad) {
  if (c.section == "keys") return Key(c.name);
  // The control's name is not used, so every wheel control reads the same.
  if (c.section == "mouse.wheel") return kMouseWheel.Get();
  if (c.section == "mouse.buttons") {
    if (c.name == "Left") return kMouseLeft.Get();
    if (c.name == "Right") return kMouseRight.Get();
    if (c.name == "Middle") return kMouseMiddle.Get();
    // Further mouse buttons have no word of their own, so their name is set into a general phrase.
    return kMouse.Format({{"button", c.name}});
  }
  if (c.section.starts_with("pad.")) return PadButton(c.name, pad);
  return c.name;
}

}  // namespace mm
