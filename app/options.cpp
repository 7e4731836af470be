/*
 * Turns the command line into an Options, or throws a UsageError whose one-line text names the
 * flag at fault. A single table holds every flag with its value's placeholder, its help and a
 * setter; parsing looks flags up in it and the usage text is printed from it, so a new row reaches
 * both. Each setter checks its own value and stores it, through the small parsers above the table.
 * Rules that span several flags wait until all arguments are read, so the order of flags does not
 * matter.
 */
#include "app/options.h"

#include "platform/core/decimal_text.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

namespace mm::app {

namespace {

// One row of the table. The setter gets an empty text when the flag takes no value, and throws
// UsageError rather than store a bad one.
struct Flag {
  const char* name;
  const char* value;  // nullptr for a flag without a value
  const char* help;
  std::function<void(Options&, const std::string&)> set;
};

// The whole text must be the number: "12px" stops early and is refused, as are a leading space, a
// plus sign and a value too large for T. For an unsigned T a minus sign is refused too. Ranges are
// left to the caller.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text, const char* what) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw UsageError(flag + " takes " + what + ", not \"" + text + "\"");
  return value;
}

double ParseDecimalNumber(const std::string& flag, const std::string& text, const char* what) {
  const std::optional<double> value = ParseDecimal(text);
  if (!value) throw UsageError(flag + " takes " + what + ", not \"" + text + "\"");
  return *value;
}

// "L,T,R,B": four whole numbers of pixels, each from 0 to 4096.
std::array<int, 4> SafeArea(const std::string& text) {
  const char* what = "four whole numbers of pixels from 0 to 4096, as LEFT,TOP,RIGHT,BOTTOM";
  std::array<int, 4> insets{};
  size_t start = 0;
  for (size_t i = 0; i < insets.size(); ++i) {
    const size_t comma = text.find(',', start);
    // A comma must follow each number but the last. "1,2,3" fails at the third, where none is
    // left, and "1,2,3,4,5" at the fourth, where one still follows.
    if ((comma == std::string::npos) != (i == insets.size() - 1))
      throw UsageError("--safe-area takes " + std::string(what) + ", not \"" + text + "\"");
    // For the last number the comma is npos, and substr cuts the overlong count at the end of the
    // text. With "0,44,0,34" the pieces start at 0, 2, 5 and 7.
    insets[i] = ParseNumber<int>("--safe-area", text.substr(start, comma - start), what);
    if (insets[i] < 0 || insets[i] > 4096)
      throw UsageError("--safe-area takes " + std::string(what) + ", not \"" + text + "\"");
    start = comma + 1;
  }
  return insets;
}

// An empty text can come from "--prefs=". Whether the path exists is not checked here.
std::filesystem::path NonEmptyPath(const std::string& flag, const std::string& text) {
  if (text.empty()) throw UsageError(flag + " takes a path, not an empty text");
  return text;
}

int WindowSide(const std::string& flag, const std::string& text) {
  int n = ParseNumber<int>(flag, text, "a whole number of pixels from 64 to 16384");
  if (n < 64 || n > 16384) throw UsageError(flag + " takes a whole number of pixels from 64 to 16384, not \"" + text + "\"");
  return n;
}

// Built once and never changed, so the pointers FindFlag hands out and the views of names that
// ParseOptions keeps stay valid.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help (also -h)", [](Options& o, const std::string&) { o.help = true; }},
      {"--version", nullptr, "show the version", [](Options& o, const std::string&) { o.version = true; }},
      {"--headless", nullptr, "run with no window and no sound device",
       [](Options& o, const std::string&) { o.headless = true; }},
      {"--editor", nullptr, "act as the desktop editor (some ad networks stay off)",
       [](Options& o, const std::string&) { o.editor = true; }},
      {"--frames", "N", "stop after N frames of --frame-time each",
       [](Options& o, const std::string& v) {
         int n = ParseNumber<int>("--frames", v, "a whole number of 0 or more");
         if (n < 0) throw UsageError("--frames takes a whole number of 0 or more, not \"" + v + "\"");
         o.frames = n;
       }},
      {"--seed", "N", "seed of the game's random numbers (default 1 headless or scripted, new each run in the window)",
       [](Options& o, const std::string& v) {
         // The full 64 bits are taken, since a windowed run draws a seed that wide and logs it to
         // be given back here.
         o.seed = ParseNumber<uint64_t>("--seed", v, "a whole number of 0 or more");
       }},
      {"--prefs", "PATH", "the preference store file",
       [](Options& o, const std::string& v) { o.prefs = NonEmptyPath("--prefs", v); }},
      {"--scene", "NAME", "start in this scene instead of the first of the build order",
       [](Options& o, const std::string& v) {
         // The name becomes part of "scenes/NAME.json", so it must stay a single path component.
         if (v.empty() || v == "." || v == ".." || v.find_first_of("/\\") != std::string::npos)
           throw UsageError("--scene takes the name of a scene, not \"" + v + "\"");
         o.scene = v;
       }},
      {"--assets", "DIR", "read the game's data from DIR",
       [](Options& o, const std::string& v) { o.assets = NonEmptyPath("--assets", v); }},
      {"--script", "FILE", "feed the steps of an automation script",
       [](Options& o, const std::string& v) { o.script = NonEmptyPath("--script", v); }},
      {"--trace", "OUT", "write the automation trace to OUT",
       [](Options& o, const std::string& v) { o.trace = NonEmptyPath("--trace", v); }},
      {"--analytics", "FILE", "append the analytics events to FILE, a scripted run's too",
       [](Options& o, const std::string& v) { o.analytics = NonEmptyPath("--analytics", v); }},
      {"--frame-time", "S", "seconds of each counted frame (default 1/60)",
       [](Options& o, const std::string& v) {
         double s = ParseDecimalNumber("--frame-time", v, "seconds from 0.001 to 1");
         // Much shorter frames would take forever to reach any wait of a script.
         if (!(s >= 0.001 && s <= 1)) throw UsageError("--frame-time takes seconds from 0.001 to 1, not \"" + v + "\"");
         o.frameTime = static_cast<float>(s);
       }},
      {"--width", "PX", "width of the window (default 1280)",
       [](Options& o, const std::string& v) { o.width = WindowSide("--width", v); }},
      {"--height", "PX", "height of the window (default 720)",
       [](Options& o, const std::string& v) { o.height = WindowSide("--height", v); }},
      {"--fullscreen", nullptr, "fill the screen", [](Options& o, const std::string&) { o.fullscreen = true; }},
      {"--safe-area", "L,T,R,B", "pixels a notch or rounded corners take from each edge, to try a phone's screen",
       [](Options& o, const std::string& v) { o.safeArea = SafeArea(v); }},
      {"--gles", nullptr, "draw through OpenGL ES 3.0, as on a phone",
       [](Options& o, const std::string&) { o.gles = true; }},
      {"--mute", nullptr, "no sound", [](Options& o, const std::string&) { o.mute = true; }},
      {"--screenshot", "FILE", "write a PNG of the last of the --frames N frames to FILE",
       [](Options& o, const std::string& v) { o.screenshot = NonEmptyPath("--screenshot", v); }},
  };
  return flags;
}

