// Writes the game's sound clips, synthesised, as 22050 Hz mono 16-bit WAV files.
//   sound_gen OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound_gen/synth.h"

namespace {

using namespace mm::synth;

// A crack of noise over a low thump; heavier guns ring longer and lower.
Buffer Gunshot(float crackCutoff, float thumpHz, float tail, uint32_t seed) {
  Buffer crack = Noise(tail, seed);
  // The noise is filtered before Decay shapes it, so the filter cannot soften the sharp start the
  // envelope gives the shot.
  LowPass(crack, crackCutoff);
  Decay(crack, 0.001f, tail * 0.12f);
  // The thump falls from twice thumpHz to thumpHz and lasts 0.6 of the tail, so it ends inside the
  // crack. For shot_m1911 that is 360 down to 180 Hz over 0.21 s of a 0.35 s shot.
  Buffer thump = Sweep(tail * 0.6f, thumpHz * 2.0f, thumpHz);
  Decay(thump, 0.002f, tail * 0.1f);
  Gain(thump, 0.6f);
  MixInto(crack, thump, 0);
  return crack;
}

// A 30 ms burst of noise that dies within a few milliseconds. The cutoff is a high-pass, so a
// larger number gives a thinner click: in Reload the slide at 3500 is sharper than the magazine
// going in at 1500.
Buffer Click(float cutoff, uint32_t seed) {
  Buffer b = Noise(0.03f, seed);
  HighPass(b, cutoff);
  Decay(b, 0.0005f, 0.004f);
  return b;
}

// The last click starts at 0.6 s and lasts 0.03 s, so it fits the 0.7 s of silence laid down
// first. Keep that margin when moving a click.
Buffer Reload() {
  Buffer b = Silence(0.7f);
  MixInto(b, Click(2500, 11), 0.0f);   // magazine out
  MixInto(b, Click(1500, 12), 0.35f);  // magazine in
  MixInto(b, Click(3500, 13), 0.6f);   // slide
  return b;
}

// A bolt or pump worked after the shot: two clicks, back and home.
Buffer WithAction(Buffer shot, float at, uint32_t seed) {
  // The second click ends 0.19 s after `at`, so the shot's tail should be longer than at + 0.19.
  // For shot_shotgun that is 0.42 + 0.19 = 0.61 s within a tail of 0.7 s.
  MixInto(shot, Click(1800, seed), at);
  MixInto(shot, Click(2600, seed + 1), at + 0.16f);
  return shot;
}

Buffer PistolReload() {
  Buffer b = Silence(0.9f);
  MixInto(b, Click(2800, 81), 0.0f);   // magazine out
  MixInto(b, Click(1700, 82), 0.45f);  // magazine in
  MixInto(b, Click(3600, 83), 0.75f);  // slide
  return b;
}

// Five clicks in two groups: a pair at the start, then three from 0.9 s on, with the pause between
// them standing for the change of magazine.
Buffer SniperReload() {
  Buffer b = Silence(1.7f);
  MixInto(b, Click(1500, 84), 0.1f);
  MixInto(b, Click(2400, 85), 0.3f);
  MixInto(b, Click(1300, 86), 0.9f);
  MixInto(b, Click(2000, 87), 1.35f);
  MixInto(b, Click(3000, 88), 1.5f);
  return b;
}

// One round or shell pushed home.
Buffer Round(float cutoff, uint32_t seed) {
  Buffer b = Silence(0.3f);
  MixInto(b, Click(cutoff, seed), 0.02f);
  // The second click is the fuller one, its cutoff at 0.6 of the first: 2600 then 1560 for
  // reload_round. It takes seed + 1, so callers leave a gap of two between their seeds.
  MixInto(b, Click(cutoff * 0.6f, seed + 1), 0.12f);
  return b;
}

// Impacts: a short burst of the surface's character.
Buffer Thud(float hz, float seconds, float grit, uint32_t seed) {
  Buffer b = Sweep(seconds, hz * 1.6f, hz);
  Decay(b, 0.001f, seconds * 0.2f);
  Buffer n = Noise(seconds * 0.6f, seed);
  LowPass(n, hz * 8);
  Decay(n, 0.001f, seconds * 0.1f);
  // `grit` sets the noise against the pitched body: 0.5 for wood keeps the tone in front, 1.2 for
  // flesh raises the noise above its own level.
  Gain(n, grit);
  MixInto(b, n, 0);
  return b;
}

Buffer Splash() {
  Buffer b = Noise(0.45f, 91);
  // The two filters leave a band between 300 and 2200 Hz. Swell lets the water rise gradually, and
  // the thud mixed in afterwards keeps its hard start to mark the hit.
  LowPass(b, 2200);
  HighPass(b, 300);
  Swell(b);
  MixInto(b, Thud(140, 0.2f, 0.3f, 92), 0);
  return b;
}

Buffer Crack() {
  Buffer b = Noise(0.2f, 93);
  HighPass(b, 1400);
  Decay(b, 0.0005f, 0.02f);
  MixInto(b, Thud(160, 0.15f, 0.6f, 94), 0);
  return b;
}

// A struck tone of two partials. The upper one sits at about 2.76 times the pitch, not a whole
// multiple, which makes it sound like metal or glass rather than a string.
Buffer Ring(float hz, float halfLife, float seconds) {
  Buffer b = Sweep(seconds, hz, hz * 0.995f);
  Buffer overtone = Sweep(seconds, hz * 2.76f, hz * 2.74f);
  Gain(overtone, 0.4f);
  MixInto(b, overtone, 0);
  // The envelope comes after the mix, so both partials fade together.
  Decay(b, 0.001f, halfLife);
  return b;
}

Buffer BottleBreak() {
  Buffer b = Noise(0.6f, 21);
  HighPass(b, 3000);
  Decay(b, 0.001f, 0.08f);
  // Six shards climb from 2200 to 4450 Hz, one each 0.06 s. The last starts at 0.33 s and ends at
  // 0.48 s, inside the 0.6 s of noise.
  for (int i = 0; i < 6; ++i) {
    Buffer shard = Ring(2200.0f + 450.0f * static_cast<float>(i), 0.03f, 0.15f);
    Gain(shard, 0.3f);
    MixInto(b, shard, 0.03f + 0.06f * static_cast<float>(i));
  }
  return b;
}

// The low-pass follows the voice at eight times its base pitch, so a deep animal is also a duller
// one: 560 Hz for the hippopotamus at 70, 3040 Hz for the wolf at 380.
Buffer Cry(float seconds, float baseHz, float wobbleHz, float roughness, uint32_t seed) {
  Buffer b = Growl(seconds, baseHz, wobbleHz, roughness, seed);
  LowPass(b, baseHz * 8);
  Swell(b);
  return b;
}

Buffer Bite() {
  Buffer b = Noise(0.25f, 31);
  LowPass(b, 900);
  Decay(b, 0.002f, 0.03f);
  MixInto(b, Click(1200, 32), 0.05f);
  return b;
}

Buffer Coins() {
  // Starts with no samples and relies on MixInto to lengthen it. The rings alternate between 2600
  // and 2900 Hz every 0.07 s and overlap, since each lasts 0.3 s.
  Buffer b;
  for (int i = 0; i < 4; ++i) MixInto(b, Ring(2600.0f + 300.0f * static_cast<float>(i % 2), 0.06f, 0.3f), 0.07f * i);
  return b;
}

Buffer Beep() {
  Buffer b = Sweep(0.18f, 880, 880);
  Decay(b, 0.005f, 0.08f);
  return b;
}

Buffer Squish() {
  Buffer b = Noise(0.5f, 41);
  LowPass(b, 500);
  Swell(b);
  // Made apart and mixed in after Swell, so the falling thud keeps its quick attack under the slow
  // squelch.
  Buffer thud = Sweep(0.3f, 120, 50);
  Decay(thud, 0.003f, 0.05f);
  MixInto(b, thud, 0);
  return b;
}

Buffer Pickup() {
  Buffer b = Sweep(0.25f, 600, 1400);
  Decay(b, 0.01f, 0.08f);
  return b;
}

// A short grunt through the teeth: a low growl that swells and dies, over a breath of noise.
Buffer Hurt() {
  Buffer b = Growl(0.32f, 150, 14, 0.5f, 61);
  LowPass(b, 1100);
  Swell(b);
  // The breath joins after the growl's 1100 Hz low-pass and so keeps its own brighter cutoff of
  // 2200.
  Buffer breath = Noise(0.25f, 62);
  LowPass(breath, 2200);
  Decay(breath, 0.01f, 0.06f);
  Gain(breath, 0.4f);
  MixInto(b, breath, 0);
  return b;
}

// A boot on packed earth: a dull thud and a little grit.
Buffer Footstep() {
  Buffer b = Sweep(0.12f, 110, 60);
  Decay(b, 0.002f, 0.025f);
  Buffer grit = Noise(0.1f, 71);
  LowPass(grit, 1800);
  Decay(grit, 0.001f, 0.02f);
  Gain(grit, 0.5f);
  MixInto(b, grit, 0);
  return b;
}

// A level won: a bright arpeggio that climbs an octave and rings on.
Buffer WonSting() {
  Buffer b;
  const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    // The fourth note is longer, louder and slower to fade than the three that lead to it. Notes
    // start 0.1 s apart but last 0.3 s, so they overlap into a chord.
    Buffer note = Ring(notes[i], i == 3 ? 0.22f : 0.09f, i == 3 ? 0.55f : 0.3f);
    Gain(note, i == 3 ? 1.0f : 0.7f);
    MixInto(b, note, 0.1f * static_cast<float>(i));
  }
  return b;
}

