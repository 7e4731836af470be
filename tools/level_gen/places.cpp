/*
 * Builds the places' scenery as JSON templates, plus the rope line that marks where the player
 * stands. PlaceTemplates walks a table of recipes and gives each a fresh PlaceBuilder with its own
 * seed; the recipe adds air, sun, ground, walls and objects, and Build hands back the finished
 * tree. Inside a recipe the order of the random calls matters, because Scatter and Roll draw from
 * one Dice and an extra draw shifts whatever is drawn after it. FiringLineTemplate uses neither
 * builder nor dice, but takes its width from the same constant as the walls.
 */
#include "tools/level_gen/places.h"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>

namespace levelgen {

namespace {

// The play area: walls keep the player on its ground.
constexpr double kMinX = -kPlayHalfWidth, kMaxX = kPlayHalfWidth, kMinZ = -28, kMaxZ = 100;

// Recipes fill this by position, so the order of the fields is part of its use. groundAmbient is
// written under its own name and belowHorizon under "ground"; horizon stands last so that a recipe
// can leave it off.
struct Air {
  std::string_view sky, skyAmbient, groundAmbient, belowHorizon;
  double fogStart, fogEnd;
  std::string_view horizon = {};  // none: a paler sky
};

// Also filled by position: {45, 12, ...} is pitch 45 and yaw 12, which become the x and y of the
// light's rotation with no roll.
struct Sun {
  double pitch, yaw;
  std::string_view color;
  double intensity;
};

// Collects the objects of one place. The references that AddBox and Place return point into the
// growing children array, so they hold only until the next object is added: finish changing an
// object before adding another.
class PlaceBuilder {
 public:
  PlaceBuilder(std::string name, uint64_t seed) : name_(std::move(name)), dice_(seed) {}

  void SetAir(const Air& a) {
    atmosphere_ = Json{{"type", "Atmosphere"},         {"skyColor", a.sky},          {"skyAmbient", a.skyAmbient},
                       {"groundAmbient", a.groundAmbient}, {"ground", a.belowHorizon}, {"fogStart", Num(a.fogStart)},
                       {"fogEnd", Num(a.fogEnd)}};
    // The key is left out rather than written empty, which is how the atmosphere is told to use
    // its default horizon.
    if (!a.horizon.empty()) atmosphere_["horizon"] = a.horizon;
  }

  void AddSun(const Sun& s) {
    Json sun{{"name", "Sun"}, {"rotation", Vec(s.pitch, s.yaw, 0)}};
    sun["components"] = Json::array(
        {Json{{"type", "Light"}, {"lightType", "Directional"}, {"intensity", Num(s.intensity)}, {"color", s.color}}});
    Add(std::move(sun));
  }

