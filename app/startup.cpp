#include "app/startup.h"

#include <cstdlib>
#include <random>
#include <utility>

#include "platform/ads/ad_fill.h"
#include "platform/core/build_id.h"
#include "platform/core/crash_report.h"
#include "platform/core/log.h"
#include "platform/core/log_file.h"
#include "platform/core/random.h"
#include "platform/core/user_folders.h"
#include "platform/desktop/install_layout.h"
#include "platform/desktop/package_assets.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_system.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/services/analytics.h"
#include "platform/services/link_opener.h"
#include "platform/services/links.h"
#include "platform/services/player_notice.h"
#include "platform/services/run_mode.h"

namespace mm::app {

namespace {

constexpr uint64_t kDefaultSeed = 1;
constexpr int kBadValue = 2;
constexpr int kCannotStart = 1;

// Scene loads are the store's moments for slow upkeep, away from the frames of play.
class PrefsUpkeep : public EngineSystem {
 public:
  void OnSceneLoaded(Scene&) override { Prefs::Maintain(); }
};

void OpenPrefs(const Options& options) {
  if (options.script && !options.prefs) {
    Prefs::Use(MakeMemoryPrefs());
    return;
  }
  std::optional<std::filesystem::path> file = options.prefs ? options.prefs : DefaultPrefsPath();
  if (!file) {
    Log::Warning("no home folder for the preference store: progress lasts for this run only (--prefs FILE keeps it)");
    Prefs::Use(MakeMemoryPrefs());
    return;
  }
  // Opening a pipe or a device would wait for a writer that never comes.
  std::error_code ec;
  if (options.prefs && std::filesystem::exists(*file, ec) && !std::filesystem::is_regular_file(*file, ec))
    throw StartError("--prefs: " + file->string() + " is not a file", kBadValue);
  Prefs::Use(OpenSqlitePrefs(file->string()).backend);
  static PrefsUpkeep upkeep;
  Engine::Get().AddSystem(&upkeep, SystemPhase::Upkeep);
}

void OpenLogFile() {
  std::filesystem::path folder = UserFolders::State();
  std::string error = "no home folder for the log";
  if (folder.empty() || !LogFile::Open(folder / "marksman.log", error)) {
    Log::Warning(error + ": it stays on the terminal");
    return;
  }
  Log::SetStderrLevel(LogLevel::Warning);
  // The build id names the exact build, and so the debug symbols that read this log's crash reports.
  Log::Info("marksman " MARKSMAN_VERSION ", build " + (BuildId().empty() ? std::string("unknown") : BuildId()));
}

// Headless and scripted runs repeat; each session in the window plays a new game, and its seed in the log
// replays it.
uint64_t Seed(const Options& options) {
  if (options.seed) return *options.seed;
  if (options.headless || options.script) return kDefaultSeed;
  std::random_device device;
  uint64_t seed = (static_cast<uint64_t>(device()) << 32) | device();
  Log::Info("random seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " plays the same)");
  return seed;
}

std::string StartScene(const Options& options) {
  if (options.scene) {
    if (!Assets::Exists("scenes/" + *options.scene + ".json"))
      throw StartError("--scene: no scene named \"" + *options.scene + "\" in " + Assets::Where(), kBadValue);
    return *options.scene;
  }
  try {
    const auto& order = Assets::BuildOrder();
    if (order.empty())
      throw StartError("the build order in " + Assets::Where() + "/build.json lists no scenes", kCannotStart);
    return order.front();
  } catch (const AssetError& e) {
    throw StartError(e.what(), kCannotStart);
  }
}

// The load's own error line becomes the run's closing line, so a quiet (traced) run still says why.
void LoadStartScene(const std::string& scene) {
  std::string fault;
  int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) fault = text;
  });
  bool loaded = Engine::Get().LoadSceneNow(scene);
  Log::RemoveSink(sink);
  if (!loaded) throw StartError(fault.empty() ? "the start scene \"" + scene + "\" did not load" : fault, kCannotStart);
}

}  // namespace

void FindAssets(const Options& options) {
  std::filesystem::path root = options.assets.value_or(AssetsBesideExecutable());
  int code = options.assets ? kBadValue : kCannotStart;
  if (std::filesystem::is_regular_file(root)) {
    try {
      Assets::SetSource(ReadAssetPack(root));
    } catch (const AssetError& e) {
      throw StartError(e.what(), code);
    }
  } else if (std::filesystem::is_directory(root)) {
    Assets::SetSource(PackageAssets(root));
  } else {
    throw StartError("no assets folder or pack at " + root.string(), code);
  }
  if (!Assets::Exists("build.json")) throw StartError("no game data in " + root.string() + ": it has no build.json", code);
  Log::Info("data from " + root.string());
}

void ShutDown() { Prefs::Use(MakeMemoryPrefs()); }

std::optional<std::filesystem::path> DefaultPrefsPath() {
  std::filesystem::path folder = UserFolders::Data();
  if (folder.empty()) return std::nullopt;
  return folder / "prefs.sqlite";
}

void StartLog(const Options& options) {
  if (!options.script) OpenLogFile();
  CrashReport::Install();
}

void StartUp(const Options& options) {
  std::string scene = StartScene(options);
  Random::SeedRun(Seed(options));
  // The player is told once, on the screen, when progress cannot be saved; the log has every line.
  Prefs::OnSaveTrouble([told = false](SaveProblem problem) mutable {
    if (!std::exchange(told, true)) PlayerNotice::Show(problem);
  });
  OpenPrefs(options);
  RunMode::SetEditor(options.editor);
  // Headless runs keep every ad filling at once-a-second unless their script says otherwise.
  if (!options.headless) AdFill::Load("settings/ad_fill.json");
  // Outward links open with the desktop's opener in a window; headless runs only record them.
  if (!options.headless) {
    static LinkOpener opener;
    Links::SetOpener([](const std::string& url) { return opener.Open(url); });
  }
  // Scripted runs repeat exactly and leave the player's analytics file alone, unless told of a file of
  // their own (a maker's playthrough for the funnel picture).
  if (options.analytics)
    Analytics::UseFile(*options.analytics);
  else if (!options.script)
    if (auto file = Analytics::DefaultFile()) Analytics::UseFile(*file);
  LoadStartScene(scene);
}

}  // namespace mm::app