// A level lost: two falling notes and a slow slide down, muffled.
Buffer LostSting() {
  Buffer b;
  Buffer first = Sweep(0.28f, 392, 370);
  Decay(first, 0.01f, 0.12f);
  MixInto(b, first, 0);
  Buffer second = Sweep(0.28f, 330, 311);
  Decay(second, 0.01f, 0.12f);
  MixInto(b, second, 0.3f);
  Buffer slide = Sweep(0.7f, 294, 196);
  Decay(slide, 0.02f, 0.3f);
  MixInto(b, slide, 0.6f);
  // Filtering the finished mix muffles both notes and the slide alike.
  LowPass(b, 1400);
  return b;
}

// ---- loops: each plays on from its last sample into its first

constexpr float kAmbienceSeconds = 10;
// Extra sound made beyond the ten seconds and handed to Loop for the join. Beds that span the
// whole loop are therefore 10.25 s long, and a new layer of that kind should be too.
constexpr float kSeam = 0.25f;

// Air moving over open ground: low rumbling noise that rises and falls.
Buffer Wind(float cutoff, float gusts, uint32_t seed) {
  Buffer b = Noise(kAmbienceSeconds + kSeam, seed);
  LowPass(b, cutoff);
  // A second low-pass, half as high again, steepens the roll-off: 420 then 630 Hz for the range.
  LowPass(b, cutoff * 1.5f);
  Wave(b, gusts, 0.7f);
  return b;
}