  // Walkable ground with the "Ground" tag, its top at `top`.
  void AddGround(std::string_view name, std::string_view color, double x0, double x1, double z0, double z1, double top = 0,
                 double thickness = 1) {
    // Boxes are placed by their centre, so half the thickness comes off the top. The docks' quay,
    // with top 0 and thickness 3, is centred at -1.5 and reaches down to -3, where the seabed's
    // top lies.
    Json g = Copy("Ground", name, (x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2);
    g["scale"] = Vec(x1 - x0, thickness, z1 - z0);
    g["overrides"] = Json::array({Json{{"component", "MeshRenderer"}, {"fields", {{"color", color}}}}});
    Add(std::move(g));
  }

  // The sound of the place, looping under the level and giving way under shots.
  void AddAir(std::string_view clip) {
    Json air = Object("Air", 0, 0, 0);
    air["components"] = Json::array({Json{{"type", "AudioSource"}, {"clip", clip}, {"loop", true}, {"volume", 0.35}, {"channel", "Music"}},
                                     Json{{"type", "BackgroundLoop"}, {"duckUnderShots", true}}});
    Add(std::move(air));
  }

  // The land beyond the play area: only seen.
  void AddLand(std::string_view color, double top = -0.03) { AddBox("Land", color, 0, top - 0.5, 80, 900, 1, 900); }

  // The invisible walls around the play area.
  void AddBounds() {
    // The walls stand from y 0 to 6 and are centred on the limits, so with a thickness of 1 their
    // inner faces lie half a unit inside: at x 47.5 rather than 48.
    const double h = 6, cx = (kMinX + kMaxX) / 2, cz = (kMinZ + kMaxZ) / 2;
    AddBlock("BoundLeft", kMinX, h / 2, cz, 1, h, kMaxZ - kMinZ);
    AddBlock("BoundRight", kMaxX, h / 2, cz, 1, h, kMaxZ - kMinZ);
    AddBlock("BoundBack", cx, h / 2, kMinZ, kMaxX - kMinX, h, 1);
    AddBlock("BoundFar", cx, h / 2, kMaxZ, kMaxX - kMinX, h, 1);
  }

  // The position is the box's centre, y included. Without `solid` the box is only drawn and has no
  // collider.
  Json& AddBox(std::string_view name, std::string_view color, double x, double y, double z, double sx, double sy,
               double sz, bool solid = false, double yaw = 0) {
    Json o = Object(name, x, y, z);
    if (yaw != 0) o["rotation"] = Vec(0, yaw, 0);
    o["scale"] = Vec(sx, sy, sz);
    o["components"] = Json::array({Renderer("Box", color)});
    if (solid) o["components"].push_back(Json{{"type", "BoxCollider"}});
    return Add(std::move(o));
  }

  // A thin coat of colour on the ground: lanes, paths, fields.
  void AddPatch(std::string_view name, std::string_view color, double x, double z, double w, double d, double yaw = 0) {
    // The centre is half of the 0.024 height, so the coat rests on y 0 and rises just enough not
    // to flicker against the ground's top. It suits ground whose top is 0.
    AddBox(name, color, x, 0.012, z, w, 0.024, d, false, yaw);
  }

  // A collider with no renderer, which is what makes the bounds invisible.
  void AddBlock(std::string_view name, double x, double y, double z, double sx, double sy, double sz) {
    Json o = Object(name, x, y, z);
    o["scale"] = Vec(sx, sy, sz);
    o["components"] = Json::array({Json{{"type", "BoxCollider"}}});
    Add(std::move(o));
  }

  // Scale and height come last because the usual copy stands on the ground at its own size; a
  // scale of 1 is not written at all.
  Json& Place(std::string_view templateName, std::string_view name, double x, double z, double yaw = 0, double scale = 1,
              double y = 0) {
    Json o = Copy(templateName, name, x, y, z, yaw);
    if (scale != 1) o["scale"] = Vec(scale, scale, scale);
    return Add(std::move(o));
  }

  // `count` copies strewn over a rectangle, kept off the lane the player shoots down.
  void Scatter(std::string_view templateName, int count, double x0, double x1, double z0, double z1, double minScale = 0.8,
               double maxScale = 1.25) {
    // The limit on tries ends the loop when the rectangle lies mostly or wholly in the lane. A
    // call for 22 trees gives up after 1100 tries and then leaves fewer than asked, without an
    // error.
    for (int placed = 0, tries = 0; placed < count && tries < count * 50; ++tries) {
      const double x = dice_.Uniform(x0, x1), z = dice_.Uniform(z0, z1);
      // Tests the centre alone, so a broad copy can still lean into the lane. A rejected try has
      // used two draws and an accepted one uses four, so changing the lane's width also moves the
      // copies that follow.
      if (std::fabs(x) < laneHalfWidth_ && z > -6 && z < 90) continue;
      const double yaw = dice_.Uniform(0, 360), scale = dice_.Uniform(minScale, maxScale);
      ++placed;
      // The number runs on per template across calls: the range's first 22 pines are PineTree1 to
      // PineTree22 and the second strip starts at PineTree23, so names do not repeat within a
      // place.
      Place(templateName, std::string(templateName) + std::to_string(++named_[std::string(templateName)]), x, z, yaw, scale);
    }
  }

  double Roll(double lo, double hi) { return dice_.Uniform(lo, hi); }
  // How far to either side of the lane scattered things keep.
  void SetLaneHalfWidth(double w) { laneHalfWidth_ = w; }

  // Moves the children out, so a builder is good for one call. A place that never called SetAir
  // gets no components.
  Json Build() {
    Json root{{"name", name_}};
    if (!atmosphere_.is_null()) root["components"] = Json::array({atmosphere_});
    root["children"] = std::move(children_);
    return root;
  }

 private:
  Json& Add(Json o) {
    children_.push_back(std::move(o));
    return children_.back();
  }

  std::string name_;
  Dice dice_;
  Json atmosphere_;
  Json children_ = Json::array();
  // Read at the moment of each Scatter, so a recipe that wants another width has to set it before
  // scattering.
  double laneHalfWidth_ = 17;
  std::map<std::string, int> named_;
};

std::string Numbered(std::string_view base, int i) { return std::string(base) + std::to_string(i); }

// Far hills and mountains under the sky.
void AddSkyline(PlaceBuilder& p, std::string_view hill) {
  // The hills are one template recoloured for each place: the override reaches the object "Mound"
  // inside the copy. The skyline starts at z 170, well past the far wall at 100.
  p.Place("Hill", "HillLeft", -90, 170, 10, 1.2).emplace("overrides", Json::array({Json{
      {"object", "Mound"}, {"component", "MeshRenderer"}, {"fields", {{"color", hill}}}}}));
  p.Place("Hill", "HillRight", 110, 190, -15, 1.5).emplace("overrides", Json::array({Json{
      {"object", "Mound"}, {"component", "MeshRenderer"}, {"fields", {{"color", hill}}}}}));
  p.Place("Mountain", "MountainA", -60, 300, 0, 1.3);
  p.Place("Mountain", "MountainB", 80, 340, 30, 1.6);
  p.Place("Mountain", "MountainC", -200, 260, 70, 1.1);
}

// The shooting range by day, or at night under its lamps.
void BuildRange(PlaceBuilder& p, bool night) {
  p.SetAir(night ? Air{"#050a14", "#1c2333", "#0a0b0e", "#07090d", 25, 140, "#1a2438"}
                 : Air{"#86b0dc", "#7d8aa0", "#4a443c", "#545048", 45, 230});
  p.AddSun(night ? Sun{38, 150, "#9fb4ff", 0.32} : Sun{45, 12, "#fff2dc", 1.1});
  p.AddAir(night ? "ambience_night" : "ambience_range");
  const std::string_view grass = night ? "#3b5232" : "#5e8340";
  const std::string_view dirt = night ? "#6e624c" : "#a99570";
  p.AddGround("Ground", grass, kMinX, kMaxX, kMinZ, kMaxZ);
  p.AddLand(night ? "#34492d" : "#658a43");
  p.AddBounds();
  // Five lanes 3.6 wide, centred at x -12, -6, 0, 6 and 12 and running from z 4 to 78; the two
  // earth tones alternate.
  for (int i = 0; i < 5; ++i)
    p.AddPatch(Numbered("Lane", i), i % 2 ? dirt : (night ? "#675b46" : "#a28e69"), -12 + 6 * i, 41, 3.6, 74);
  // Solid, from z 84 to 92 and 5 high, closing the lanes before the far wall. The top layer is
  // drawn only and overhangs it by 0.2 at front and back.
  p.AddBox("Berm", "#7d6a4e", 0, 2.5, 88, 80, 5, 8, true);
  p.AddBox("BermTop", night ? "#30462a" : "#5f8a3c", 0, 5.15, 88, 80, 0.3, 8.4);
  for (int side : {-1, 1}) {
    const char* n = side < 0 ? "Left" : "Right";
    // Each side berm covers x 22.5 to 27.5 and z -2 to 86, so its end runs into the main berm,
    // which begins at 84, and leaves no gap.
    p.AddBox(std::string("SideBerm") + n, "#7d6a4e", side * 25, 1.5, 42, 5, 3, 88, true);
    p.AddBox(std::string("SideBermTop") + n, night ? "#30462a" : "#5f8a3c", side * 25, 3.1, 42, 5.4, 0.25, 88);
    for (int k = 1; k <= 8; ++k) {
      const std::string id = std::string(n) + std::to_string(k * 10);
      p.AddBox("MarkerPost" + id, "#5e4026", side * 17.5, 0.6, k * 10, 0.08, 1.2, 0.08);
      p.AddBox("MarkerBoard" + id, "#f2efe6", side * 17.5, 1.3, k * 10, 0.8, 0.5, 0.06, false, side * 60);
    }
  }
  p.Place("RangeHut", "Hut", 0, -3.4, 180);
  p.Place("Table", "GearTable", -5.5, -2, 0);
  p.Place("Crate", "AmmoCrate", 5, -2.4, 20);
  p.Place("Barrel", "Bin", 6.2, -1.6);
  // These strips lie outside the lane's half width and the round trees lie beyond its z limits, so
  // no try is rejected here. Day and night make the same calls but have different seeds, so their
  // trees stand in different spots.
  p.Scatter("PineTree", 22, kMinX + 2, -30, kMinZ + 2, kMaxZ - 2);
  p.Scatter("PineTree", 22, 30, kMaxX - 2, kMinZ + 2, kMaxZ - 2);
  p.Scatter("RoundTree", 8, -40, 40, 93, kMaxZ - 2);
  p.Scatter("RoundTree", 6, -40, 40, kMinZ + 2, -10);
  if (night) {
    // Lamps down both sides of the lanes, where the targets stand.
    for (int k = 0; k < 4; ++k)
      for (int side : {-1, 1})
        p.Place("LampPost", Numbered(side < 0 ? "LampLeft" : "LampRight", k), side * 12, 8 + 15 * k, side < 0 ? 0 : 180);
  }
  AddSkyline(p, night ? "#1f2d22" : "#58804a");
}

void BuildFarm(PlaceBuilder& p) {
  p.SetAir({"#9cc4e8", "#717c8e", "#3d362c", "#5a5444", 50, 240});
  p.AddSun({44, -62, "#ffe8c4", 1.15});
  p.AddAir("ambience_farm");
  p.AddGround("Ground", "#6a8f42", kMinX, kMaxX, kMinZ, kMaxZ);
  p.AddLand("#678b40");
  p.AddBounds();
  // Rows 2.2 wide every 2.5, from x 24 to 44, leaving a narrow strip of ground between neighbours.
  for (int i = 0; i < 9; ++i)
    p.AddPatch(Numbered("CropRow", i), i % 2 ? "#9cae4a" : "#8a9a3e", 24 + 2.5 * i, 46, 2.2, 90);
  p.AddPatch("Track", "#a48a5e", -8, 40, 3, 90);
  p.Place("Barn", "Barn", -33, 34, 90);
  p.Place("Silo", "Silo", -31, 54);
  p.Place("Silo", "SiloSmall", -37, 60, 0, 0.75);
  for (int i = 0; i < 13; ++i) p.Place("FenceSegment", Numbered("Fence", i), -19, 4 + 3.1 * i, 90);
  // Two rows of three bales: i % 3 picks the column and i / 3, a whole-number division, the row.
  // Bale 4 lands at x -22.5, z 12.8; HayTop then sits over the middle column, between the rows.
  for (int i = 0; i < 6; ++i) p.Place("HayBale", Numbered("Hay", i), -24 + (i % 3) * 1.5, 12 + (i / 3) * 0.8, 90 + 6 * i);
  p.Place("HayBale", "HayTop", -22.5, 12.4, 93, 1, 0.7);
  p.Place("Crate", "FeedCrate", -21, 22, 15);
  p.Place("Barrel", "WaterBarrel", -21.5, 24.5);
  p.Scatter("RoundTree", 16, kMinX + 2, kMaxX - 2, 92, kMaxZ - 2);
  p.Scatter("RoundTree", 8, kMinX + 2, kMaxX - 2, kMinZ + 2, -8);
  p.Scatter("Bush", 10, 20, kMaxX - 2, -6, 90);
  AddSkyline(p, "#6a9048");
}

void BuildForest(PlaceBuilder& p) {
  p.SetAir({"#a9c2c9", "#667466", "#2c3226", "#47503e", 22, 140});
  p.AddSun({56, -20, "#fff4e0", 0.95});
  p.AddAir("ambience_forest");
  p.AddGround("Ground", "#44682f", kMinX, kMaxX, kMinZ, kMaxZ);
  p.AddLand("#40632c");
  p.AddBounds();
  p.AddPatch("Clearing", "#4f763a", 0, 40, 24, 80);
  // Has to come before the pines: with the default 17 the part of the next two strips nearer than
  // that would be rejected, while at 14.5 they can grow right up to the lane's edge.
  p.SetLaneHalfWidth(14.5);
  p.Scatter("PineTree", 26, -24, -14.5, kMinZ + 2, 92, 0.9, 1.5);
  p.Scatter("PineTree", 26, 14.5, 24, kMinZ + 2, 92, 0.9, 1.5);
  p.Scatter("PineTree", 24, kMinX + 2, -24, kMinZ + 2, kMaxZ - 2, 0.9, 1.5);
  p.Scatter("PineTree", 24, 24, kMaxX - 2, kMinZ + 2, kMaxZ - 2, 0.9, 1.5);
  p.Scatter("PineTree", 14, -40, 40, 90, kMaxZ - 2, 1, 1.6);
  p.Scatter("RoundTree", 10, kMinX + 2, kMaxX - 2, kMinZ + 2, kMaxZ - 2);
  p.Scatter("Bush", 14, -30, 30, -10, 95);
  p.Scatter("Log", 6, -30, 30, -10, 95);
  p.Scatter("Boulder", 8, -30, 30, -10, 95, 0.7, 1.4);
  p.Place("RangeHut", "HuntersShelter", -3, -6, 180);
  AddSkyline(p, "#3f6438");
}

void BuildCanyon(PlaceBuilder& p) {
  p.SetAir({"#8fbde0", "#7c7468", "#4a3626", "#8a6a4a", 60, 280});
  p.AddSun({34, -72, "#ffd9a8", 1.05});
  p.AddAir("ambience_canyon");
  p.AddGround("Ground", "#b8935f", kMinX, kMaxX, kMinZ, kMaxZ);
  p.AddLand("#b38e5b");
  p.AddBounds();
  p.AddPatch("Trail", "#a8834f", 0, 40, 5, 90);
  for (int i = 0; i < 11; ++i)
    for (int side : {-1, 1}) {
      // The right wall is shifted by 5, so the cliffs of the two sides do not face each other in
      // pairs: the left ones start at z -22, the right ones at -17.
      const double z = -22 + 12 * i + (side > 0 ? 5 : 0);
      // One roll a statement: the order in which a call's arguments are worked out differs between compilers.
      const double x = side * (27 + p.Roll(0, 4)), yaw = (side < 0 ? 90 : -90) + p.Roll(-20, 20), scale = p.Roll(0.9, 1.3);
      p.Place("Cliff", Numbered(side < 0 ? "CliffLeft" : "CliffRight", i), x, z, yaw, scale);
    }
  p.Scatter("Cactus", 12, -24, 24, -10, 95);
  p.Scatter("Boulder", 10, -24, 24, -10, 95, 0.6, 1.5);
  p.Place("Mesa", "MesaA", -70, 190, 0, 1.1);
  p.Place("Mesa", "MesaB", 60, 230, 40, 1.4);
  p.Place("Mesa", "MesaC", 5, 320, 10, 1.8);
  p.Place("RangeHut", "Outpost", 0, -3, 180);
}

void BuildDocks(PlaceBuilder& p) {
  p.SetAir({"#9fc6e6", "#6c7a8c", "#2e3c46", "#3d6f8f", 60, 300});
  p.AddSun({50, -28, "#fff2dc", 1.1});
  p.AddAir("ambience_docks");
  p.AddGround("Quay", "#8d8f8c", kMinX, kMaxX, kMinZ, kQuayEdge, 0, 3);
  p.AddGround("Seabed", "#4d5b4a", kMinX, kMaxX, kQuayEdge, kMaxZ, -3);
  // The water's top is at -0.25, just under the quay, and it is solid. The tag on the next line
  // has to be set before another object is added, since `sea` points into the builder's array.
  Json& sea = p.AddBox("Sea", "#2f6f96d8", 0, -0.75, (kQuayEdge + kMaxZ) / 2, kMaxX - kMinX, 1, kMaxZ - kQuayEdge, true);
  sea["tag"] = "Water";
  // Drawn only, and with its top at -0.8, lower than the sea's, so the two surfaces do not fight
  // where they overlap.
  p.AddBox("Ocean", "#2f6f96", 0, -1.3, 80, 900, 1, 900);
  p.AddBounds();
  p.AddBox("Kerb", "#b8a540", 0, 0.06, kQuayEdge - 0.2, kMaxX - kMinX, 0.12, 0.3);
  // The sixth bollard would stand at x 0, in the middle of the view, so it is left out.
  for (int i = 0; i < 11; ++i)
    if (i != 5) p.Place("Bollard", Numbered("Bollard", i), -40 + 8 * i, kQuayEdge - 0.8);
  p.Place("Warehouse", "Warehouse", -34, -12, 90);
  p.Place("Warehouse", "WarehouseBack", 4, -22, 0);
  const std::string_view colors[] = {"#c9433a", "#2f6fb0", "#3f8f4a", "#d08a2a", "#7a3f8f"};
  for (int i = 0; i < 8; ++i) {
    Json& c = p.Place("ShippingContainer", Numbered("Container", i), 30 + (i % 2) * 7, -22 + (i / 2 % 2) * 3.2 + (i / 4) * 7,
                      90, 1, i % 3 == 2 ? 2.6 : 0);
    c["overrides"] = Json::array({Json{{"object", "Body"}, {"component", "MeshRenderer"}, {"fields", {{"color", colors[i % 5]}}}}});
  }
  // Two wooden piers out over the water, on piles.
  for (int side : {-1, 1}) {
    const double x = side * 19, length = side < 0 ? 56 : 40;
    const std::string n = side < 0 ? "Left" : "Right";
    // The deck's top is level with the quay at 0. The left pier reaches z 60 and the right one z
    // 44.
    p.AddBox("Pier" + n, "#7a5a3a", x, -0.15, kQuayEdge + length / 2, 5, 0.3, length, true);
    for (int k = 0; k * 8 < length; ++k)
      for (int edge : {-1, 1}) {
        p.Place("Bollard", "Cleat" + n + std::to_string(k) + (edge < 0 ? "A" : "B"), x + edge * 2.3, kQuayEdge + 4 + 8 * k, 0, 0.6);
        // The pile's top, at -0.25, ends inside the deck, whose underside is at -0.3, so no gap
        // shows.
        p.AddBox("PileTop" + n + std::to_string(k) + (edge < 0 ? "A" : "B"), "#4a3826", x + edge * 2.3, -1.2,
                 kQuayEdge + 4 + 8 * k, 0.35, 1.9, 0.35);
      }
  }
  p.AddBox("Breakwater", "#7c7c76", 0, 0.2, 104, 140, 2.4, 6);
  p.Place("Lighthouse", "Lighthouse", 62, 150, 0, 1);
  p.Place("Boat", "BoatA", -70, 120, 70);
  p.Place("Boat", "BoatB", 44, 180, -30, 1.3);
  p.Place("Crane", "Crane", 40, -6, 0);
}

}  // namespace

// Built around its own origin with +Z ahead, so the level decides where the line goes. The stop
// spans z -0.5 to -0.2, on the player's side of the rope.
PlaceTemplate FiringLineTemplate() {
  constexpr double kRopeHeight = 0.95, kPostSpacing = 6, kStopHeight = 3, kStopBehind = 0.35;
  Json children = Json::array();
  auto box = [&](std::string name, std::string_view color, double x, double y, double z, double sx, double sy,
                 double sz) {
    Json o = Object(name, x, y, z);
    o["scale"] = Vec(sx, sy, sz);
    o["components"] = Json::array({Renderer("Box", color)});
    children.push_back(std::move(o));
  };
  box("Rope", "#e8d9a8", 0, kRopeHeight, 0, 2 * kPlayHalfWidth, 0.04, 0.04);
  box("LowRope", "#d23c2c", 0, kRopeHeight * 0.55, 0, 2 * kPlayHalfWidth, 0.03, 0.03);
  // With a spacing of 6 the first post is at -45 and the posts nearest the middle at -3 and 3. A
  // half width that is not a multiple of the spacing could put a post in the lane.
  int n = 0;
  // None at the middle, where the lane is looked down.
  for (double x = -kPlayHalfWidth + kPostSpacing / 2; x < kPlayHalfWidth; x += kPostSpacing)
    box("Post" + std::to_string(n++), "#6b4a2c", x, kRopeHeight / 2 + 0.03, 0, 0.08, kRopeHeight + 0.06, 0.08);
  // Tall enough that no jump clears it; a player leaning on the rope is already held.
  Json stop = Object("Stop", 0, kStopHeight / 2, -kStopBehind);
  // The layer is what lets shots through while the player is held; on the default layer the wall
  // would stand in front of the whole range.
  stop["layer"] = kPlayerBoundsLayer;
  stop["scale"] = Vec(2 * kPlayHalfWidth, kStopHeight, 0.3);
  stop["components"] = Json::array({Json{{"type", "BoxCollider"}}});
  children.push_back(std::move(stop));
  return {"FiringLine", Json{{"name", "FiringLine"}, {"children", std::move(children)}}};
}

std::vector<PlaceTemplate> PlaceTemplates() {
  struct Recipe {
    const char* name;
    std::function<void(PlaceBuilder&)> build;
  };
  const Recipe recipes[] = {
      {"RangePlace", [](PlaceBuilder& p) { BuildRange(p, false); }},
      {"NightPlace", [](PlaceBuilder& p) { BuildRange(p, true); }},
      {"FarmPlace", BuildFarm},
      {"ForestPlace", BuildForest},
      {"CanyonPlace", BuildCanyon},
      {"DocksPlace", BuildDocks},
  };
  std::vector<PlaceTemplate> out;
  // Each place has its own seed, so editing one recipe leaves the others' scenery alone. The seeds
  // follow the table's order, however: add a new place at the end, or those after it are strewn
  // anew.
  uint64_t seed = 1000;
  for (const Recipe& r : recipes) {
    PlaceBuilder p(r.name, seed++);
    r.build(p);
    out.push_back({r.name, p.Build()});
  }
  return out;
}

}  // namespace levelgen
