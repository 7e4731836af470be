#include "tools/level_gen/level_description.h"

#include "platform/core/decimal_text.h"

#include <optional>
#include <sstream>

namespace levelgen {

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

class Parser {
 public:
  Parser(const std::string& file) : file_(file) {}

  std::vector<LevelDescription> Parse(const std::string& text) {
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
      ++number;
      line_ = number;
      const std::string line = Trim(raw);
      if (line.empty() || line[0] == '#') continue;
      Line(line);
    }
    if (levels_.empty()) throw DescriptionError(file_ + ": no levels");
    for (const auto& level : levels_)
      if (level.objective.empty()) throw DescriptionError(level.Where(level.line) + ": level " + std::to_string(level.number) + " has no \"say\" line");
    return levels_;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw DescriptionError(file_ + ":" + std::to_string(line_) + ": " + why);
  }

  double Number(const std::string& word, const char* what) const {
    const std::optional<double> v = mm::ParseDecimal(word);
    if (!v) Fail(std::string(what) + " must be a number, not \"" + word + "\"");
    return *v;
  }

  void Line(const std::string& line) {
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
    if (head == "soldiers") return SoldiersOf(Words(line), level);
    level.things.push_back(ThingOf(line));
  }

  void SoldiersOf(const std::vector<std::string>& w, LevelDescription& level) const {
    if (!level.soldiers.waves.empty()) Fail("a second \"soldiers\" line");
    if (w.size() < 3) Fail("\"soldiers DIFFICULTY COUNTxATONCE ...\"");
    level.soldiers.difficulty = w[1];
    level.soldiers.line = line_;
    for (size_t i = 2; i < w.size(); ++i) {
      const size_t x = w[i].find('x');
      if (x == std::string::npos) Fail("a wave is COUNTxATONCE (\"3x2\"), not \"" + w[i] + "\"");
      SoldierWave wave;
      wave.count = static_cast<int>(Number(w[i].substr(0, x), "a wave's count"));
      wave.atOnce = static_cast<int>(Number(w[i].substr(x + 1), "a wave's soldiers at once"));
      if (wave.count < 1 || wave.atOnce < 1 || wave.atOnce > wave.count)
        Fail("a wave sends at least one soldier, and at most as many at once as it has: \"" + w[i] + "\"");
      level.soldiers.waves.push_back(wave);
    }
  }

  void Level(const std::vector<std::string>& w) {
    if (w.size() != 4) Fail("\"level NUMBER PLACE WEAPON\"");
    LevelDescription level;
    level.number = static_cast<int>(Number(w[1], "a level number"));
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
    std::vector<std::string> w = Words(line.substr(0, colon));
    if (w.size() < 3) Fail("\"" + w[0] + " DISTANCE OFFSET ...\"");
    Thing t;
    t.kind = w[0];
    t.distance = Number(w[1], "the distance");
    t.offset = Number(w[2], "the offset");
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
