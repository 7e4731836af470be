#include <gtest/gtest.h>

#include <optional>

#include "platform/desktop/bindings.h"
#include "platform/desktop/devices.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

json ShippedBindings() { return Assets::ReadJson(Bindings::kFile); }

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float nx, float ny) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

// Touch coordinates run 0..1 from the top-left; the screen is 1280x720 pixels.
float Nx(float px) { return px / 1280; }
float Ny(float pyFromBottom) { return 1 - pyFromBottom / 720; }

class DevicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Input::LoadSettings(Assets::ReadJson(Input::kSettingsFile), Input::kSettingsFile));
    devices_.emplace(Bindings::Parse(ShippedBindings(), Bindings::kFile));
    devices_->SetSizes(1280, 720, 1280, 720);
  }
  std::optional<Devices> devices_;
};

TEST_F(DevicesTest, LetterKeysAndArrowsHoldTheDirectionButtons) {
  struct Case {
    SDL_Keycode key;
    const char* button;
  } cases[] = {{SDLK_w, "Forward"}, {SDLK_UP, "Forward"}, {SDLK_s, "Back"}, {SDLK_DOWN, "Back"},
               {SDLK_a, "Left"},    {SDLK_LEFT, "Left"},  {SDLK_d, "Right"}, {SDLK_RIGHT, "Right"}};
  for (const Case& c : cases) {
    devices_->Handle(KeyEvent(c.key, true));
    Frames(1);
    EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
    devices_->Handle(KeyEvent(c.key, false));
    Frames(1);
    EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
  }
}

TEST_F(DevicesTest, EscapeIsTheBackKey) {
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  devices_->Handle(KeyEvent(SDLK_ESCAPE, false));
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(DevicesTest, TheCaptureKeyLocksTheCursorUntilTheGameLetsItGo) {
  devices_->Handle(KeyEvent(SDLK_TAB, true));
  EXPECT_TRUE(devices_->captured());
  EXPECT_TRUE(Cursor::Locked());
  EXPECT_FALSE(Cursor::Visible());
  devices_->Update();
  EXPECT_TRUE(devices_->captured());
  Cursor::SetLocked(false);  // a paused level
  devices_->Update();
  EXPECT_FALSE(devices_->captured());
  EXPECT_TRUE(Cursor::Visible());
}

TEST_F(DevicesTest, PressesBeneathACoveringAdNeverReachTheGameButReleasesDo) {
  bool covered = false;
  devices_->SetGameInputBlocked([&] { return covered; });
  devices_->Handle(KeyEvent(SDLK_w, true));
  Frames(1);
  ASSERT_TRUE(Input::GetButton("Forward"));
  covered = true;
  devices_->Handle(KeyEvent(SDLK_d, true));
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  devices_->Handle(KeyEvent(SDLK_w, false));
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Right"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetButton("Forward"));
  covered = false;
  devices_->Handle(KeyEvent(SDLK_d, true));
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Right"));
}

TEST_F(DevicesTest, TwoFingersWorkTheStickAndAButtonAtOnce) {
  LoadScene(UiScene({CanvasObject(
      "Canvas", {UiObject("Stick", {RectAt(100, 100, 200, 200), {{"type", "Image"}},
                                    {{"type", "Joystick"}, {"movementRange", 50}, {"smoothing", 1000}}}),
                 UiObject("Fire", {RectAt(1000, 100, 160, 160), {{"type", "Image"}}, {{"type", "Button"}}})})}));
  int clicks = 0;
  Find("/Canvas/Fire")->GetComponent<Button>()->AddListener([&] { ++clicks; });

  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 71, Nx(200), Ny(200)));
  devices_->Handle(FingerEvent(SDL_FINGERMOTION, 71, Nx(250), Ny(200)));  // full right
  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 93, Nx(1080), Ny(180)));
  EXPECT_EQ(devices_->HeldPointers().size(), 2u);
  devices_->Handle(FingerEvent(SDL_FINGERUP, 93, Nx(1080), Ny(180)));
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);  // the stick finger is still down
  devices_->Handle(FingerEvent(SDL_FINGERUP, 71, Nx(250), Ny(200)));
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  EXPECT_TRUE(devices_->HeldPointers().empty());
}

TEST_F(DevicesTest, AFingerLiftedAndPutDownAgainIsANewPress) {
  LoadScene(UiScene({CanvasObject(
      "Canvas", {UiObject("Fire", {RectAt(0, 0, 1280, 720), {{"type", "Image"}}, {{"type", "Button"}}})})}));
  int clicks = 0;
  Find("/Canvas/Fire")->GetComponent<Button>()->AddListener([&] { ++clicks; });
  for (int i = 0; i < 3; ++i) {
    devices_->Handle(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    devices_->Handle(FingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f));
  }
  EXPECT_EQ(clicks, 3);
}

// A pad that SDL makes up: its buttons and axes come in SDL's game controller order.
class PadTest : public DevicesTest {
 protected:
  void SetUp() override {
    DevicesTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = index_;
    devices_->Handle(added);
  }
  void TearDown() override {
    devices_.reset();  // closes its pad first
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    DevicesTest::TearDown();
  }
  void Set(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
  void Set(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
  void Read() {
    SDL_GameControllerUpdate();
    devices_->Update();
  }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PadTest, DpadFeedsTheDpadAxes) {
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Read();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad Y"), -1);
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Read();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad Y"), 0);
}

TEST_F(PadTest, SticksMoveAndLookWithUpPositiveAndADeadZone) {
  Set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Set(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player
  Set(SDL_CONTROLLER_AXIS_RIGHTX, 2000);   // inside the dead zone
  Read();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal1"), 0);
  Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Set(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Read();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0) << "a stick let go must return the axis to rest";
}

TEST(BindingsTest, TheShippedFileReads) {
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Bindings b = Bindings::Parse(ShippedBindings(), Bindings::kFile);
  EXPECT_EQ(b.dpadX, "Xbox Dpad X");
  EXPECT_EQ(b.lookHorizontal, "Horizontal1");
  EXPECT_EQ(b.moveStickY, "Vertical");
}

struct BadBindings {
  const char* pointer;  // JSON pointer into the shipped file
  json value;
  const char* message;
};

class BadBindingsTest : public ::testing::TestWithParam<BadBindings> {};

TEST_P(BadBindingsTest, NamesTheFileAndTheEntry) {
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  json doc = ShippedBindings();
  const BadBindings& c = GetParam();
  if (c.value.is_null())
    doc.erase(std::string(c.pointer).substr(1));
  else
    doc[json::json_pointer(c.pointer)] = c.value;
  try {
    Bindings::Parse(doc, "bindings.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("bindings.json: ") + c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingsTest,
    ::testing::Values(BadBindings{"/keys/W", 3, "keys.W: expected a name"},
                      BadBindings{"/keys/Wubble", "Forward", "keys: unknown key \"Wubble\""},
                      BadBindings{"/backKeys", json::array({"Escape", "Nope"}), "backKeys: unknown key \"Nope\""},
                      BadBindings{"/mouseLook/sensitivity", -1, "mouseLook.sensitivity: expected a number"},
                      BadBindings{"/pad/dpad", json::array({"Xbox Dpad X"}), "pad.dpad: expected two axis names"},
                      BadBindings{"/pad/turbo", true, "pad: unknown field \"turbo\""},
                      BadBindings{"/mouseLook", nullptr, "top level: missing \"mouseLook\""}));

}  // namespace
}  // namespace mm
