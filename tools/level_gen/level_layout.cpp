/*
 * Builds the scene that holds the levels, as one JSON tree, together with the texts shown for them
 * in each language. LevelsTemplate goes through the modes in order and gives each level its own
 * LevelBuilder, which places the player first, then turns the things and soldiers into objects.
 * Making those objects also counts targets, bottles and spared animals, so the texts, which use
 * the counts, come last. Levels share the cache of template tags, the text tables and a running
 * seed; all other state belongs to one builder. Mistakes in a description are thrown as
 * DescriptionError with the file and line.
 */
#include "tools/level_gen/level_layout.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <set>

#include "platform/core/decimal_text.h"
#include "tools/level_gen/level_catalog.h"
#include "tools/level_gen/places.h"

namespace levelgen {

namespace {

// Height of the player's start above the ground, metres.
constexpr double kEyeHeight = 1.65;
// Limits for things and spawn places, in metres. They are tighter than the parser's limit, which
// only catches typos.
constexpr double kMaxDistance = 95;
constexpr double kMaxOffset = 45;
// Seconds between two soldiers of a wave, and between two waves.
constexpr double kSoldierDelay = 2;
constexpr double kWavePause = 5;
// Room left between two bottles on a holder, metres.
constexpr double kLeastGap = 0.02;
// The firing line's rope, ahead of the player's start.
constexpr double kFiringLine = 2.5;

// Pairs the word used in a description with the template it is copied from.
struct Dressing {
  std::string_view kind;
  std::string_view templateName;
};

// Things that only furnish a level.
constexpr Dressing kDressings[] = {
    {"pine", "PineTree"},   {"tree", "RoundTree"}, {"bush", "Bush"},   {"boulder", "Boulder"},
    {"log", "Log"},         {"sandbags", "Sandbags"}, {"fence", "FenceSegment"}, {"lamp", "LampPost"},
    {"container", "ShippingContainer"},
};

// Gives null for an unknown kind, which lets BareThing try one table after another.
const Dressing* FindDressing(std::string_view kind) {
  for (const Dressing& d : kDressings)
    if (d.kind == kind) return &d;
  return nullptr;
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Stores any number it could read in out, even one outside the range, so the result has to be
// tested before out is used. The finite test keeps out NaN and infinities.
bool ReadDegrees(const std::string& word, double& out) {
  const std::optional<double> value = mm::ParseDecimal(word);
  if (value) out = *value;
  return value && std::isfinite(*value) && std::fabs(*value) <= 360;
}

// Must match the tree LevelsTemplate builds: the root "Levels", its folder "Places", and the
// place's object name.
std::string PlacePath(const Place& place) { return "/Levels/Places/" + std::string(place.objectName); }

// The tags of a template file: its root's ("" when it has none) and every tag anywhere in it (a spared
// animal carries its tag on the hit box, not on its root).
class TemplateTags {
 public:
  // Reads each template file once and keeps its tags under the template's name. One instance
  // serves all levels, so an animal used in ten levels costs one read.
  explicit TemplateTags(std::filesystem::path dir) : dir_(std::move(dir)) {}
  const std::string& Of(std::string_view name) { return Read(name).root; }
  bool Holds(std::string_view name, const std::string& tag) { return Read(name).all.contains(tag); }

 private:
  struct Tags {
    std::string root;
    std::set<std::string> all;
  };

  const Tags& Read(std::string_view name) {
    // The map's nodes do not move when others are added, so references handed out earlier stay
    // valid.
    auto [it, added] = tags_.try_emplace(std::string(name));
    if (added) {
      std::ifstream in(dir_ / (std::string(name) + ".json"));
      if (!in) throw DescriptionError("no template " + std::string(name) + " in " + dir_.string());
      // With these arguments a file that does not parse gives a discarded value, not an exception.
      // That value is not an object, so the template ends up with no tags.
      Json root = Json::parse(in, nullptr, false);
      if (root.is_object() && root.contains("tag") && root["tag"].is_string()) it->second.root = root["tag"];
      Collect(root, it->second.all);
    }
    return it->second;
  }

  // Goes down through "children" only, and passes over a tag that is not a string.
  static void Collect(const Json& o, std::set<std::string>& into) {
    if (!o.is_object()) return;
    if (o.contains("tag") && o["tag"].is_string()) into.insert(o["tag"].get<std::string>());
    if (o.contains("children") && o["children"].is_array())
      for (const Json& child : o["children"]) Collect(child, into);
  }

  std::filesystem::path dir_;
  std::map<std::string, Tags> tags_;
};

// How a level's rule line reads in each language.
struct RulePhrases {
  // The first two phrases are whole sentences that stand alone. The cautions are fragments without
  // capital or full stop, because Rule joins them with also and finishes the sentence; they need
  // to begin with a plain ASCII letter for its toupper to work.
  std::string_view language, missEnds, threeSeconds, offTheGround, spareOne, spareMany, also;
};

constexpr RulePhrases kRulePhrases[] = {
    {"en", "A shot that misses ends the level.", "Three seconds for each target.", "keep the bottles off the ground",
     "never shoot the spared animal", "never shoot the spared animals", " and "},
    {"de", "Ein Fehlschuss beendet das Level.", "Drei Sekunden pro Ziel.", "halte die Flaschen vom Boden fern",
     "schieß nie auf das geschonte Tier", "schieß nie auf die geschonten Tiere", " und "},
    {"es", "Un disparo fallido termina el nivel.", "Tres segundos por blanco.", "que las botellas no toquen el suelo",
     "nunca dispares al animal protegido", "nunca dispares a los animales protegidos", " y "},
};
// English has to stay the first row: Build uses it to decide whether a level has a rule at all.
constexpr const RulePhrases& kEnglish = kRulePhrases[0];

// Only the text is lowered, so the words must be given in lower case. Parts of words match too:
// "second" is found in "Seconds".
bool Mentions(const std::string& text, std::initializer_list<std::string_view> words) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

// Builds one level and is used once, since the counts start at zero and only grow. It keeps
// references to the description and the tags, which must outlive it.
class LevelBuilder {
 public:
  LevelBuilder(const LevelDescription& level, std::string_view mode, uint64_t seed, TemplateTags& tags)
      : level_(level), mode_(mode), dice_(seed), tags_(tags) {}

  Json Build(LevelTexts& texts) {
    const Place* place = FindPlace(level_.place);
    if (!place) Fail(level_.line, "no place \"" + level_.place + "\" (range farm forest canyon docks night)");
    const Weapon* weapon = FindWeapon(level_.weapon);
    if (!weapon) Fail(level_.line, "no weapon \"" + level_.weapon + "\"");
    // Before any object is made, because things are turned toward the player and the "player" line
    // may come after them.
    ReadPlayer();
    Json children = Json::array();
    children.push_back(PlayerPosition());
    // These two kinds make no object of their own here: the player became PlayerPosition above,
    // and spawn places go under the soldiers.
    for (const Thing& t : level_.things)
      if (t.kind != "player" && t.kind != "spawn") children.push_back(ThingObject(t));
    // Spawn places alone are enough to go in, so that SoldiersObject can report that the
    // "soldiers" line is missing.
    if (!level_.soldiers.waves.empty() || HasSpawns()) children.push_back(SoldiersObject());
    if (!Roams()) children.push_back(FiringLine());
    // Bottles, soldiers and animals whose template root is tagged "Bottle" count. Plates do not,
    // so a level of plates alone stops here.
    if (counted_ == 0) Fail(level_.line, "level " + std::to_string(level_.number) + " has nothing to count");
    // Only the level played is built, when its group is activated.
    Json group{{"name", "Level" + std::to_string(level_.number)}, {"active", false}, {"lazy", true}};
    Json objective{{"type", "LevelObjective"}, {"objectiveKey", Key("objective")}};
    // The key is written only when there is a text for it. WriteTexts leaves the rule out under
    // the same condition, so the two agree.
    if (!Rule(kEnglish).empty()) objective["ruleKey"] = Key("rule");
    objective["weaponName"] = weapon->displayName;
    // Only now is counted_ complete; earlier, the "#" in the objective would become too small a
    // number.
    WriteTexts(texts);
    group["components"] =
        Json::array({std::move(objective), Json{{"type", "LevelPlace"}, {"place", PlacePath(*place)}}});
    group["children"] = std::move(children);
    return group;
  }

 private:
  // Being noreturn, it lets callers use a pointer right after the check for null, and lets
  // BareThing end without a return.
  [[noreturn]] void Fail(int line, const std::string& why) const { throw DescriptionError(level_.Where(line) + ": " + why); }

  // Without a "player" line the start is at 0, 0 with no turn. Distance runs along z and offset
  // along x, as for things.
  void ReadPlayer() {
    for (const Thing& t : level_.things) {
      if (t.kind != "player") continue;
      // A flag is needed, because a player placed at 0 0 looks the same as one never placed.
      if (playerSet_) Fail(t.line, "a second \"player\" line");
      playerSet_ = true;
      playerZ_ = t.distance;
      playerX_ = t.offset;
      if (t.words.size() > 1) Fail(t.line, "\"player DISTANCE OFFSET [YAW]\"");
      if (t.words.size() == 1) playerYaw_ = Yaw(t);
    }
  }

  Json PlayerPosition() const {
    Json p = Object("PlayerPosition", playerX_, kEyeHeight, playerZ_);
    p["rotation"] = Vec(0, playerYaw_, 0);
    return p;
  }

  // Takes the first word without looking whether there is one, so callers check words first.
  double Yaw(const Thing& t) const {
    double yaw = 0;
    if (!ReadDegrees(t.words[0], yaw)) Fail(t.line, "the turn must be a number of degrees from -360 to 360, not \"" + t.words[0] + "\"");
    return yaw;
  }

  // Turned so that its front faces the player.
  double FacingYaw(double x, double z) const { return Degrees(std::atan2(x - playerX_, z - playerZ_)); }

  void CheckPosition(const Thing& t) const {
    if (t.distance < 2 || t.distance > kMaxDistance) Fail(t.line, "distances run from 2 to " + std::to_string(int(kMaxDistance)) + " m");
    if (std::fabs(t.offset) > kMaxOffset) Fail(t.line, "offsets run from -45 to 45 m");
  }

  // Numbers each kind on its own: "table" gives Table1, then Table2, and a "bush" after them gives
  // Bush1. The base must not be empty, as its first letter is changed in place.
  std::string NameFor(std::string_view base) {
    std::string name(base);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + std::to_string(++counts_[name]);
  }

  Json ThingObject(const Thing& t) {
    CheckPosition(t);
    Json o = BareThing(t);
    // At the docks whatever stands out on the water stands on a raft.
    if (level_.place == "docks" && t.distance >= kQuayEdge) {
      // Added after BareThing, because HolderObject sets "children" as a whole and would drop a
      // raft put there earlier.
      if (!o.contains("children")) o["children"] = Json::array();
      o["children"].insert(o["children"].begin(), Copy("Raft", "Raft", 0, 0, 0));
    }
    return o;
  }

  // The first table that knows the kind wins, so a word listed as a holder is not looked up as an
  // animal or a dressing.
  Json BareThing(const Thing& t) {
    if (const Holder* holder = FindHolder(t.kind)) return HolderObject(t, *holder);
    if (t.kind == "plate") return PlateObject(t);
    if (const AnimalKind* a = FindAnimal(t.kind)) return AnimalObject(t, *a);
    if (const Dressing* d = FindDressing(t.kind)) return DressingObject(t, *d);
    Fail(t.line, "nothing called \"" + t.kind + "\"");
  }

  Json HolderObject(const Thing& t, const Holder& holder) {
    if (!t.words.empty()) Fail(t.line, "\"" + t.kind + " DISTANCE OFFSET[: BOTTLES]\"");
    if (static_cast<int>(t.bottles.size()) > holder.capacity)
      Fail(t.line, "a " + t.kind + " holds " + std::to_string(holder.capacity) + " bottles at most");
    Json o = Copy(holder.templateName, NameFor(t.kind), t.offset, 0, t.distance, FacingYaw(t.offset, t.distance));
    if (t.bottles.empty()) return o;
    // Side by side with even gaps, each as wide as its shape: neighbours never touch.
    std::vector<double> widths;
    for (const std::string& kind : t.bottles) widths.push_back(BottleKindOf(t, kind).width);
    double used = 0;
    for (double w : widths) used += w;
    const double n = static_cast<double>(t.bottles.size());
    // Each bottle gets one gap's worth of room, half on either side. On a holder 1.2 wide, three
    // bottles of 0.2 use 0.6 and leave gaps of 0.2; x starts at -0.5 and the centres fall at -0.4,
    // 0 and 0.4.
    const double gap = (holder.width - used) / n;
    // Bottles wider than the holder make the gap negative and fail here too. A lone bottle has no
    // neighbour to touch and is not tested.
    if (n > 1 && gap < kLeastGap) Fail(t.line, "these bottles do not fit side by side on a " + t.kind);
    Json children = Json::array();
    double x = -holder.width / 2 + gap / 2;
    for (size_t i = 0; i < t.bottles.size(); ++i) {
      const double centre = n == 1 ? 0 : x + widths[i] / 2;
      x += widths[i] + gap;
      // Wide holders get bottles a little out of line, narrow ones keep them in the middle. The
      // dice are not thrown for a narrow holder, so changing a width across 1 also changes the
      // later throws in the level.
      const double z = holder.width > 1 ? dice_.Uniform(-0.12, 0.12) : 0;
      children.push_back(BottleObject(t, t.bottles[i], centre, holder.top, z));
    }
    o["children"] = std::move(children);
    return o;
  }

  // A counted target: the game's bottle with the shape's model and a collider that fits it.
  Json BottleObject(const Thing& t, const std::string& kind, double x, double y, double z) {
    const BottleKind& bottle = BottleKindOf(t, kind);
    ++bottles_;
    ++counted_;
    // The model turns, its collider stays square to the holder so that it keeps off its neighbours.
    Json o = Copy("Bottle", "Bottle" + std::to_string(bottles_), x, y, z);
    o["components"] = Json::array({Json{{"type", "BoxCollider"},
                                        {"size", Vec(bottle.width, bottle.height, bottle.width)},
                                        {"center", Vec(0, bottle.height / 2, 0)}}});
    o["children"] = Json::array({Copy(bottle.modelTemplate, "Model", 0, 0, 0, dice_.Uniform(-180, 180))});
    return o;
  }

  const BottleKind& BottleKindOf(const Thing& t, const std::string& kind) {
    const BottleKind* bottle = FindBottle(kind);
    if (!bottle) Fail(t.line, "no bottle \"" + kind + "\" (green brown wine blue jug jar)");
    return *bottle;
  }

  // No word means full size, and "scale" is then left out of the object. A plate adds nothing to
  // counted_.
  Json PlateObject(const Thing& t) {
    double scale = 1;
    if (t.words.size() > 1) Fail(t.line, "\"plate DISTANCE OFFSET [small|large]\"");
    if (!t.words.empty()) {
      if (t.words[0] == "small") scale = 0.7;
      else if (t.words[0] == "large") scale = 1.4;
      else Fail(t.line, "a plate is small or large, not \"" + t.words[0] + "\"");
    }
    if (!t.bottles.empty()) Fail(t.line, "a plate holds no bottles");
    Json o = Copy("MetalTarget", NameFor("plate"), t.offset, 0, t.distance, FacingYaw(t.offset, t.distance));
    if (scale != 1) o["scale"] = Vec(scale, scale, scale);
    return o;
  }

  // Standing side on to the player unless told which way, a little turned either way. The copy keeps the
  // template's name.
  Json AnimalObject(const Thing& t, const AnimalKind& a) {
    if (!t.bottles.empty()) Fail(t.line, "a " + t.kind + " holds no bottles");
    if (t.words.size() > 1) Fail(t.line, "\"" + t.kind + " DISTANCE OFFSET [YAW]\"");
    // Thrown even when the line gives a turn, so that adding or removing one leaves the dice for
    // later things unchanged.
    const double turn = dice_.Uniform(-25, 25);
    // An animal straight ahead has a facing angle of 0 and so ends up between 65 and 115 degrees.
    const double yaw = t.words.empty() ? FacingYaw(t.offset, t.distance) + 90 + turn : Yaw(t);
    // The two tests are separate: being a target depends on the tag of the template's root, being
    // spared on an "Animal" tag at any depth.
    if (tags_.Of(a.templateName) == "Bottle") ++counted_;
    if (tags_.Holds(a.templateName, "Animal")) ++spared_;
    Json o{{"template", a.templateName}, {"position", Vec(t.offset, 0, t.distance)}, {"rotation", Vec(0, yaw, 0)}};
    return o;
  }

  Json DressingObject(const Thing& t, const Dressing& d) {
    if (!t.bottles.empty()) Fail(t.line, "a " + t.kind + " holds no bottles");
    if (t.words.size() > 1) Fail(t.line, "\"" + t.kind + " DISTANCE OFFSET [YAW]\"");
    const double yaw = t.words.empty() ? FacingYaw(t.offset, t.distance) : Yaw(t);
    return Copy(d.templateName, NameFor(t.kind), t.offset, 0, t.distance, yaw);
  }

  // Set ahead in the direction the player looks: with no turn it lies 2.5 m further along z, with
  // a turn of 90 degrees 2.5 m further along x.
  Json FiringLine() const {
    const double yaw = playerYaw_ * std::numbers::pi / 180;
    return Copy("FiringLine", "FiringLine", playerX_ + std::sin(yaw) * kFiringLine, 0,
                playerZ_ + std::cos(yaw) * kFiringLine, playerYaw_);
  }

  // With animals or soldiers about, moving is part of the hunt; a range of bottles and steel is shot
  // from behind its firing line.
  bool Roams() const {
    if (!level_.soldiers.waves.empty()) return true;
    for (const Thing& t : level_.things)
      if (FindAnimal(t.kind)) return true;
    return false;
  }

  bool HasSpawns() const {
    for (const Thing& t : level_.things)
      if (t.kind == "spawn") return true;
    return false;
  }

  // The wave manager with the level's difficulty and its spawn points, each facing the player.
  Json SoldiersObject() {
    const Soldiers& s = level_.soldiers;
    // Build also comes here for spawn places alone, and that is the one case in which the waves
    // are empty.
    if (s.waves.empty()) Fail(level_.line, "\"spawn\" places but no \"soldiers\" line");
    const Difficulty* d = FindDifficulty(s.difficulty);
    if (!d) Fail(s.line, "no difficulty \"" + s.difficulty + "\" (recruit regular veteran)");
    Json waves = Json::array();
    for (const SoldierWave& w : s.waves) {
      // The whole wave counts, not just those fighting at once: "3x2 2x2" adds 5 to the number
      // shown for "#".
      counted_ += w.count;
      waves.push_back(Json{{"NpcCounts", {w.count}}, {"NpcLoads", {w.atOnce}}, {"NpcDelay", {Num(kSoldierDelay)}}, {"NpcTypes", {"Soldier"}}});
    }
    Json points = Json::array();
    for (const Thing& t : level_.things) {
      if (t.kind != "spawn") continue;
      CheckPosition(t);
      if (!t.bottles.empty() || t.words.size() > 1) Fail(t.line, "\"spawn DISTANCE OFFSET [YAW]\"");
      // The differences are the other way round from FacingYaw, so this is the direction from the
      // spawn place to the player. For a player at 0, 0 and a spawn at offset 10, distance 10, it
      // is -135 degrees, where FacingYaw gives 45.
      const double yaw = t.words.empty() ? Degrees(std::atan2(playerX_ - t.offset, playerZ_ - t.distance)) : Yaw(t);
      // The name is made before the point is added, so numbering starts at Spawn1.
      Json p = Object("Spawn" + std::to_string(points.size() + 1), t.offset, 0, t.distance);
      p["rotation"] = Vec(0, yaw, 0);
      points.push_back(std::move(p));
    }
    if (points.empty()) Fail(s.line, "soldiers need a \"spawn\" place to come from");
    Json manager{{"type", "WaveManager"},          {"waves", std::move(waves)},  {"timeBetweenWaves", Num(kWavePause)},
                 {"accuracy", Num(d->accuracy)},   {"damage", Num(d->damage)}, {"reactionTime", Num(d->reactionTime)}};
    Json o{{"name", "Soldiers"}, {"components", Json::array({std::move(manager)})}};
    o["children"] = std::move(points);
    return o;
  }

  // Gives for example "level.timemode.7.objective". The scene and the text tables both get their
  // keys from here, so they cannot drift apart.
  std::string Key(const char* line) const {
    return "level." + std::string(mode_) + "." + std::to_string(level_.number) + "." + line;
  }

  void WriteTexts(LevelTexts& texts) const {
    for (const RulePhrases& language : kRulePhrases) {
      Json& table = texts[std::string(language.language)];
      // The first level to write in a language finds a null table; later levels add to the same
      // one.
      if (table.is_null()) table = Json::object();
      table[Key("objective")] = Objective(language.language);
      if (const std::string rule = Rule(language); !rule.empty()) table[Key("rule")] = rule;
    }
  }

  std::string Objective(std::string_view language) const {
    // The translation is not tested for being there. The parser guarantees it for the languages in
    // kTranslations, so a language added to kRulePhrases must be added there as well.
    const std::string& line = language == "en" ? level_.objective : level_.translated.find(language)->second;
    std::string out;
    // Bytes are copied one by one, which keeps UTF-8 intact because "#" never occurs inside a
    // longer sequence. With 5 targets, "Break all # bottles" becomes "Break all 5 bottles".
    for (char c : line) out += c == '#' ? std::to_string(counted_) : std::string(1, c);
    return out;
  }

  // The mode's rule and the cautions this level needs, leaving out what its objective already says (in
  // English, so every language says the same things).
  std::string Rule(const RulePhrases& say) const {
    // In timemode, with bottles, one spared animal and an objective that mentions none of it, the
    // English result is "Three seconds for each target. Keep the bottles off the ground and never
    // shoot the spared animal."
    const std::string objective = Objective("en");
    std::string lead;
    if (mode_ == "bulletmode" && !Mentions(objective, {"miss", "chance"})) lead = say.missEnds;
    if (mode_ == "timemode" && !Mentions(objective, {"second"})) lead = say.threeSeconds;
    std::vector<std::string_view> cautions;
    if (bottles_ > 0 && !Mentions(objective, {"ground"})) cautions.push_back(say.offTheGround);
    if (spared_ > 0 && !Mentions(objective, {"spare"})) cautions.push_back(spared_ == 1 ? say.spareOne : say.spareMany);
    std::string caution;
    // The joining word goes before every caution but the first.
    for (size_t i = 0; i < cautions.size(); ++i) caution += std::string(i ? say.also : "") + std::string(cautions[i]);
    if (!caution.empty()) caution[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caution[0])));
    if (!caution.empty()) caution += ".";
    // The space is put in only when there is something on both sides; with neither part the result
    // is empty and the level has no rule.
    return lead + (lead.empty() || caution.empty() ? "" : " ") + caution;
  }

