/*
 * Looks up texts by key in two tables, English and the chosen language, read from JSON files when
 * first needed and again when the asset revision changes. Get tries the chosen table, then
 * English, then gives back the key itself; Format fills the places of what Get returns. A change
 * of language swaps the chosen table, raises the revision and then calls the listeners, so they
 * already find the new texts.
 */
#include "platform/ui/strings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/engine/assets.h"

namespace mm {
namespace {

using TableMap = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string language = "en";
  std::vector<std::string> systemLocales;
  unsigned revision = 0;
  std::optional<unsigned> loadedFrom;  // the revision of the asset source the tables came from
  TableMap english, chosen;
  std::set<std::string, std::less<>> reported;
  std::set<std::string, std::less<>> unknownKeys;  // shown as themselves
};

State& S() {
  static State state;
  return state;
}

// Kept outside State so that a reset doesn't drop the listeners: static initialisers register them
// and won't run again. Being local to a function, the list exists whichever initialiser asks
// first.
std::vector<void (*)()>& Listeners() {
  static std::vector<void (*)()> listeners;
  return listeners;
}

[[maybe_unused]] const bool kReset = ProcessState::OnReset([] { S() = State{}; });

bool Ships(std::string_view language) {
  return std::find(Strings::kLanguages.begin(), Strings::kLanguages.end(), language) != Strings::kLanguages.end();
}

// The files of a language in name order, so a key given twice is always reported the same way.
std::vector<std::string> FilesOf(std::string_view language) {
  std::vector<std::string> files;
  const std::string folder = "texts/" + std::string(language);
  for (const std::string& name : Assets::List(folder))
    if (name.ends_with(".json")) files.push_back(folder + "/" + name);
  return files;
}

std::vector<std::pair<std::string, std::string>> ReadTable(std::string_view language) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& file : FilesOf(language)) {
    nlohmann::json doc;
    try {
      doc = Assets::ReadJson(file);
    } catch (const AssetError& e) {
      // A file that can't be read costs its own texts only; the language's other files still load.
      Log::Error(std::string("texts: ") + e.what());
      continue;
    }
    if (!doc.is_object()) {
      Log::Error("texts: " + file + " is not an object of key -> text");
      continue;
    }
    for (const auto& [key, text] : doc.items()) {
      if (text.is_string())
        out.emplace_back(key, text.get<std::string>());
      else
        Log::Error("texts: " + file + ": " + Quoted(key) + " is not a text");
    }
  }
  return out;
}

TableMap Load(std::string_view language) {
  TableMap table;
  for (auto& [key, text] : ReadTable(language))
    if (!table.emplace(key, std::move(text)).second)
      Log::Error("texts: " + std::string(language) + " has " + Quoted(key) + " twice; the first is kept");
  return table;
}

State& Loaded() {
  State& s = S();
  // An empty loadedFrom equals no revision, so the first call loads as well. Only the assets are
  // compared here, which is why SetLanguage has to replace the chosen table itself.
  if (s.loadedFrom != Assets::Revision()) {
    s.loadedFrom = Assets::Revision();
    s.english = Load("en");
    // Left empty for English, since Get then goes straight to the English table.
    s.chosen = s.language == "en" ? TableMap{} : Load(s.language);
  }
  return s;
}

const std::string* Find(const TableMap& table, std::string_view key) {
  auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

void ReportOnce(const std::string& line) {
  if (S().reported.insert(line).second) Log::Error(line);
}

}  // namespace

void Strings::SetSystemPreference(std::vector<std::string> locales) { S().systemLocales = std::move(locales); }

// The order of the system's locales decides, not that of kLanguages: "fr_FR", "es_MX", "de" gives
// "es".
std::string_view Strings::SystemLanguage() {
  for (const std::string& locale : S().systemLocales)
    for (std::string_view shipped : kLanguages)
      if (LanguageOf(locale) == shipped) return shipped;
  return kLanguages[0];
}

void Strings::SetLanguage(std::string_view language) {
  State& s = S();
  // Matches exact codes, so a locale such as "de_AT" falls to English unless LanguageOf has cut it
  // down first.
  const std::string wanted = Ships(language) ? std::string(language) : "en";
  if (wanted == s.language) return;
  s.language = wanted;
  ++s.revision;
  // Before the first load there is nothing to replace: Loaded will read the right table when a
  // text is asked for.
  if (s.loadedFrom) s.chosen = wanted == "en" ? TableMap{} : Load(wanted);
  for (auto* listener : Listeners()) listener();
}

// The result is there so that a static constant can be initialised with the call, which registers
// the listener at start-up.
bool Strings::OnLanguageChanged(void (*listener)()) {
  Listeners().push_back(listener);
  return true;
}

std::string_view Strings::Language() { return S().language; }

unsigned Strings::Revision() { return S().revision; }

// The reference points into the tables or the set of unknown keys. Changing the language or
// reloading the assets replaces tables, so copy the text to keep it longer.
const std::string& Strings::Get(std::string_view key) {
  State& s = Loaded();
  if (s.language != "en") {
    if (const std::string* text = Find(s.chosen, key)) return *text;
    ReportOnce("texts: " + s.language + " has no " + Quoted(key) + "; shown in English");
  }
  if (const std::string* text = Find(s.english, key)) return *text;
  ReportOnce("texts: no text " + Quoted(key));
  // A set's elements stay where they are as it grows, so references handed out earlier hold; a
  // repeated key gets the element already there.
  return *s.unknownKeys.emplace(key).first;
}

std::string Strings::Format(std::string_view key, Args args) {
  const std::string& text = Get(key);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    if (close == std::string::npos) {
      out += text[i];
      continue;
    }
    const std::string_view name(text.data() + i + 1, close - i - 1);
    auto arg = std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
    // An unknown name stays as written: only its brace is copied here and the rest follows letter
    // by letter. "{coins} of {max}" with coins alone given as 5 becomes "5 of {max}".
    if (arg == args.end()) {
      out += text[i];
      continue;
    }
    out += arg->second;
    // Goes on after the closing brace, so braces inside an argument are not filled in turn.
    i = close;
  }
  return out;
}

// Reads the files afresh and keeps repeated keys, unlike the loaded tables.
std::vector<std::pair<std::string, std::string>> Strings::Table(std::string_view language) {
  return ReadTable(language);
}

std::vector<std::string> Strings::Places(std::string_view text) {
  std::vector<std::string> places;
  // Searches on from just after the last opening brace, not after its closing one, so "{a{b}"
  // yields "a{b" and "b", the names Format would try.
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    places.emplace_back(text.substr(open + 1, close - open - 1));
  }
  return places;
}

std::string Strings::LanguageOf(std::string_view locale) {
  // Cuts at the first separator, or keeps the whole when there is none: "en-GB" gives "en", "es"
  // stays.
  std::string language(locale.substr(0, locale.find_first_of("_-.@")));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return language;
}

TextKey::TextKey(std::string_view key) : key_(key) { Keys().push_back(key_); }

const std::vector<std::string_view>& TextKey::Declared() { return Keys(); }

// A local static, so keys declared at namespace scope in other sources can register in any order
// of initialisation.
std::vector<std::string_view>& TextKey::Keys() {
  static std::vector<std::string_view> keys;
  return keys;
}

}  // namespace mm
