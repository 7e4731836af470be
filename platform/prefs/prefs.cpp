/*
 * Passes the static preference calls to one process-wide backend, which starts in memory and is
 * swapped by Use, Close and a process reset.
 */
#include "platform/prefs/prefs.h"

#include <utility>

#include "platform/core/process_state.h"

namespace mm {

namespace {

// Returns the owning pointer itself so callers can replace the backend; assigning destroys the old
// one.
std::unique_ptr<PrefsBackend>& Current() {
  static std::unique_ptr<PrefsBackend> backend = MakeMemoryPrefs();
  return backend;
}

Prefs::TroubleListener& Listener() {
  static Prefs::TroubleListener listener;
  return listener;
}

// A fresh process has an empty in-memory store; a file opened by an earlier run is closed.
const bool kRegistered = ProcessState::OnReset([] {
  Current() = MakeMemoryPrefs();
  Listener() = nullptr;
});

// Types are matched exactly, without conversion: a key stored as int 3 gives GetFloat its
// fallback, not 3.0.
template <class T>
T GetAs(std::string_view key, T fallback) {
  auto value = Current()->Get(key);
  if (!value) return fallback;
  if (auto* typed = std::get_if<T>(&*value)) return std::move(*typed);
  return fallback;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) { return Current()->Get(key).has_value(); }
int Prefs::GetInt(std::string_view key, int fallback) { return GetAs<int>(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return GetAs<float>(key, fallback); }
std::string Prefs::GetString(std::string_view key, std::string fallback) {
  return GetAs<std::string>(key, std::move(fallback));
}
void Prefs::SetInt(std::string_view key, int value) { Current()->Set(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Current()->Set(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current()->Set(key, std::string(value)); }
void Prefs::DeleteKey(std::string_view key) { Current()->Delete(key); }
void Prefs::DeleteAll() { Current()->DeleteAll(); }
std::vector<std::pair<std::string, PrefValue>> Prefs::All() { return Current()->All(); }
void Prefs::Maintain() { Current()->Maintain(); }

void Prefs::Close() {
  Current()->Maintain();
  // The copy is filled while the old backend is still current; the final assignment then destroys
  // that backend.
  auto copy = MakeMemoryPrefs();
  for (const auto& [key, value] : Current()->All()) copy->Set(key, value);
  Current() = std::move(copy);
}

void Prefs::OnSaveTrouble(TroubleListener listener) { Listener() = std::move(listener); }
void Prefs::TellSaveTrouble(SaveProblem problem) {
  if (Listener()) Listener()(problem);
}

// Null becomes a fresh memory store, so Current() can be dereferenced unchecked.
void Prefs::Use(std::unique_ptr<PrefsBackend> backend) { Current() = backend ? std::move(backend) : MakeMemoryPrefs(); }
PrefsBackend& Prefs::Backend() { return *Current(); }

// The backend is bound here for the transaction's whole life, so it must not be replaced before
// the destructor has run.
PrefsTransaction::PrefsTransaction() : backend_(Prefs::Backend()) { backend_.Begin(); }
PrefsTransaction::~PrefsTransaction() {
  if (open_) backend_.Rollback();
}
bool PrefsTransaction::Commit() {
  if (!open_) return false;
  // Cleared before the backend commits, so a failed commit is not rolled back again by the
  // destructor. A second Commit returns false even if the first succeeded.
  open_ = false;
  return backend_.Commit();
}

}  // namespace mm
