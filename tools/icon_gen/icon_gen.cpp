// Writes the game's interface pictures (lock, coin, video badge, arrow, damage indicator, use mark, scope
// sights, the scope's view and the player's HUD controls) as PNG files, drawn from distance fields with 4x4
// samples a pixel, so reruns are byte-identical.
//   icon_gen OUTPUT_DIR
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Rgba {
  float r, g, b, a;
};

// Distance fields in the unit square (x right, y down, 0..1); negative inside.
using Field = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float RoundBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A line of half width `w` from (ax, ay) to (bx, by), round ended.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - w;
}

float Triangle(float x, float y, std::array<float, 6> p) {
  // Inside when on the inner side of all three edges, whichever way the corners go round; the
  // distance is good enough near the edges.
  float winding = (p[2] - p[0]) * (p[5] - p[1]) - (p[3] - p[1]) * (p[4] - p[0]) > 0 ? 1.0f : -1.0f;
  float d = -1e9f;
  for (int i = 0; i < 3; ++i) {
    float ax = p[2 * i], ay = p[2 * i + 1], bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
    float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
    d = std::max(d, winding * ((x - ax) * ey - (y - ay) * ex) / len);
  }
  return d;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

class Picture {
 public:
  explicit Picture(int size) : size_(size), pixels_(static_cast<size_t>(size * size), {1, 1, 1, 0}) {}

  // Paints `colour` where the field is inside, over what is there.
  void Fill(const Field& field, Rgba colour) {
    constexpr int kSamples = 4;
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px) {
        int inside = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size_);
            float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size_);
            inside += field(x, y) < 0 ? 1 : 0;
          }
        Blend(pixels_[static_cast<size_t>(py * size_ + px)], colour, static_cast<float>(inside) / (kSamples * kSamples));
      }
  }

  bool Write(const std::filesystem::path& path) const {
    std::vector<unsigned char> bytes;
    for (const Rgba& p : pixels_)
      for (float c : {p.r, p.g, p.b, p.a}) bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)));
    return stbi_write_png(path.string().c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
  }

 private:
  static void Blend(Rgba& under, Rgba over, float coverage) {
    float a = over.a * coverage;
    if (a <= 0) return;
    float out = a + under.a * (1 - a);
    // A transparent pixel takes the colour that is painted, so edges never darken when scaled.
    auto mix = [&](float o, float u) { return under.a == 0 ? o : (o * a + u * under.a * (1 - a)) / out; };
    under = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), out};
  }

  int size_;
  std::vector<Rgba> pixels_;
};

constexpr Rgba kWhite{1, 1, 1, 1};

// White, so that the scene's colour tints it.
Picture Lock() {
  Picture p(128);
  p.Fill([](float x, float y) { return Cut(Circle(x, y, 0.5f, 0.4f, 0.25f), Circle(x, y, 0.5f, 0.4f, 0.15f)); }, kWhite);
  p.Fill([](float x, float y) {
    float body = RoundBox(x, y, 0.5f, 0.66f, 0.33f, 0.25f, 0.07f);
    float hole = Union(Circle(x, y, 0.5f, 0.62f, 0.065f), RoundBox(x, y, 0.5f, 0.72f, 0.028f, 0.09f, 0.02f));
    return Cut(body, hole);
  }, kWhite);
  return p;
}

// Light grey rim and mark on white, tinted gold by the scene.
Picture Coin() {
  Picture p(96);
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.47f); }, {0.78f, 0.74f, 0.7f, 1});
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.38f); }, kWhite);
  p.Fill([](float x, float y) {
    float star = 1e9f;
    for (int i = 0; i < 5; ++i) {
      float a = static_cast<float>(i) * 6.2831853f / 5 - 1.5707963f;
      star = Union(star, Segment(x, y, 0.5f, 0.52f, 0.5f + 0.2f * std::cos(a), 0.52f + 0.2f * std::sin(a), 0.045f));
    }
    return star;
  }, {0.8f, 0.76f, 0.72f, 1});
  return p;
}

// A play mark: watch a video.
Picture Video() {
  Picture p(96);
  p.Fill([](float x, float y) { return Triangle(x, y, {0.26f, 0.14f, 0.26f, 0.86f, 0.88f, 0.5f}); }, kWhite);
  return p;
}

