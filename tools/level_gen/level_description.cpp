/*
 * Turns the text of one description file into LevelDescription values, stopping with a
 * DescriptionError at the first mistake. Text is taken a line at a time: it is checked, trimmed
 * and handed to Line, which picks a handler by the first word. A "level" line opens a level, and
 * the lines after it fill the last level opened, so their order matters. What can only be known at
 * the end, such as a missing translation, is checked once all lines are read. Places, weapons and
 * kinds of thing stay plain words here and are not looked up.
 */
#include "tools/level_gen/level_description.h"

#include "platform/core/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace levelgen {

namespace {

// Farther than any range a level is set in: a number beyond it is a typo, never a place.
constexpr double kFarthest = 1000;
constexpr int kMostLevels = 1000;
constexpr int kMostSoldiersInAWave = 100;

// The length of the UTF-8 sequence starting at `at`, or 0 when it is not one.
size_t Utf8Length(const std::string& s, size_t at) {
  // Unsigned, because plain char may be signed, and a byte above 0x7F would then compare as a
  // negative number.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  // The leading one bits give the length: 0xC3 starts with 110, so two bytes. Continuation bytes,
  // 0x80 to 0xBF, match no case and give 0.
  const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  const uint32_t first = n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
  // For a one-byte sequence at the very end this reads s[s.size()], which std::string defines as a
  // zero byte; the tests below use it only for longer sequences.
  const uint32_t second = byte(at + 1) & 0x3F;
  // A longer form than the character needs is refused: E0 9F BF would give 0x7FF, which fits in
  // two bytes.
  const bool overlong = (n == 2 && lead < 0xC2) || (n == 3 && first == 0 && second < 0x20) ||
                        (n == 4 && first == 0 && second < 0x10);
  // F4 90 80 80 would be 0x110000, one past the last code point. In the next test, ED A0 80 would
  // be 0xD800, the first surrogate.
  const bool beyond = n == 4 && (first > 4 || (first == 4 && second >= 0x10));
  const bool surrogate = n == 3 && first == 0xD && second >= 0x20;
  return overlong || beyond || surrogate ? 0 : n;
}

// Where the first byte that is not UTF-8 is, or npos: the levels' texts are shown to players as they are.
size_t NotUtf8At(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = Utf8Length(s, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string::npos;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string Trim(const std::string& s) {
  // The "\r" is there for files with CRLF line ends, since std::getline takes off only the "\n".
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Serves one text: levels_ grows as lines are read and is not cleared, so a second Parse would add
// to the first.
class Parser {
 public:
  Parser(const std::string& file) : file_(file) {}

  std::vector<LevelDescription> Parse(const std::string& text) {
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
      ++number;
      line_ = number;
      // Checked on the raw line, before comments are skipped, so a comment must be UTF-8 too and
      // the byte number counts from the real start of the line.
      if (size_t at = NotUtf8At(raw); at != std::string::npos)
        Fail("byte " + std::to_string(at + 1) + " is not UTF-8 text");
      // A zero byte is valid UTF-8, so the check above lets it through.
      if (raw.find('\0') != std::string::npos) Fail("a zero byte in the text");
      const std::string line = Trim(raw);
      if (line.empty() || line[0] == '#') continue;
      Line(line);
    }
    if (levels_.empty()) throw DescriptionError(file_ + ": no levels");
    // Waits for the end of the text, because a level's "say" lines may stand anywhere in its
    // block.
    for (const auto& level : levels_) {
      if (level.objective.empty()) throw DescriptionError(level.Where(level.line) + ": level " + std::to_string(level.number) + " has no \"say\" line");
      for (std::string_view language : kTranslations)
        if (!level.translated.count(language))
          throw DescriptionError(level.Where(level.line) + ": level " + std::to_string(level.number) +
                                 " has no \"say." + std::string(language) + "\" line");
    }
    return levels_;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw DescriptionError(file_ + ":" + std::to_string(line_) + ": " + why);
  }

  // A distance or an offset in metres, never beyond the world.
  double Metres(const std::string& word, const char* what) const {
    const std::optional<double> v = mm::ParseDecimal(word);
    // The finite test has to come before the range test: a NaN compares false with kFarthest and
    // would pass it.
    if (!v || !std::isfinite(*v)) Fail(std::string(what) + " must be a number, not \"" + word + "\"");
    if (std::abs(*v) > kFarthest)
      Fail(std::string(what) + " must be within " + std::to_string(static_cast<int>(kFarthest)) + " metres, not " + word);
    return *v;
  }

  // Sets only an upper limit. "-3" is read as a number, so the callers refuse what is too small.
  int Whole(const std::string& word, const char* what, int most) const {
    int v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be used up: "12a" stops at the "a" and fails. A number too large for int
    // fails here as well, through ec.
    if (ec != std::errc() || end != word.data() + word.size() || word.empty())
      Fail(std::string(what) + " must be a whole number, not \"" + word + "\"");
    if (v > most) Fail(std::string(what) + " must be at most " + std::to_string(most) + ", not " + word);
    return v;
  }

  void Line(const std::string& line) {
    // Without a blank, find_first_of gives npos and the whole line is the head.
    const std::string head = line.substr(0, line.find_first_of(" \t"));
    if (head == "level") return Level(Words(line));
    if (levels_.empty()) Fail("\"" + head + "\" before the first \"level\" line");
    LevelDescription& level = levels_.back();
    if (head == "say") {
      if (!level.objective.empty()) Fail("a second \"say\" line");
      level.objective = Trim(line.substr(3));
      if (level.objective.empty()) Fail("\"say\" needs the objective line");
      return;
    }
    // "say.de" gives the language "de"; the text is all that follows the head.
    if (head.rfind("say.", 0) == 0) return Translated(head.substr(4), Trim(line.substr(head.size())), level);
    if (head == "soldiers") return SoldiersOf(Words(line), level);
    // Any other first word is taken as a thing, "player" and "spawn" included. Whether the kind
    // exists is decided when the level is built.
    level.things.push_back(ThingOf(line));
  }

  // The objective in another language, with as many "#" as the English line.
  void Translated(const std::string& language, const std::string& text, LevelDescription& level) const {
    if (std::find(kTranslations.begin(), kTranslations.end(), language) == kTranslations.end())
      Fail("\"say." + language + "\": the levels are written in no language \"" + language + "\"");
    // The "say" line must come first, because its "#" signs are counted against the translation's
    // just below.
    if (level.objective.empty()) Fail("\"say." + language + "\" before the \"say\" line");
    if (text.empty()) Fail("\"say." + language + "\" needs the objective line");
    if (std::count(text.begin(), text.end(), '#') != std::count(level.objective.begin(), level.objective.end(), '#'))
      Fail("\"say." + language + "\" must hold as many \"#\" as the \"say\" line");
    // emplace leaves an existing entry alone and says so in second, which is how a repeat is
    // noticed.
    if (!level.translated.emplace(language, text).second) Fail("a second \"say." + language + "\" line");
  }

  void SoldiersOf(const std::vector<std::string>& w, LevelDescription& level) const {
    // Waves can stand for "line seen", since a line that gets through the checks below adds at
    // least one.
    if (!level.soldiers.waves.empty()) Fail("a second \"soldiers\" line");
    if (w.size() < 3) Fail("\"soldiers DIFFICULTY COUNTxATONCE ...\"");
    level.soldiers.difficulty = w[1];
    level.soldiers.line = line_;
    for (size_t i = 2; i < w.size(); ++i) {
      // Split at the first "x": "3x2" is a count of 3 with 2 at once. In "3x2x1" the second part
      // is "2x1", which Whole refuses.
      const size_t x = w[i].find('x');
      if (x == std::string::npos) Fail("a wave is COUNTxATONCE (\"3x2\"), not \"" + w[i] + "\"");
      SoldierWave wave;
      wave.count = Whole(w[i].substr(0, x), "a wave's count", kMostSoldiersInAWave);
      wave.atOnce = Whole(w[i].substr(x + 1), "a wave's soldiers at once", kMostSoldiersInAWave);
      if (wave.count < 1 || wave.atOnce < 1 || wave.atOnce > wave.count)
        Fail("a wave sends at least one soldier, and at most as many at once as it has: \"" + w[i] + "\"");
      level.soldiers.waves.push_back(wave);
    }
  }

  void Level(const std::vector<std::string>& w) {
    if (w.size() != 4) Fail("\"level NUMBER PLACE WEAPON\"");
    LevelDescription level;
    level.number = Whole(w[1], "a level number", kMostLevels);
    // Numbers run 1, 2, 3 without gaps within a file, so this also catches repeats, zero and
    // negatives.
    if (level.number != static_cast<int>(levels_.size()) + 1)
      Fail("level " + w[1] + " where level " + std::to_string(levels_.size() + 1) + " comes next");
    level.place = w[2];
    level.weapon = w[3];
    level.file = file_;
    level.line = line_;
    levels_.push_back(std::move(level));
  }

  Thing ThingOf(const std::string& line) const {
    const size_t colon = line.find(':');
    // "table 14 -2: beer wine" gives table, 14 and -2 here, and beer and wine as bottles below.
    // With no colon, substr takes the whole line.
    std::vector<std::string> w = Words(line.substr(0, colon));
    if (w.empty()) Fail("\":\" before the thing it belongs to: \"THING DISTANCE OFFSET: BOTTLES\"");
    if (w.size() < 3) Fail("\"" + w[0] + " DISTANCE OFFSET ...\"");
    Thing t;
    t.kind = w[0];
    t.distance = Metres(w[1], "the distance");
    t.offset = Metres(w[2], "the offset");
    t.words.assign(w.begin() + 3, w.end());
    if (colon != std::string::npos) {
      t.bottles = Words(line.substr(colon + 1));
      if (t.bottles.empty()) Fail("nothing after \":\"");
    }
    t.line = line_;
    return t;
  }

  std::string file_;
  int line_ = 0;
  std::vector<LevelDescription> levels_;
};

}  // namespace

std::string LevelDescription::Where(int atLine) const { return file + ":" + std::to_string(atLine); }

std::vector<LevelDescription> ParseDescriptions(const std::string& text, const std::string& file) {
  return Parser(file).Parse(text);
}

}  // namespace levelgen