  const LevelDescription& level_;
  std::string_view mode_;
  // Seeded for this level alone, so a change to its things does not disturb the throws in other
  // levels.
  Dice dice_;
  double playerX_ = 0, playerZ_ = 0, playerYaw_ = 0;
  bool playerSet_ = false;
  TemplateTags& tags_;
  int bottles_ = 0;
  int counted_ = 0;  // bottles and the animals counted as targets
  int spared_ = 0;   // animals the player must not shoot
  std::map<std::string, int> counts_;
};

// Must give the same names as Build and the folders below, since these paths are how the
// controller's lists refer to the level groups.
std::vector<std::string> GroupPaths(const ModeLevels& m) {
  std::vector<std::string> out;
  for (const auto& level : m.levels) out.push_back("/Levels/" + m.folder + "/Level" + std::to_string(level.number));
  return out;
}

}  // namespace

Json LevelsTemplate(const std::vector<ModeLevels>& modes, const std::filesystem::path& templates, LevelTexts& texts) {
  TemplateTags tags(templates);
  // A mode not listed here makes at() throw std::out_of_range, so a new mode needs an entry.
  static const std::map<std::string, std::string> kListOfMode = {
      {"easymode", "levelAnimies"}, {"bulletmode", "levelBulletMode"}, {"timemode", "levelTimeMode"}};
  Json setup{{"type", "GameController"}};
  Json places = Json::array();
  // Places start inactive; a level names the one it uses by its path in LevelPlace.
  for (const Place& p : AllPlaces()) places.push_back(Json{{"template", p.templateName}, {"name", p.objectName}, {"active", false}});
  Json folders = Json::array({Json{{"name", "Places"}, {"children", std::move(places)}}});
  // Runs on across the modes, so a level put in the middle changes the seed of the levels after
  // it, and with it their small random turns and shifts.
  uint64_t seed = 1;
  for (const ModeLevels& m : modes) {
    setup[kListOfMode.at(m.mode)] = GroupPaths(m);
    Json groups = Json::array();
    for (const LevelDescription& level : m.levels)
      groups.push_back(LevelBuilder(level, m.mode, seed++, tags).Build(texts));
    folders.push_back(Json{{"name", m.folder}, {"children", std::move(groups)}});
  }
  return Json{{"name", "Levels"}, {"components", Json::array({setup})}, {"children", std::move(folders)}};
}

}  // namespace levelgen
