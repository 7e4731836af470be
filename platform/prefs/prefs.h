#pragma once
// The preference store: string keys to ints, floats and strings, kept across runs.
// Every set is durable when it returns. Reading an absent key (or a key of another type) yields the
// fallback, 0 or empty by default.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mm {

using PrefValue = std::variant<int, float, std::string>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  virtual void Set(std::string_view key, const PrefValue& value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;
  // A good moment to do slow upkeep (scene loads, quit); never called inside a set.
  virtual void Maintain() {}
  // Sets between Begin and Commit reach the store together or not at all; Rollback drops them.
  // Pairs nest: an inner Commit keeps its sets only as part of the outer one.
  virtual void Begin() = 0;
  virtual bool Commit() = 0;  // false when a set of it failed: then none of them was kept
  virtual void Rollback() = 0;
  // Empty while everything set is kept where it lasts; else what is not and why. A store that keeps
  // nothing by design (tests, scripted runs without a file) has nothing to say.
  virtual std::string SaveTrouble() const { return {}; }
};

// Why the player's progress is not reaching the file: a write failed (full disk) and is kept to be tried
// again; the file could not be written from the start and what it holds is shown; another copy of the
// game holds the store.
enum class SaveProblem { WriteFailed, ReadOnly, InUse };

class Prefs {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every entry, sorted by key (dumps, the automation trace).
  static std::vector<std::pair<std::string, PrefValue>> All();
  static void Maintain();
  // The system ends the game: what is unsaved is written and the file closed; the rest of the run keeps an
  // in-memory copy, so nothing more reaches the file.
  static void Close();
  static std::string SaveTrouble() { return Backend().SaveTrouble(); }

  // Whom to tell, once each time it starts, that the player's progress cannot be saved (a full disk,
  // another copy of the game holding the store); the log has the line, with the reason, either way.
  using TroubleListener = std::function<void(SaveProblem problem)>;
  static void OnSaveTrouble(TroubleListener listener);
  static void TellSaveTrouble(SaveProblem problem);

  // The store the game uses; an in-memory one until the app opens a file.
  static void Use(std::unique_ptr<PrefsBackend> backend);
  static PrefsBackend& Backend();
};

// Sets made while it lives are kept all together or not at all: Commit keeps them, leaving the scope
// without it drops them, and a process that dies before Commit returns leaves none of them behind.
class PrefsTransaction {
 public:
  PrefsTransaction();
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;
  // False when a set failed: then nothing of the transaction was kept.
  bool Commit();

 private:
  PrefsBackend& backend_;
  bool open_ = true;
};

// Keeps everything in memory; for unit tests and as the default.
std::unique_ptr<PrefsBackend> MakeMemoryPrefs();

}  // namespace mm