// Points right; the scene turns it for left.
Picture Arrow() {
  Picture p(96);
  p.Fill([](float x, float y) {
    return Union(Segment(x, y, 0.34f, 0.2f, 0.66f, 0.5f, 0.08f), Segment(x, y, 0.66f, 0.5f, 0.34f, 0.8f, 0.08f));
  }, kWhite);
  return p;
}

// The damage indicator: a red arc on a ring round the screen's centre with a point outward, drawn 25
// degrees above the right-hand side; the HUD turns it towards the shooter.
Picture HitDirection() {
  Picture p(256);
  constexpr float kAt = 0.43633232f, kHalf = 0.3f;
  auto angleOf = [](float x, float y) { return std::atan2(0.5f - y, x - 0.5f); };
  p.Fill([=](float x, float y) {
    float ring = std::abs(std::hypot(x - 0.5f, y - 0.5f) - 0.4f) - 0.04f;
    float off = std::abs(angleOf(x, y) - kAt) - kHalf;
    return std::max(ring, off * 0.4f);
  }, {0.9f, 0.12f, 0.1f, 0.9f});
  const float cx = 0.5f + std::cos(kAt) * 0.52f, cy = 0.5f - std::sin(kAt) * 0.52f;
  const float bx = 0.5f + std::cos(kAt) * 0.44f, by = 0.5f - std::sin(kAt) * 0.44f;
  const float nx = -std::sin(kAt) * 0.1f, ny = -std::cos(kAt) * 0.1f;
  p.Fill([=](float x, float y) { return Triangle(x, y, {cx, cy, bx + nx, by + ny, bx - nx, by - ny}); },
         {0.9f, 0.12f, 0.1f, 0.9f});
  return p;
}

// The crosshair on a first-aid kit within reach: a white case with a red cross.
Picture UseHealth() {
  Picture p(96);
  p.Fill([](float x, float y) { return RoundBox(x, y, 0.5f, 0.54f, 0.36f, 0.28f, 0.06f); }, {0.97f, 0.97f, 0.95f, 0.95f});
  p.Fill([](float x, float y) { return RoundBox(x, y, 0.5f, 0.23f, 0.12f, 0.05f, 0.03f); }, {0.97f, 0.97f, 0.95f, 0.95f});
  p.Fill([](float x, float y) {
    return Union(RoundBox(x, y, 0.5f, 0.54f, 0.2f, 0.06f, 0.015f), RoundBox(x, y, 0.5f, 0.54f, 0.06f, 0.2f, 0.015f));
  }, {0.86f, 0.1f, 0.1f, 1});
  return p;
}

// A scope's view: a dark lens in a steel rim with one of four reticles.
Picture Sight(int kind) {
  Picture p(256);
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.49f); }, {0.55f, 0.58f, 0.62f, 1});
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.45f); }, {0.12f, 0.16f, 0.2f, 1});
  p.Fill([](float x, float y) { return Circle(x, y, 0.42f, 0.4f, 0.3f); }, {0.3f, 0.42f, 0.5f, 0.25f});
  constexpr Rgba kLine{0.92f, 0.94f, 0.95f, 1};
  constexpr Rgba kRed{0.95f, 0.25f, 0.2f, 1};
  const float thin = 0.006f, thick = 0.02f;
  switch (kind) {
    case 0:  // plain cross with a gap
      p.Fill([=](float x, float y) {
        float h = Union(Segment(x, y, 0.08f, 0.5f, 0.44f, 0.5f, thin), Segment(x, y, 0.56f, 0.5f, 0.92f, 0.5f, thin));
        float v = Union(Segment(x, y, 0.5f, 0.08f, 0.5f, 0.44f, thin), Segment(x, y, 0.5f, 0.56f, 0.5f, 0.92f, thin));
        return Union(h, v);
      }, kLine);
      break;
    case 1:  // duplex: thick outside, thin inside
      p.Fill([=](float x, float y) {
        float fine = Union(Segment(x, y, 0.3f, 0.5f, 0.7f, 0.5f, thin), Segment(x, y, 0.5f, 0.3f, 0.5f, 0.7f, thin));
        float posts = Union(Union(Segment(x, y, 0.06f, 0.5f, 0.3f, 0.5f, thick), Segment(x, y, 0.7f, 0.5f, 0.94f, 0.5f, thick)),
                            Segment(x, y, 0.5f, 0.7f, 0.5f, 0.94f, thick));
        return Union(fine, posts);
      }, kLine);
      break;
    case 2:  // mil dots along a fine cross
      p.Fill([=](float x, float y) {
        float d = Union(Segment(x, y, 0.06f, 0.5f, 0.94f, 0.5f, thin), Segment(x, y, 0.5f, 0.06f, 0.5f, 0.94f, thin));
        for (int i = -4; i <= 4; ++i) {
          if (i == 0) continue;
          float o = 0.5f + 0.085f * static_cast<float>(i);
          d = Union(d, Union(Circle(x, y, o, 0.5f, 0.014f), Circle(x, y, 0.5f, o, 0.014f)));
        }
        return d;
      }, kLine);
      break;
    default:  // chevron over a range line, with a red dot
      p.Fill([=](float x, float y) {
        float chevron = Union(Segment(x, y, 0.4f, 0.6f, 0.5f, 0.5f, 0.01f), Segment(x, y, 0.5f, 0.5f, 0.6f, 0.6f, 0.01f));
        float line = Union(Segment(x, y, 0.1f, 0.62f, 0.38f, 0.62f, thin), Segment(x, y, 0.62f, 0.62f, 0.9f, 0.62f, thin));
        return Union(chevron, Union(line, Segment(x, y, 0.5f, 0.68f, 0.5f, 0.92f, thin)));
      }, kLine);
      p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.012f); }, kRed);
      break;
  }
  return p;
}