// A small bird: a few quick rising chirps.
Buffer Bird(float hz, int chirps) {
  Buffer b;
  for (int i = 0; i < chirps; ++i) {
    // Each chirp lasts 0.07 s and they start 0.11 s apart, leaving a gap of 0.04 s. At 3400 Hz a
    // chirp climbs from 2720 to 4250.
    Buffer chirp = Sweep(0.07f, hz * 0.8f, hz * 1.25f);
    Decay(chirp, 0.006f, 0.018f);
    MixInto(b, chirp, 0.11f * static_cast<float>(i));
  }
  return b;
}

// One bird's call: its start in seconds within the loop, its middle pitch and its number of
// chirps.
struct Call {
  float at, hz;
  int chirps;
};

// Mixes the calls into `b` in place. It runs after the wind has been filtered and waved, so the
// birds keep their own brightness and level through the gusts.
void AddBirds(Buffer& b, std::initializer_list<Call> calls, float gain) {
  for (const Call& c : calls) {
    Buffer bird = Bird(c.hz, c.chirps);
    Gain(bird, gain);
    MixInto(b, bird, c.at);
  }
}

Buffer RangeAir() {
  Buffer b = Wind(420, 2, 201);
  AddBirds(b, {{0.8f, 3400, 3}, {3.1f, 2900, 2}, {5.6f, 3800, 4}, {7.9f, 3100, 3}}, 0.5f);
  return Loop(b, kAmbienceSeconds, kSeam);
}

Buffer FarmAir() {
  Buffer b = Wind(360, 1, 202);
  // The second bird answers the first: two chirps from 1.4 s are over by 1.58 s, and the reply
  // comes at 1.8 s.
  AddBirds(b, {{1.4f, 2600, 2}, {1.8f, 2700, 2}, {6.2f, 3300, 3}}, 0.45f);
  Buffer cluck = Growl(0.25f, 420, 18, 0.3f, 203);  // a hen somewhere by the barn
  LowPass(cluck, 2000);
  Swell(cluck);
  Gain(cluck, 0.2f);
  MixInto(b, cluck, 4.3f);
  return Loop(b, kAmbienceSeconds, kSeam);
}

