/*
 * Drives the desktop device layer with hand-made SDL events and checks what the game then sees
 * through Input, VirtualInput and Cursor. An event goes into Devices::Handle, which acts on it at
 * once; Devices::Update does the once-a-frame part, such as reading sticks, playing out wheel
 * notches and following the cursor lock; Frames then runs the engine. The pad tests go a step
 * further back: they set values on SDL's virtual joysticks and let SDL's own queue produce the
 * events. Input state is static and shared, so tests let go of one control before judging the
 * next. The last tests need no devices and check the mappings file lookup and the bindings parser.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/bounded_file.h"
#include "platform/core/log.h"
#include "platform/desktop/bindings.h"
#include "platform/desktop/devices.h"
#include "platform/desktop/pad_mappings.h"
#include "platform/desktop/player_bindings.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/input/cursor.h"
#include "platform/input/input.h"
#include "platform/input/rebinding.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/case_name.h"
#include "tests/testing/engine_fixture.h"
#include "tests/testing/scratch_dir.h"

namespace mm {
namespace {

using namespace mm::testing;
namespace fs = std::filesystem;

// Reads the file anew for each call, so a test may alter the copy it gets. The asset root must be
// set before: tests without the engine fixture call Assets::SetRoot themselves.
json ShippedBindings() { return Assets::ReadJson(Bindings::kFile); }

// Only the key code is filled in. The rest stays zero, key.repeat included, so a down event is a
// first press and not an auto-repeat.
SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

// The position is the middle of the 1280x720 window, so a click lands on a UI button that fills
// the screen. The zero in button.which keeps it apart from mouse events made up from a touch.
SDL_Event MouseEvent(Uint8 button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = 640;
  e.button.y = 360;
  return e;
}

// The finger id is what ties a down, its motions and its up together; two ids held at once are two
// pointers.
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
// SDL counts y downwards while the test scenes' rectangles count from the bottom, hence the flip:
// 180 pixels up gives 1 - 180/720 = 0.75.
float Ny(float pyFromBottom) { return 1 - pyFromBottom / 720; }

// Gives each test its own Devices playing the shipped bindings, on top of the engine fixture.
class DevicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The assertion leaves SetUp on failure, before devices_ is filled, and the test body is then
    // not run.
    ASSERT_TRUE(Input::LoadSettings(Assets::ReadJson(Input::kSettingsFile), Input::kSettingsFile));
    devices_.emplace(Bindings::Parse(ShippedBindings(), Bindings::kFile));
    // Both pairs of sizes are equal, so the positions used in the tests need no scaling between
    // them.
    devices_->SetSizes(1280, 720, 1280, 720);
  }
  // Optional so that it can be built only after the engine and the input settings are ready, and
  // destroyed early where a derived fixture must close pads before SDL stops.
  std::optional<Devices> devices_;
};

// The direction buttons also move the menus' focus; Enter presses it, Page Up and Down turn pages.
TEST_F(DevicesTest, LetterKeysAndArrowsHoldTheDirectionButtons) {
  struct Case {
    SDL_Keycode key;
    const char* button;
  } cases[] = {{SDLK_w, "Forward"},
               {SDLK_UP, "Forward"},
               {SDLK_s, "Back"},
               {SDLK_DOWN, "Back"},
               {SDLK_a, "Left"},
               {SDLK_LEFT, "Left"},
               {SDLK_d, "Right"},
               {SDLK_RIGHT, "Right"},
               {SDLK_RETURN, "Submit"},
               {SDLK_KP_ENTER, "Submit"},
               {SDLK_PAGEUP, "PreviousPage"},
               {SDLK_PAGEDOWN, "NextPage"}};
  for (const Case& c : cases) {
    devices_->Handle(KeyEvent(c.key, true));
    Frames(1);
    EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
    // W and Up hold the same button, so each key is let go and a frame run before the next case; a
    // press left over would let that case pass by itself.
    devices_->Handle(KeyEvent(c.key, false));
    Frames(1);
    EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
  }
}

TEST_F(DevicesTest, EscapeIsTheBackKey) {
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  // The press edge is checked before a frame runs, the held state after one.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  devices_->Handle(KeyEvent(SDLK_ESCAPE, false));
  Frames(1);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// The rebinding screen waits for a press: it is the screen's, not played; Escape ends the wait and is no
// back key then; after the wait keys play again.
TEST_F(DevicesTest, APressTheRebindingScreenWaitsForIsItsAndEscapeEndsTheWait) {
  ControlCapture::Begin(ControlDevice::KeyboardMouse);
  devices_->Handle(KeyEvent(SDLK_q, true));
  EXPECT_FALSE(Input::GetButton("GunChange"));
  // A control is named as in the bindings file: the section, then the entry in it. Rebinding::Bind
  // takes the same pair.
  EXPECT_EQ(ControlCapture::Take(), (Control{"keys", "Q"}));
  devices_->Handle(KeyEvent(SDLK_q, false));
  // Each press that is to be captured gets its own Begin before it and its own Take after it.
  ControlCapture::Begin(ControlDevice::KeyboardMouse);
  devices_->Handle(MouseEvent(SDL_BUTTON_RIGHT, true));
  EXPECT_EQ(ControlCapture::Take(), (Control{"mouse.buttons", "Right"}));
  ControlCapture::Begin(ControlDevice::KeyboardMouse);
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(ControlCapture::Cancelled());
  devices_->Handle(KeyEvent(SDLK_ESCAPE, false));
  // The same key the first wait swallowed: that it plays now shows the cancelled wait is really
  // over.
  devices_->Handle(KeyEvent(SDLK_q, true));
  EXPECT_TRUE(Input::GetButton("GunChange"));
}

// The screen's change goes to the player's file as a patch of the shipped bindings, is read back from it
// at the next start, and is played at once; going back to the shipped bindings removes the file.
TEST_F(DevicesTest, ARebindingIsWrittenAsThePlayersPatchReadBackAndPlayedAtOnce) {
  // A folder named after the running test, so that one test's player file is not found by another.
  const fs::path config = ScratchDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(config);
  // The store is not mentioned again but must stay in scope: the static BindingsStore calls below
  // reach these devices and this folder through it.
  PlayerBindings store(*devices_, config);
  Rebinding model(BindingsStore::Shipped(), BindingsStore::Patch());
  ASSERT_EQ(model.Bind("Jump", {"keys", "J"}), Rebinding::Outcome::Bound);
  std::string error;
  ASSERT_TRUE(BindingsStore::Save(model.Patch(), error)) << error;
  const json written = BoundedFile::ReadJson(config / Bindings::kPlayerFile, BoundedFile::kSettingsBytes);
  // The patch holds only the differences. Jump moves from Space to J, so J is added and Space is
  // written as null, which takes the shipped binding away when the two are merged.
  EXPECT_EQ(written, json::parse(R"({"keys": {"Space": null, "J": "Jump"}})"));
  // The same merge a new start would do: the shipped file first, the written patch over it.
  const Bindings read = Bindings::Parse(ShippedBindings(), written, Bindings::kPlayerFile);
  auto bound = [&](SDL_Keycode key, const char* button) {
    return std::find(read.keys.begin(), read.keys.end(), Bindings::Binding{key, button}) != read.keys.end();
  };
  EXPECT_TRUE(bound(SDLK_j, "Jump"));
  EXPECT_FALSE(bound(SDLK_SPACE, "Jump"));
  // A fresh model built from the stored patch must show J as the one keyboard or mouse control
  // left for Jump.
  EXPECT_EQ(Rebinding(ShippedBindings(), BindingsStore::Patch()).ControlsOf("Jump", ControlDevice::KeyboardMouse),
            (std::vector<Control>{{"keys", "J"}}));
  devices_->Handle(KeyEvent(SDLK_j, true));
  EXPECT_TRUE(Input::GetButton("Jump"));
  devices_->Handle(KeyEvent(SDLK_j, false));
  // J is let go and a frame run first, so the check after Space cannot see J's hold.
  Frames(1);
  devices_->Handle(KeyEvent(SDLK_SPACE, true));
  EXPECT_FALSE(Input::GetButton("Jump"));
  // With everything back to the shipped bindings there is no difference left to store, so saving
  // takes the file away instead of writing one.
  model.Reset();
  ASSERT_TRUE(BindingsStore::Save(model.Patch(), error)) << error;
  EXPECT_FALSE(fs::exists(config / Bindings::kPlayerFile));
}

// A patch the bindings reader refuses is not written and the devices keep what they play.
TEST_F(DevicesTest, ARebindingTheReaderRefusesIsNeitherWrittenNorPlayed) {
  const fs::path config = ScratchDir() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(config);
  PlayerBindings store(*devices_, config);
  std::string error;
  EXPECT_FALSE(BindingsStore::Save(json::parse(R"({"keys": {"NoSuchKey": "Jump"}})"), error));
  // The reader's own message comes back through the error string, so the player can be told which
  // entry was refused.
  EXPECT_NE(error.find("unknown key \"NoSuchKey\""), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(config / Bindings::kPlayerFile));
  // Space still jumps, so the failed save did not swap the bindings the devices were already
  // playing.
  devices_->Handle(KeyEvent(SDLK_SPACE, true));
  EXPECT_TRUE(Input::GetButton("Jump"));
}

TEST_F(DevicesTest, TheGameLockingTheCursorCapturesTheMouseAndEscapeLetsItGoAndIsTheBackKey) {
  // Setting the lock is only a request; the devices take the mouse at their next Update.
  Cursor::SetLocked(true);  // play starts
  devices_->Update();
  EXPECT_TRUE(devices_->captured());
  EXPECT_FALSE(Cursor::Visible());
  // Letting go does not wait for Update: the capture ends inside Handle, and the lock is cleared
  // with it.
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  EXPECT_FALSE(devices_->captured());
  EXPECT_FALSE(Cursor::Locked()) << "the game sees the player took the mouse back";
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the same press reaches the game: a level pauses at once";
  // Were the lock still set, this Update would take the mouse straight back.
  devices_->Update();
  EXPECT_FALSE(devices_->captured());
}

TEST_F(DevicesTest, TheCaptureKeyLocksTheCursorUntilTheGameLetsItGo) {
  // Here the order is reversed: the key captures the mouse in Handle and sets the game's lock
  // itself, so the following Update finds the two in agreement and keeps the capture.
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
  // The callback reads the local by reference, so flipping covered below takes effect at the next
  // event.
  devices_->SetGameInputBlocked([&] { return covered; });
  devices_->Handle(KeyEvent(SDLK_w, true));
  Frames(1);
  ASSERT_TRUE(Input::GetButton("Forward"));
  covered = true;
  devices_->Handle(KeyEvent(SDLK_d, true));
  devices_->Handle(KeyEvent(SDLK_ESCAPE, true));
  // W went down before the ad came. If its release were blocked as well, Forward would stay held
  // after the ad had gone.
  devices_->Handle(KeyEvent(SDLK_w, false));
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Right"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetButton("Forward"));
  covered = false;
  // D needs a new press: the one beneath the ad was dropped, not kept for later.
  devices_->Handle(KeyEvent(SDLK_d, true));
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Right"));
}

TEST_F(DevicesTest, TwoFingersWorkTheStickAndAButtonAtOnce) {
  // The stick covers 100 to 300 both ways, so its middle is (200, 200); Fire's middle is (1080,
  // 180). The fingers below go down on those two points.
  LoadScene(UiScene({CanvasObject(
      "Canvas", {UiObject("Stick", {RectAt(100, 100, 200, 200), {{"type", "Image"}},
                                    {{"type", "Joystick"}, {"movementRange", 50}, {"smoothing", 1000}}}),
                 UiObject("Fire", {RectAt(1000, 100, 160, 160), {{"type", "Image"}}, {{"type", "Button"}}})})}));
  int clicks = 0;
  Find("/Canvas/Fire")->GetComponent<Button>()->AddListener([&] { ++clicks; });

  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 71, Nx(200), Ny(200)));
  // 50 pixels to the right is the whole movementRange, so the axis reads 1.
  devices_->Handle(FingerEvent(SDL_FINGERMOTION, 71, Nx(250), Ny(200)));  // full right
  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 93, Nx(1080), Ny(180)));
  EXPECT_EQ(devices_->HeldPointers().size(), 2u);
  // Only finger 93 goes up. It must click Fire without ending finger 71's hold on the stick.
  devices_->Handle(FingerEvent(SDL_FINGERUP, 93, Nx(1080), Ny(180)));
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);  // the stick finger is still down
  devices_->Handle(FingerEvent(SDL_FINGERUP, 71, Nx(250), Ny(200)));
  // No frame runs in between: lifting the finger itself puts the axis back to 0.
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  EXPECT_TRUE(devices_->HeldPointers().empty());
}

// The same finger id is used three times with no frame between. Each lift must end the pointer
// completely, or the next down would count as the old press going on.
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

TEST_F(DevicesTest, KeysAndTheCapturedMouseWorkEveryAction) {
  struct Case {
    // A function instead of a stored event, so that one case can make both the press and the
    // release.
    std::function<SDL_Event(bool)> control;
    const char* button;
  } cases[] = {{[](bool d) { return KeyEvent(SDLK_SPACE, d); }, "Jump"},
               {[](bool d) { return KeyEvent(SDLK_LSHIFT, d); }, "Run"},
               {[](bool d) { return KeyEvent(SDLK_q, d); }, "GunChange"},
               {[](bool d) { return MouseEvent(SDL_BUTTON_LEFT, d); }, "Fire"},
               {[](bool d) { return MouseEvent(SDL_BUTTON_RIGHT, d); }, "Zoom"}};
  // Without the capture the left button would click the UI and not hold Fire, as the free mouse
  // test further down shows.
  devices_->Handle(KeyEvent(SDLK_TAB, true));  // capture the mouse for looking
  ASSERT_TRUE(devices_->captured());
  for (const Case& c : cases) {
    devices_->Handle(c.control(true));
    Frames(1);
    EXPECT_TRUE(Input::GetButton(c.button)) << c.button;
    devices_->Handle(c.control(false));
    Frames(1);
    EXPECT_FALSE(Input::GetButton(c.button)) << c.button;
  }
}

// Only the relative motion is set, since looking goes by how far the mouse moved and not by where
// it is. SDL's yrel grows downwards.
SDL_Event MouseMotion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// A flick turns as far as the hand moved, however quick; only a captured mouse looks, with up positive.
TEST_F(DevicesTest, ACapturedMouseLooksAsFarAsItMoves) {
  devices_->Handle(MouseMotion(300, 0));
  devices_->Update();
  EXPECT_EQ(Input::LookMotion(), Vec2(0, 0)) << "a free mouse points at the UI";
  devices_->Handle(KeyEvent(SDLK_TAB, true));
  devices_->Handle(MouseMotion(300, 20));
  // A second motion before Update is added to the first: 300 + 200 = 500 across and 20 + 5 = 25
  // down.
  devices_->Handle(MouseMotion(200, 5));
  devices_->Update();
  // The shipped sensitivity is 0.08, so 500 gives 40. The 25 down gives -2, because looking up is
  // positive.
  EXPECT_FLOAT_EQ(Input::LookMotion().x, 500 * 0.08f);
  EXPECT_FLOAT_EQ(Input::LookMotion().y, -25 * 0.08f);
  Frames(1);
  EXPECT_EQ(Input::LookMotion(), Vec2(0, 0)) << "the motion is this frame's";
}

TEST_F(DevicesTest, AFreeMouseClicksTheUiAndFiresNothing) {
  LoadScene(UiScene({CanvasObject("Canvas", {UiObject("Ok", {RectAt(0, 0, 1280, 720), {{"type", "Image"}}, {{"type", "Button"}}})})}));
  int clicks = 0;
  Find("/Canvas/Ok")->GetComponent<Button>()->AddListener([&] { ++clicks; });
  devices_->Handle(MouseEvent(SDL_BUTTON_LEFT, true));
  // A frame runs with the button still down, so a Fire press that came late would be seen here.
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Fire"));
  // The click is counted at the release, before another frame runs.
  devices_->Handle(MouseEvent(SDL_BUTTON_LEFT, false));
  EXPECT_EQ(clicks, 1);
}

// The hold belongs to each control and not to the button: W going up must not undo what Up still
// holds.
TEST_F(DevicesTest, AButtonHeldByTwoControlsStaysHeldUntilBothLetGo) {
  devices_->Handle(KeyEvent(SDLK_w, true));
  devices_->Handle(KeyEvent(SDLK_UP, true));
  devices_->Handle(KeyEvent(SDLK_w, false));
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Forward"));
  devices_->Handle(KeyEvent(SDLK_UP, false));
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Forward"));
}

TEST_F(DevicesTest, EachWheelNotchIsOnePressOfTheGunChange) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One notch towards the user. Both notches arrive before the first Update, so they have to be
  // queued.
  wheel.wheel.y = -1;
  devices_->Handle(wheel);
  devices_->Handle(wheel);
  std::string held;
  // Traced: the first Update presses for notch one, the second lets go, the third presses for
  // notch two, the fourth lets go, and the last two have nothing to play. Without the frame
  // between them the two notches would look like one long press.
  for (int frame = 0; frame < 6; ++frame) {
    devices_->Update();
    Frames(1);
    held += Input::GetButton("GunChange") ? "x" : ".";
  }
  EXPECT_EQ(held, "x.x...") << "two notches: two frames held, each let go after";
}

TEST_F(DevicesTest, LosingTheFocusLetsGoOfEverything) {
  devices_->Handle(KeyEvent(SDLK_TAB, true));
  devices_->Handle(KeyEvent(SDLK_SPACE, true));
  devices_->Handle(MouseEvent(SDL_BUTTON_LEFT, true));
  Frames(1);
  ASSERT_TRUE(Input::GetButton("Fire"));
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The test sends no releases, so the loss of focus alone has to let go of Space and the mouse
  // button and free the captured mouse.
  devices_->Handle(lost);
  EXPECT_TRUE(Input::FocusLost());
  Frames(1);
  EXPECT_FALSE(Input::HasFocus());
  EXPECT_FALSE(Input::GetButton("Fire"));
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_FALSE(devices_->captured());
}

SDL_Event Wheel() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  return e;
}

// SDL gives this mouse id to mouse events it makes up from touches. It is written through the
// button member of the event union, so pass in mouse button events only.
SDL_Event FromTouchMouse(SDL_Event e) {
  e.button.which = SDL_TOUCH_MOUSEID;
  return e;
}

// The on-screen controls follow the device in use: a desktop starts on keys and mouse, a touch takes
// over, and any real use of the keys or the mouse takes it back. A mouse that did not move, and mouse
// events made up from a touch, are no use of the mouse.
TEST_F(DevicesTest, TheLastDeviceUsedIsTheOneThatCounts) {
  EXPECT_EQ(Input::LastDevice(), InputDevice::KeyboardMouse) << "at the start";
  // The rows run in order and each starts from the device the row before left behind. A finger
  // goes down ahead of each keyboard, mouse or wheel row that should take over, so that row has a
  // real change to show. Letting a key go is no use of the keyboard.
  struct Case {
    const char* what;
    SDL_Event event;
    InputDevice after;
  } cases[] = {
      {"a finger down", FingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.5f), InputDevice::Touch},
      {"the mouse still", MouseMotion(0, 0), InputDevice::Touch},
      {"a click made up from a touch", FromTouchMouse(MouseEvent(SDL_BUTTON_LEFT, true)), InputDevice::Touch},
      {"a finger up", FingerEvent(SDL_FINGERUP, 4, 0.5f, 0.5f), InputDevice::Touch},
      {"a key let go", KeyEvent(SDLK_w, false), InputDevice::Touch},
      {"the mouse moved", MouseMotion(3, 0), InputDevice::KeyboardMouse},
      {"a finger down again", FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f), InputDevice::Touch},
      {"a key", KeyEvent(SDLK_w, true), InputDevice::KeyboardMouse},
      {"a finger", FingerEvent(SDL_FINGERDOWN, 6, 0.2f, 0.5f), InputDevice::Touch},
      {"the wheel", Wheel(), InputDevice::KeyboardMouse},
      {"a finger", FingerEvent(SDL_FINGERDOWN, 7, 0.8f, 0.5f), InputDevice::Touch},
      {"a mouse button", MouseEvent(SDL_BUTTON_RIGHT, true), InputDevice::KeyboardMouse},
  };
  for (const Case& c : cases) {
    devices_->Handle(c.event);
    EXPECT_EQ(Input::LastDevice(), c.after) << c.what;
  }
}

// Pads that SDL makes up (virtual joysticks): their buttons and axes come in SDL's game controller order.
class PadTest : public DevicesTest {
 protected:
  void SetUp() override {
    DevicesTest::SetUp();
    // The subsystem must be running before a virtual pad can be attached.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    first_ = Attach();
    // Attaching only queues SDL's event for the new pad. The devices open it when Pump hands that
    // event over, so pad() is set after this and not before.
    Pump();
    ASSERT_NE(devices_->pad(), nullptr);
  }
  void TearDown() override {
    devices_.reset();  // closes its pads first
    // The handles are closed first, then the virtual devices detached, then the subsystem stopped.
    // Detaching index 0 again and again works because the remaining devices move down.
    for (auto& [index, joystick] : attached_) SDL_JoystickClose(joystick);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    DevicesTest::TearDown();
  }
  // Gives back a handle that attached_ keeps and TearDown closes. The product id sets pads apart;
  // a second pad should be given a different one.
  SDL_Joystick* Attach(Uint16 product = 1) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The counts cover SDL's whole controller enums, so Set can use those constants directly as
    // the raw axis and button indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x4d4d;
    desc.product_id = product;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    attached_.emplace_back(index, joystick);
    return joystick;
  }
  // Events as the window's loop hands them over, then the frame's reading of the sticks.
  void Pump() {
    // Set only stores values on the virtual joystick; this turns the changes into events for the
    // loop below.
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) devices_->Handle(e);
    // Comes after the loop, so the sticks are read only once the pads' coming and going has been
    // handled.
    devices_->Update();
  }
  // Takes effect at the next Pump. A null pad means the first one.
  void Set(SDL_GameControllerButton b, bool down, SDL_Joystick* pad = nullptr) {
    SDL_JoystickSetVirtualButton(pad ? pad : first_, b, down);
  }
  void Set(SDL_GameControllerAxis a, Sint16 v, SDL_Joystick* pad = nullptr) {
    SDL_JoystickSetVirtualAxis(pad ? pad : first_, a, v);
  }
  // A virtual trigger rests at the bottom of the joystick's range, as a real one does.
  void Pull(SDL_GameControllerAxis trigger, float pull) {
    // Spreads 0..1 over the whole signed range: 0 gives -32768, 0.4 gives -6554 and 1 gives 32767.
    Set(trigger, static_cast<Sint16>(pull * 65535 - 32768));
  }
  // Held after the pad's events and a frame?
  bool Holds(const char* button) {
    Pump();
    Frames(1);
    // Null stands for the back key, which is read as a key and not as a named button.
    return button ? Input::GetButton(button) : Input::GetKey(KeyCode::Escape);
  }
  SDL_Joystick* first_ = nullptr;
  // What is listed here is closed by TearDown, so a test that closes a joystick itself must also
  // take out its entry.
  std::vector<std::pair<int, SDL_Joystick*>> attached_;
};

// A button may feed several: A jumps in play and presses the focused control in menus; the shoulders change
// the weapon in play and the page in menus.
TEST_F(PadTest, EveryButtonOfThePlayerIsAnAction) {
  struct Case {
    SDL_GameControllerButton control;
    std::vector<const char*> buttons;  // nullptr: the back key
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, {"Jump", "Submit"}},
               {SDL_CONTROLLER_BUTTON_LEFTSTICK, {"Run"}},
               {SDL_CONTROLLER_BUTTON_Y, {"GunChange"}},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"GunChange", "PreviousPage"}},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"GunChange", "NextPage"}},
               {SDL_CONTROLLER_BUTTON_START, {"Pause"}},
               {SDL_CONTROLLER_BUTTON_B, {nullptr}}};
  for (const Case& c : cases)
    for (const char* button : c.buttons) {
      const char* name = button ? button : "back key";
      // The control is pressed and let go once for each thing it feeds, so every check sees both
      // the press and the release.
      Set(c.control, true);
      EXPECT_TRUE(Holds(button)) << name;
      Set(c.control, false);
      EXPECT_FALSE(Holds(button)) << name;
    }
}

TEST_F(PadTest, TriggersFireAndZoomPastTheirPointAndLetGoBelowHalfOfIt) {
  for (auto [trigger, button] : {std::pair{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "Fire"}, {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "Zoom"}}) {
    // From rest, 0.4 does not reach the trigger point but 0.6 does.
    Pull(trigger, 0.4f);
    EXPECT_FALSE(Holds(button)) << button;
    Pull(trigger, 0.6f);
    EXPECT_TRUE(Holds(button)) << button;
    // Lower than the 0.4 that did not fire before, yet still held: letting go has its own lower
    // limit, passed only at 0.1. The gap keeps a finger trembling near the point from firing again
    // and again.
    Pull(trigger, 0.35f);  // eased off a little: still held
    EXPECT_TRUE(Holds(button)) << button;
    Pull(trigger, 0.1f);
    EXPECT_FALSE(Holds(button)) << button;
  }
}

// A resting stick drifts: only a push past half (or a button) makes the pad the device in use.
TEST_F(PadTest, APadTakesOverFromTouchOnlyWhenReallyUsed) {
  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
  // 9000 of 32767 is about 0.27, below the half that counts as use; the 20000 set later is about
  // 0.61.
  Set(SDL_CONTROLLER_AXIS_LEFTX, 9000);
  Pump();
  EXPECT_EQ(Input::LastDevice(), InputDevice::Touch) << "a stick nudged";
  Set(SDL_CONTROLLER_AXIS_LEFTX, 20000);
  Pump();
  EXPECT_EQ(Input::LastDevice(), InputDevice::Pad) << "a stick pushed";
  devices_->Handle(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Set(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_EQ(Input::LastDevice(), InputDevice::Pad) << "a button";
}

TEST_F(PadTest, DpadFeedsTheDpadAxes) {
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Pump();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 1);
  // The d-pad's buttons become axis values of 1 and -1 with up positive, so down reads -1.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad Y"), -1);
  Set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  Pump();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad X"), 0);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Xbox Dpad Y"), 0);
}

TEST_F(PadTest, SticksMoveAndLookWithUpPositiveAndADeadZone) {
  Set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL's stick y is negative when pushed away, so it is turned round and Vertical reads 1.
  Set(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player
  // 2000 of 32767 is about 0.06. The axis must read exactly 0 here, not a small drift.
  Set(SDL_CONTROLLER_AXIS_RIGHTX, 2000);   // inside the dead zone
  Pump();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal1"), 0);
  Set(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Set(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Pump();
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0) << "a stick let go must return the axis to rest";
}

TEST_F(PadTest, OfTwoPadsTheFirstPlaysAndTheSecondTakesOverWhenItGoes) {
  // A different product id from the first pad's, so the two are not the same model to SDL.
  SDL_Joystick* second = Attach(2);
  Pump();
  // Stays down until after the first pad has gone, which the later checks rely on.
  Set(SDL_CONTROLLER_BUTTON_A, true, second);
  EXPECT_FALSE(Holds("Jump")) << "the second pad waits";
  Set(SDL_CONTROLLER_BUTTON_START, true);
  Set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(Holds("Pause"));
  ASSERT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 1);

  SDL_JoystickClose(first_);
  // Keeps TearDown from closing the same handle a second time.
  attached_.erase(attached_.begin());
  // The first pad sits at index 0. It goes without sending releases for Start or the stick, so the
  // devices must let go of both themselves.
  SDL_JoystickDetachVirtual(0);
  EXPECT_FALSE(Holds("Pause")) << "what the pad that went held is let go";
  EXPECT_FLOAT_EQ(VirtualInput::GetAxisRaw("Horizontal"), 0);
  EXPECT_FALSE(Holds("Jump")) << "a button held while the pad waited is no press";
  Set(SDL_CONTROLLER_BUTTON_A, false, second);
  // The release has to be pumped on its own. Set only stores the latest value, so up and down
  // again before one Pump would leave SDL no change to report.
  Pump();
  Set(SDL_CONTROLLER_BUTTON_A, true, second);
  EXPECT_TRUE(Holds("Jump")) << "the second pad plays now";
}

// Mappings for a pad SDL does not know: this one has A and B the other way round.
TEST_F(PadTest, AMappingsFileIsReadAndABadOneKeepsSdlsOwn) {
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(first_), guid, sizeof guid);
  // The line starts with this pad's own GUID, which is how SDL matches a mapping to a device. Only
  // a and b are swapped against the raw order.
  std::string mapping = std::string(guid) +
                        ",Test Pad,a:b1,b:b0,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                        "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,"
                        "rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,platform:Linux,\n";
  fs::path good = ScratchDir() / "gamecontrollerdb.txt", bad = ScratchDir() / "garbage.txt";
  // The comment line is skipped and not counted, which is why loading this file gives 1.
  std::ofstream(good) << "# mappings\n" << mapping;
  std::ofstream(bad) << "this is not a mapping\nnor,is,this\n";
  {
    LogCapture log;
    EXPECT_EQ(LoadPadMappings(bad), -1);
    // Two bad lines in the file still make a single log line. The count is taken before the absent
    // file is tried.
    EXPECT_EQ(log.Count("game pad mappings: "), 1) << "one line";
    EXPECT_EQ(LoadPadMappings(ScratchDir() / "absent.txt"), -1);
  }
  EXPECT_TRUE(SDL_IsGameController(0)) << "SDL's own mapping stays";
  // The good file is loaded after the bad ones, so the new name below can only come from it.
  EXPECT_EQ(LoadPadMappings(good), 1);
  EXPECT_STREQ(SDL_GameControllerNameForIndex(0), "Test Pad");
  // The constant serves as raw index 1 here. The mapping has a:b1, so the press arrives as A and
  // jumps.
  Set(SDL_CONTROLLER_BUTTON_B, true);  // the pad's second button: A under the new mapping
  EXPECT_TRUE(Holds("Jump"));
}

TEST(PadMappingsTest, TheEnvironmentNamesTheFileElseTheDataFolderHasIt) {
  fs::path folder = ScratchDir() / "data";
  fs::create_directories(folder);
  // The environment the tests are started from may already name a file, which would hide the
  // folder lookup.
  unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
  EXPECT_EQ(PadMappingsFile(folder), std::nullopt) << "no file there";
  std::ofstream(folder / "gamecontrollerdb.txt") << "";
  EXPECT_EQ(PadMappingsFile(folder), folder / "gamecontrollerdb.txt");
  // The folder still has its file at this point, so the result shows that the environment wins.
  setenv("SDL_GAMECONTROLLERCONFIG_FILE", "/elsewhere/db.txt", 1);
  EXPECT_EQ(PadMappingsFile(folder), fs::path("/elsewhere/db.txt"));
  // The environment belongs to the whole process; left set, it would reach the tests that run
  // later.
  unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
}

TEST(BindingsTest, TheShippedFileReads) {
  // No engine fixture sets the root here, so it must be set before the shipped file is read.
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  Bindings b = Bindings::Parse(ShippedBindings(), Bindings::kFile);
  EXPECT_EQ(b.dpadX, "Xbox Dpad X");
  EXPECT_FLOAT_EQ(b.lookSensitivity, 0.08f);
  EXPECT_EQ(b.moveStickY, "Vertical");
}

// One way to break the shipped file, with the start of the complaint it must bring. A null value
// removes the entry instead of replacing it.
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
  // Removing works on top-level entries only: "/mouse" becomes the key "mouse", whereas a deeper
  // pointer would keep its inner slashes and match nothing. The assignment below does take deeper
  // pointers and creates entries that do not exist, as for "/keys/Wubble".
  if (c.value.is_null())
    doc.erase(std::string(c.pointer).substr(1));
  else
    doc[json::json_pointer(c.pointer)] = c.value;
  try {
    Bindings::Parse(doc, "bindings.json");
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    // Searches for the file name and the message together, so the error must name the file
    // directly before the entry; more text may follow.
    EXPECT_NE(std::string(e.what()).find(std::string("bindings.json: ") + c.message), std::string::npos) << e.what();
  }
}

// Each case breaks a single place in an otherwise good file, so the error can only come from
// there. The pointers are all different and also name the cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBindingsTest,
    ::testing::Values(BadBindings{"/keys/W", 3, "keys.W: expected a name"},
                      BadBindings{"/keys/Wubble", "Forward", "keys: unknown key \"Wubble\""},
                      BadBindings{"/backKeys", json::array({"Escape", "Nope"}), "backKeys: unknown key \"Nope\""},
                      BadBindings{"/mouse/sensitivity", -1, "mouse.sensitivity: expected a number"},
                      BadBindings{"/mouse/buttons/Fourth", "Fire", "mouse.buttons: unknown mouse button \"Fourth\""},
                      BadBindings{"/pad/buttons/z", "Jump", "pad.buttons: unknown pad button \"z\""},
                      BadBindings{"/pad/buttons/a", json::array(), "pad.buttons.a: expected a name or a list of names"},
                      BadBindings{"/pad/buttons/x", json::array({"Use", 3}), "pad.buttons.x: expected a name"},
                      BadBindings{"/pad/triggers/leftx", "Fire", "pad.triggers: unknown pad trigger \"leftx\""},
                      BadBindings{"/pad/backButtons", json::array({"bee"}),
                                  "pad.backButtons: unknown pad button \"bee\""},
                      BadBindings{"/pad/dpad", json::array({"Xbox Dpad X"}), "pad.dpad: expected two axis names"},
                      BadBindings{"/pad/turbo", true, "pad: unknown field \"turbo\""},
                      BadBindings{"/mouse", nullptr, "top level: missing \"mouse\""}),
    NamedBy([](const BadBindings& b) { return b.pointer; }));

TEST(BindingsTest, ThePlayersFileChangesTheShippedBindingsAndABadOneNamesItself) {
  Assets::SetRoot(MARKSMAN_ASSETS_DIR);
  // Laid over the shipped file entry by entry: E is added, Space is taken away, and the pad
  // section keeps its other fields though only triggerPoint is given.
  json mine = {{"keys", {{"E", "Jump"}, {"Space", nullptr}}}, {"pad", {{"triggerPoint", 0.3}}}};
  Bindings b = Bindings::Parse(ShippedBindings(), mine, "mine.json");
  // Gives the first button bound to the key, or an empty string when there is none.
  auto bound = [&](SDL_Keycode key) {
    for (const auto& [code, button] : b.keys)
      if (code == key) return button;
    return std::string();
  };
  EXPECT_EQ(bound(SDLK_e), "Jump");
  EXPECT_EQ(bound(SDLK_SPACE), "") << "null takes a binding away";
  EXPECT_EQ(bound(SDLK_w), "Forward") << "what the player did not touch stays";
  EXPECT_FLOAT_EQ(b.triggerPoint, 0.3f);
  // One patch has a bad entry, the other is not an object at all. Both must be blamed on the
  // player's file, although the shipped one is read in the same call.
  for (const json& broken : {json{{"keys", {{"Wubble", "Jump"}}}}, json::array({1})}) {
    try {
      Bindings::Parse(ShippedBindings(), broken, "mine.json");
      // Unlike FAIL, this does not leave the test, so the second broken patch is tried as well.
      ADD_FAILURE() << "accepted " << broken;
    } catch (const std::runtime_error& e) {
      // rfind from position 0 can match only at the very start, so the message must begin with the
      // file's name.
      EXPECT_EQ(std::string(e.what()).rfind("mine.json: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace mm
