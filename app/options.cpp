#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <string_view>

namespace mm::app {

namespace {

struct Flag {
  const char* name;
  const char* value;  // nullptr for a flag without a value
  const char* help;
  std::function<void(Options&, const std::string&)> set;
};

template <class T>
T ParseNumber(const std::string& flag, const std::string& text, const char* what) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw UsageError(flag + " takes " + what + ", not \"" + text + "\"");
  return value;
}

std::filesystem::path NonEmptyPath(const std::string& flag, const std::string& text) {
  if (text.empty()) throw UsageError(flag + " takes a path, not an empty text");
  return text;
}

const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "show this help", [](Options& o, const std::string&) { o.help = true; }},
      {"--headless", nullptr, "run with no window and no sound device",
       [](Options& o, const std::string&) { o.headless = true; }},
      {"--frames", "N", "stop after N frames (headless)",
       [](Options& o, const std::string& v) {
         int n = ParseNumber<int>("--frames", v, "a whole number of 0 or more");
         if (n < 0) throw UsageError("--frames takes a whole number of 0 or more, not \"" + v + "\"");
         o.frames = n;
       }},
      {"--seed", "N", "seed of the game's random numbers (default 1 headless)",
       [](Options& o, const std::string& v) { o.seed = ParseNumber<uint64_t>("--seed", v, "a whole number of 0 or more"); }},
      {"--prefs", "PATH", "the preference store file",
       [](Options& o, const std::string& v) { o.prefs = NonEmptyPath("--prefs", v); }},
      {"--scene", "NAME", "start in this scene instead of the first of the build order",
       [](Options& o, const std::string& v) {
         if (v.empty()) throw UsageError("--scene takes a scene name, not an empty text");
         o.scene = v;
       }},
      {"--assets", "DIR", "read the game's data from DIR",
       [](Options& o, const std::string& v) { o.assets = NonEmptyPath("--assets", v); }},
      {"--script", "FILE", "feed the steps of an automation script (headless)",
       [](Options& o, const std::string& v) { o.script = NonEmptyPath("--script", v); }},
      {"--trace", "OUT", "write the automation trace to OUT (headless)",
       [](Options& o, const std::string& v) { o.trace = NonEmptyPath("--trace", v); }},
      {"--frame-time", "S", "seconds of each frame of a headless run (default 1/60)",
       [](Options& o, const std::string& v) {
         float s = ParseNumber<float>("--frame-time", v, "a number of seconds");
         if (!(s > 0 && s <= 1)) throw UsageError("--frame-time takes seconds above 0 and at most 1, not \"" + v + "\"");
         o.frameTime = s;
       }},
  };
  return flags;
}

const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : Flags())
    if (name == f.name) return &f;
  return nullptr;
}

void CheckCombinations(const Options& o) {
  if (o.help) return;
  for (auto [given, flag] : {std::pair{o.frames.has_value(), "--frames"}, {o.script.has_value(), "--script"},
                             {o.trace.has_value(), "--trace"}})
    if (given && !o.headless) throw UsageError(std::string(flag) + " needs --headless");
  if (o.frames && o.script) throw UsageError("--frames and --script do not go together: the script decides when to stop");
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::set<std::string_view> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = FindFlag(args[i]);
    if (!flag) throw UsageError("unknown argument \"" + args[i] + "\" (see --help)");
    if (!seen.insert(flag->name).second) throw UsageError(std::string(flag->name) + " is given twice");
    if (!flag->value) {
      flag->set(options, {});
      continue;
    }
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
    left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
    out += left + f.help + "\n";
  }
  return out;
}

}  // namespace mm::app