Buffer ForestAir() {
  Buffer b = Wind(300, 3, 204);
  // The leaves are high-passed noise as long as the wind bed, seam included, so the rustle covers
  // the join as well.
  Buffer leaves = Noise(kAmbienceSeconds + kSeam, 205);
  HighPass(leaves, 2500);
  Wave(leaves, 3, 0.9f, 1.0f);
  Gain(leaves, 0.15f);
  MixInto(b, leaves, 0);
  AddBirds(b, {{0.5f, 4200, 5}, {2.2f, 3000, 2}, {3.7f, 3600, 3}, {5.0f, 4400, 4}, {6.8f, 2800, 2}, {8.6f, 3900, 3}},
           0.45f);
  return Loop(b, kAmbienceSeconds, kSeam);
}

Buffer CanyonAir() {
  Buffer b = Wind(520, 2, 206);
  Buffer howl = Sweep(kAmbienceSeconds + kSeam, 240, 250);  // wind through the rocks
  Wave(howl, 2, 1.0f, 2.0f);
  Gain(howl, 0.05f);
  MixInto(b, howl, 0);
  Buffer hawk = Sweep(0.9f, 2300, 1500);
  Swell(hawk);
  Gain(hawk, 0.25f);
  MixInto(b, hawk, 5.5f);
  return Loop(b, kAmbienceSeconds, kSeam);
}

// Water lapping at the quay: waves of low noise, and now and then a slap on the stones.
Buffer DocksAir() {
  Buffer b = Noise(kAmbienceSeconds + kSeam, 207);
  LowPass(b, 650);
  HighPass(b, 70);
  Wave(b, 5, 0.85f);
  for (float at : {1.3f, 3.4f, 5.5f, 7.6f, 9.3f}) {
    // The seed is the slap's time in tenths of a second, 55 for the one at 5.5 s, so each slap has
    // different noise.
    Buffer slap = Noise(0.3f, static_cast<uint32_t>(at * 10));
    LowPass(slap, 1500);
    Decay(slap, 0.02f, 0.06f);
    Gain(slap, 0.7f);
    MixInto(b, slap, at);
  }
  return Loop(b, kAmbienceSeconds, kSeam);
}

// Night: crickets chirping in groups over a breath of wind.
Buffer NightAir() {
  Buffer b = Wind(260, 1, 208);
  Gain(b, 0.5f);
  const float crickets[][2] = {{4400, 0.0f}, {4900, 0.23f}, {4100, 0.41f}};
  for (const auto& [hz, offset] : crickets)
    for (float at = offset; at < kAmbienceSeconds; at += 0.62f)
      for (int k = 0; k < 3; ++k) {
        Buffer pulse = Sweep(0.018f, hz, hz);
        Swell(pulse);
        Gain(pulse, 0.22f);
        // Three pulses of 0.018 s, 0.03 s apart, make one chirp. The latest group starts at 9.92 s
        // and its last pulse ends at 9.998 s, just inside the ten-second loop.
        MixInto(b, pulse, at + 0.03f * static_cast<float>(k));
      }
  return Loop(b, kAmbienceSeconds, kSeam);
}