// The scope's view over the whole height of the screen: black beyond the lens, a darkening towards the
// lens's edge, and a fine cross with heavy posts.
Picture Scope() {
  Picture p(512);
  constexpr float kLens = 0.47f;
  for (int i = 0; i < 6; ++i) {
    const float r = kLens - 0.012f * static_cast<float>(i);
    p.Fill([r](float x, float y) { return -Circle(x, y, 0.5f, 0.5f, r); }, {0, 0, 0, 0.22f});
  }
  p.Fill([](float x, float y) { return -Circle(x, y, 0.5f, 0.5f, kLens); }, {0, 0, 0, 1});
  constexpr Rgba kInk{0.02f, 0.02f, 0.02f, 0.95f};
  p.Fill([](float x, float y) {
    float fine = Union(Segment(x, y, 0.32f, 0.5f, 0.68f, 0.5f, 0.0018f), Segment(x, y, 0.5f, 0.32f, 0.5f, 0.68f, 0.0018f));
    float posts = Union(Union(Segment(x, y, 0.03f, 0.5f, 0.32f, 0.5f, 0.008f), Segment(x, y, 0.68f, 0.5f, 0.97f, 0.5f, 0.008f)),
                        Segment(x, y, 0.5f, 0.68f, 0.5f, 0.97f, 0.008f));
    return Union(fine, posts);
  }, kInk);
  for (int i = 1; i <= 3; ++i) {
    const float o = 0.5f + 0.045f * static_cast<float>(i);
    p.Fill([o](float x, float y) { return Segment(x, y, 0.49f, o, 0.51f, o, 0.0018f); }, kInk);
  }
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.0035f); }, {0.9f, 0.15f, 0.1f, 1});
  return p;
}

// A round control of the player's HUD: a dark glass disc with a light rim, and its mark in white.
Picture HudButton(Rgba disc, const Field& mark) {
  Picture p(128);
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.48f); }, {1, 1, 1, 0.75f});
  p.Fill([](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.445f); }, disc);
  p.Fill(mark, kWhite);
  return p;
}

constexpr Rgba kGlass{0.08f, 0.1f, 0.13f, 0.55f};

float Reticle(float x, float y) {
  float ring = Cut(Circle(x, y, 0.5f, 0.5f, 0.24f), Circle(x, y, 0.5f, 0.5f, 0.2f));
  float ticks = Union(Union(Segment(x, y, 0.5f, 0.16f, 0.5f, 0.34f, 0.025f), Segment(x, y, 0.5f, 0.66f, 0.5f, 0.84f, 0.025f)),
                      Union(Segment(x, y, 0.16f, 0.5f, 0.34f, 0.5f, 0.025f), Segment(x, y, 0.66f, 0.5f, 0.84f, 0.5f, 0.025f)));
  return Union(Union(ring, ticks), Circle(x, y, 0.5f, 0.5f, 0.045f));
}