const Flag* FindFlag(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const Flag& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

void CheckCombinations(const Options& o) {
  // Help and version end the run before any of these flags matter. Unknown flags and bad values
  // have already been refused by then, even beside --help.
  if (o.help || o.version) return;
  for (auto [given, flag] : {std::pair{o.width.has_value(), "--width"},
                             {o.height.has_value(), "--height"},
                             {o.fullscreen, "--fullscreen"},
                             {o.gles, "--gles"},
                             {o.safeArea.has_value(), "--safe-area"},
                             {o.mute, "--mute"},
                             {o.screenshot.has_value(), "--screenshot"}})
    if (given && o.headless) throw UsageError(std::string(flag) + " is for the window: drop --headless");
  if (o.screenshot && !o.frames) throw UsageError("--screenshot needs --frames: the picture is of the last frame");
  // Tests that the flag was given, not its value: --frames 0 counts too.
  if (o.frames && o.script) throw UsageError("--frames and --script do not go together: the script decides when to stop");
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--flag=value" is "--flag value"; the value is all after the first "=".
    size_t eq = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
    std::string name = args[i].substr(0, eq);
    const Flag* flag = FindFlag(name);
    if (!flag) throw UsageError("unknown argument \"" + name + "\" (see --help)");
    // Keyed by the table's name, not the typed one, so "-h --help" counts as a repeat. The typed
    // name is also a local of this pass, and a view of it would dangle.
    if (!seen.insert(flag->name).second) throw UsageError(std::string(flag->name) + " is given twice");
    if (!flag->value) {
      if (eq != std::string::npos) throw UsageError(name + " takes no value");
      flag->set(options, {});
      continue;
    }
    if (eq != std::string::npos) {
      flag->set(options, args[i].substr(eq + 1));
      continue;
    }
    // A following argument that starts with "--" is taken for the next flag, so "--trace --mute"
    // reports a missing value. A value that does start that way needs the "=" form. A single dash
    // passes, which lets "--frames -1" reach the setter's own message.
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) throw UsageError(std::string(flag->name) + " needs a value: " + flag->value);
    flag->set(options, args[++i]);
  }
  CheckCombinations(options);
  return options;
}

std::string Usage() {
  std::string out = "usage: marksman [--headless] [options]\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Help starts at column 22, or one space after a longer left part. "  --safe-area L,T,R,B" is
    // 21 characters and just fits.
    left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
    out += left + f.help + "\n";
  }
  return out;
}

}  // namespace mm::app