// The menus' tune: four bars of soft chords with a plucked line over them, two seconds and a half a bar.
Buffer MenuTheme() {
  // A bar has eight steps of 0.3125 s, and the four bars make a loop of ten seconds.
  constexpr float kBar = 2.5f, kStep = kBar / 8;
  const float chords[4][3] = {
      {261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}};
  const int line[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  Buffer b;
  for (int bar = 0; bar < 4; ++bar) {
    const float start = kBar * static_cast<float>(bar);
    for (float hz : chords[bar]) {
      // Pads last 3 s in a bar of 2.5 s, so each chord fades under the next.
      Buffer pad = Sweep(kBar * 1.2f, hz, hz);
      Swell(pad);
      Gain(pad, 0.16f);
      MixInto(b, pad, start);
    }
    // The bass takes the chord's first note an octave down, so each chord must list its root
    // first. The first bar gives 261.6 / 2 = 130.8 Hz.
    Buffer bass = Ring(chords[bar][0] / 2, 0.5f, kBar);
    Gain(bass, 0.45f);
    MixInto(b, bass, start);
    for (int step = 0; step < 8; ++step) {
      // `line` picks the chord note for each step, played an octave above the pads. Steps on the
      // beat are louder than those between.
      Buffer pluck = Ring(chords[bar][line[step]] * 2, 0.12f, 0.6f);
      Gain(pluck, step % 2 ? 0.22f : 0.32f);
      MixInto(b, pluck, start + kStep * static_cast<float>(step));
    }
  }
  LowPass(b, 3200);
  // The last bar's pads run to 10.5 s, past the loop's end, so the mix goes through Wrap with the
  // ten-second length. The low-pass comes first, while that overhang still follows on unbroken.
  return Wrap(b, 4 * kBar);
}

// `name` becomes the file's name without its extension; `make` builds the clip only when called,
// so main holds one clip at a time.
struct Recipe {
  const char* name;
  std::function<Buffer()> make;
};

// Names must be unique, since each one is a file in the same directory. Where a recipe feeds
// WithAction or Round, its seed + 1 is taken too, hence 101, 103, 105, 107, 109.
std::vector<Recipe> Recipes() {
  return {
      {"shot_m1911", [] { return Gunshot(5000, 180, 0.35f, 1); }},
      {"shot_sniper", [] { return WithAction(Gunshot(2600, 85, 0.9f, 3), 0.55f, 101); }},
      {"shot_sniper2", [] { return Gunshot(2800, 95, 0.8f, 8); }},
      {"shot_accuracyl96", [] { return WithAction(Gunshot(2300, 75, 1.0f, 9), 0.6f, 103); }},
      {"shot_barrett", [] { return Gunshot(1800, 55, 1.3f, 10); }},
      {"shot_ak47", [] { return Gunshot(3300, 110, 0.45f, 2); }},
      {"shot_m4", [] { return Gunshot(4000, 130, 0.4f, 12); }},
      {"shot_mp5", [] { return Gunshot(4800, 160, 0.3f, 13); }},
      {"shot_shotgun", [] { return WithAction(Gunshot(2200, 70, 0.7f, 14), 0.42f, 105); }},
      {"reload", Reload},
      {"reload_pistol", PistolReload},
      {"reload_sniper", SniperReload},
      {"reload_round", [] { return Round(2600, 107); }},
      {"reload_shell", [] { return Round(1400, 109); }},
      {"impact_wood", [] { return Thud(220, 0.18f, 0.5f, 111); }},
      {"impact_glass", [] { return Ring(3100, 0.03f, 0.25f); }},
      {"impact_stone", Crack},
      {"impact_metal", [] { return Ring(1900, 0.06f, 0.35f); }},
      {"impact_flesh", [] { return Thud(90, 0.2f, 1.2f, 113); }},
      {"impact_water", Splash},
      {"impact_dirt", [] { return Thud(120, 0.22f, 1.0f, 115); }},
      {"empty_click", [] { return Click(3000, 4); }},
      {"weapon_switch",
       [] {
         Buffer b = Silence(0.3f);
         MixInto(b, Click(2000, 5), 0);
         MixInto(b, Click(2800, 6), 0.18f);
         return b;
       }},
      {"bottle_break", BottleBreak},
      {"metal_ping", [] { return Ring(1250, 0.12f, 0.8f); }},
      {"cry_fox", [] { return Cry(0.6f, 420, 7, 0.3f, 51); }},
      {"cry_deer", [] { return Cry(0.7f, 300, 3, 0.2f, 52); }},
      {"cry_wolf", [] { return Cry(1.4f, 380, 1.5f, 0.1f, 53); }},
      {"cry_hippopotamus", [] { return Cry(1.0f, 70, 4, 0.5f, 54); }},
      {"cry_bear", [] { return Cry(1.1f, 90, 6, 0.6f, 55); }},
      {"cry_gorilla", [] { return Cry(0.9f, 130, 9, 0.4f, 56); }},
      {"cry_cheetah", [] { return Cry(0.5f, 260, 12, 0.5f, 57); }},
      {"cry_lion", [] { return Cry(1.5f, 85, 2.5f, 0.55f, 58); }},
      {"bite", Bite},
      {"ui_click", [] { return Click(1800, 7); }},
      {"coins", Coins},
      {"countdown_beep", Beep},
      {"squish", Squish},
      {"health_pickup", Pickup},
      {"player_hurt", Hurt},
      {"footstep", Footstep},
      {"level_won", WonSting},
      {"level_lost", LostSting},
      {"menu_theme", MenuTheme},
      {"ambience_range", RangeAir},
      {"ambience_farm", FarmAir},
      {"ambience_forest", ForestAir},
      {"ambience_canyon", CanyonAir},
      {"ambience_docks", DocksAir},
      {"ambience_night", NightAir},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_gen OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // A directory that already exists is not an error. Failure arrives in `ec` and ends the run
  // before any sound is made.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sound_gen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  try {
    // Clips are built, converted and written one by one, so a WavError stops at that clip and
    // leaves the earlier files in place.
    for (const auto& r : Recipes()) mm::WriteWavFile(dir / (std::string(r.name) + ".wav"), ToPcm(r.make()));
  } catch (const mm::WavError& e) {
    std::fprintf(stderr, "sound_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