float Lens(float x, float y) {
  float glass = Cut(Circle(x, y, 0.44f, 0.44f, 0.19f), Circle(x, y, 0.44f, 0.44f, 0.145f));
  float handle = Segment(x, y, 0.58f, 0.58f, 0.74f, 0.74f, 0.05f);
  float cross = Union(Segment(x, y, 0.36f, 0.44f, 0.52f, 0.44f, 0.016f), Segment(x, y, 0.44f, 0.36f, 0.44f, 0.52f, 0.016f));
  return Union(Union(glass, handle), cross);
}

float Chevrons(float x, float y) {
  float first = Union(Segment(x, y, 0.3f, 0.5f, 0.5f, 0.3f, 0.045f), Segment(x, y, 0.5f, 0.3f, 0.7f, 0.5f, 0.045f));
  float second = Union(Segment(x, y, 0.3f, 0.7f, 0.5f, 0.5f, 0.045f), Segment(x, y, 0.5f, 0.5f, 0.7f, 0.7f, 0.045f));
  return Union(first, second);
}

float UpArrow(float x, float y) {
  return Union(Triangle(x, y, {0.5f, 0.22f, 0.74f, 0.5f, 0.26f, 0.5f}), RoundBox(x, y, 0.5f, 0.62f, 0.08f, 0.16f, 0.02f));
}

float Swap(float x, float y) {
  float top = Union(Segment(x, y, 0.28f, 0.4f, 0.68f, 0.4f, 0.035f), Triangle(x, y, {0.64f, 0.3f, 0.78f, 0.4f, 0.64f, 0.5f}));
  float bottom = Union(Segment(x, y, 0.32f, 0.6f, 0.72f, 0.6f, 0.035f), Triangle(x, y, {0.36f, 0.5f, 0.22f, 0.6f, 0.36f, 0.7f}));
  return Union(top, bottom);
}

// A cartridge standing up, for the ammunition count.
Picture Cartridge() {
  Picture p(64);
  p.Fill([](float x, float y) { return RoundBox(x, y, 0.5f, 0.66f, 0.13f, 0.26f, 0.03f); }, {0.85f, 0.68f, 0.3f, 1});
  p.Fill([](float x, float y) {
    return Union(Circle(x, y, 0.5f, 0.3f, 0.13f), RoundBox(x, y, 0.5f, 0.36f, 0.13f, 0.06f, 0.0f));
  }, {0.72f, 0.5f, 0.3f, 1});
  p.Fill([](float x, float y) { return RoundBox(x, y, 0.5f, 0.9f, 0.15f, 0.035f, 0.01f); }, {0.7f, 0.55f, 0.25f, 1});
  return p;
}

// A cross, for the health bar.
Picture Health() {
  Picture p(64);
  p.Fill([](float x, float y) {
    return Union(RoundBox(x, y, 0.5f, 0.5f, 0.12f, 0.36f, 0.04f), RoundBox(x, y, 0.5f, 0.5f, 0.36f, 0.12f, 0.04f));
  }, kWhite);
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_gen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  std::vector<std::pair<std::string, Picture>> pictures;
  pictures.emplace_back("lock", Lock());
  pictures.emplace_back("coin", Coin());
  pictures.emplace_back("video", Video());
  pictures.emplace_back("arrow", Arrow());
  pictures.emplace_back("hit_direction", HitDirection());
  pictures.emplace_back("use_health", UseHealth());
  for (int i = 0; i < 4; ++i) pictures.emplace_back("sight" + std::to_string(i), Sight(i));
  pictures.emplace_back("scope", Scope());
  pictures.emplace_back("hud_fire", HudButton({0.75f, 0.12f, 0.1f, 0.6f}, Reticle));
  pictures.emplace_back("hud_zoom", HudButton(kGlass, Lens));
  pictures.emplace_back("hud_run", HudButton(kGlass, Chevrons));
  pictures.emplace_back("hud_jump", HudButton(kGlass, UpArrow));
  pictures.emplace_back("hud_gunchange", HudButton(kGlass, Swap));
  pictures.emplace_back("hud_ammo", Cartridge());
  pictures.emplace_back("hud_health", Health());
  for (const auto& [name, picture] : pictures) {
    if (!picture.Write(out / (name + ".png"))) {
      std::fprintf(stderr, "icon_gen: cannot write %s\n", (out / (name + ".png")).c_str());
      return 1;
    }
  }
  return 0;
}
