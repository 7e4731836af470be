#pragma once
// The texts a player reads, by key, from a table per language: every file under assets/texts/<language>/
// is a JSON object of key -> text (hand-written tables beside the ones the level generator writes).
// English is the reference and the fallback; a key missing from the chosen language shows the English
// text, a key missing from English shows itself, each with one error line.
// Texts may hold named places, "{coins}", that Format fills.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mm {

class Strings {
 public:
  // The languages the game ships, English first.
  static constexpr std::array<std::string_view, 3> kLanguages = {"en", "de", "es"};

  // The languages the system prefers, best first, as its locales say them ("de_AT", "es", "en-GB").
  static void SetSystemPreference(std::vector<std::string> locales);
  // The first of the system's languages the game ships, or English.
  static std::string_view SystemLanguage();
  // Shows the game in that language from the next text drawn; one of kLanguages, else English.
  static void SetLanguage(std::string_view language);
  static std::string_view Language();
  // Counts the language changes, so a text knows it was shown in an older one.
  static unsigned Revision();
  // Called after every change of language (registered once, from a static initialiser).
  static bool OnLanguageChanged(void (*listener)());

  static const std::string& Get(std::string_view key);
  using Args = std::initializer_list<std::pair<std::string_view, std::string>>;
  // The text with each "{name}" replaced by its argument.
  static std::string Format(std::string_view key, Args args);

  // The keys and texts of one language's table as the files hold them (tests, tools).
  static std::vector<std::pair<std::string, std::string>> Table(std::string_view language);
  // The named places of a text ("{coins}"), in order.
  static std::vector<std::string> Places(std::string_view text);
  // The language of a locale ("de_AT" -> "de"), lower case.
  static std::string LanguageOf(std::string_view locale);
};

// A key the code uses, declared once beside its use (from a literal: the key is not copied) so a test can
// check that every table has it.
class TextKey {
 public:
  explicit TextKey(std::string_view key);
  std::string_view key() const { return key_; }
  const std::string& Get() const { return Strings::Get(key_); }
  std::string Format(Strings::Args args) const { return Strings::Format(key_, args); }
  // Every key declared by the code linked in.
  static const std::vector<std::string_view>& Declared();

 private:
  static std::vector<std::string_view>& Keys();
  std::string_view key_;
};

}  // namespace mm
