/*
 * Renders the intro animation as full frames, each with its own palette. ParseLogo reads and
 * checks the source, then BuildLogo turns its times into frame numbers and draws each frame from
 * nothing: stars, then letters, then the studio line and sparks, so later things cover earlier
 * ones. The twinkle and the fade-in change palette entries, while the slides and the glow change
 * pixels. Random places come from fixed seeds.
 */
#include "tools/mkdata/logo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "tools/mkdata/font_source.h"

namespace mkdata {

namespace {

constexpr int kArtWidth = 7, kArtHeight = 9, kScale = 4, kLetterGap = 6;
constexpr int kTitleY = 46;
constexpr int kSubtitleY = 104;
constexpr int kRetracesPerSecond = 70;
constexpr int kSlideFrames = 7;
// Palette entries of the picture.
constexpr int kStar = 90;         // 90..93, twinkling
constexpr int kTitle = 101;       // 101..109, one per art row
constexpr int kShadow = 110;
constexpr int kGlow = 111;        // 111..119, the bright ramp of the sweep
constexpr int kSubtitle = 121;
constexpr int kSpark = 125;       // 125..127, bright to dim
// The prompt band the intro writes into stays free of stars.
constexpr int kCalmTop = 138, kCalmBottom = 168;

using Art = std::array<std::array<bool, kArtWidth>, kArtHeight>;

struct LogoSource {
  int speed = 3, frames = 0;
  double land = 0, landGap = 0, glowStart = 0, glowEnd = 0, subStart = 0, subEnd = 0;
  std::string subtitle;
  std::string fontPath;
  std::vector<Art> letters;
};

// Fixed LCG: the picture is the same on every build.
struct Lcg {
  uint32_t state;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  // The low 8 bits are dropped because the lowest bits of such a generator repeat after a few
  // steps.
  int Below(int n) { return static_cast<int>((Next() >> 8) % static_cast<uint32_t>(n)); }
};

// Lines may come in any order, and speed, land, glow and subtitle may be left out; frames, font
// and at least one letter are required. A repeated key replaces the earlier value, except letter,
// which adds to the title in source order.
LogoSource ParseLogo(const SourceText& source) {
  LogoSource logo;
  const auto& lines = source.lines;
  auto number = [&](const SourceLine& line, const std::string& word, double& out) {
    if (!ParseDouble(word, out) || out < 0) source.Fail(line.number, "'" + word + "' is not a time in seconds");
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    auto words = SplitWords(line.text);
    const std::string& key = words[0];
    if (key == "speed" || key == "frames") {
      int value = 0;
      if (words.size() != 2 || !ParseInt(words[1], value) || value < 1 || value > (key == "speed" ? 70 : 400))
        source.Fail(line.number, key + " is one whole number in range");
      (key == "speed" ? logo.speed : logo.frames) = value;
    } else if (key == "land" || key == "glow") {
      if (words.size() != 3) source.Fail(line.number, key + " takes two times");
      number(line, words[1], key == "land" ? logo.land : logo.glowStart);
      number(line, words[2], key == "land" ? logo.landGap : logo.glowEnd);
    } else if (key == "subtitle") {
      if (words.size() < 4) source.Fail(line.number, "subtitle takes two times and a text");
      number(line, words[1], logo.subStart);
      number(line, words[2], logo.subEnd);
      // The text is cut from the raw line, from its first word to the line's end, so runs of
      // spaces inside it stay as typed.
      size_t at = line.text.find(words[3], line.text.find(words[2]) + words[2].size());
      logo.subtitle = line.text.substr(at);
    } else if (key == "font") {
      if (words.size() != 2) source.Fail(line.number, "expected 'font FILE'");
      logo.fontPath = (std::filesystem::path(source.file).parent_path() / words[1]).string();
    } else if (key == "letter") {
      Art art{};
      for (int r = 0; r < kArtHeight; ++r) {
        if (i + 1 >= lines.size()) source.Fail(line.number, "a letter has 9 rows");
        // Advancing i here consumes the art rows, so the outer loop goes on after the letter.
        const SourceLine& row = lines[++i];
        if (row.text.size() != kArtWidth)
          source.Fail(row.number, "a letter row has 7 cells, this one has " + std::to_string(row.text.size()));
        for (int c = 0; c < kArtWidth; ++c) {
          if (row.text[c] != '#' && row.text[c] != '.') source.Fail(row.number, "a letter cell is '#' or '.'");
          art[r][c] = row.text[c] == '#';
        }
      }
      logo.letters.push_back(art);
    } else {
      source.Fail(line.number, "unknown line '" + key + "'");
    }
  }
  if (logo.frames == 0) source.Fail(0, "no 'frames' line");
  if (logo.letters.empty() || logo.letters.size() > 9) source.Fail(0, "the title needs 1 to 9 letters");
  if (logo.fontPath.empty()) source.Fail(0, "no 'font FILE' line");
  // 70 frames at speed 3 take 70 * 3 / 70 = 3 seconds.
  double seconds = logo.frames * logo.speed / static_cast<double>(kRetracesPerSecond);
  if (seconds < 2 || seconds > 5) source.Fail(0, "the animation must last 2 to 5 seconds");
  return logo;
}

void SetRgb(kit::Palette& p, int entry, int r, int g, int b) {
  p[3 * entry] = static_cast<uint8_t>(std::clamp(r, 0, 63));
  p[3 * entry + 1] = static_cast<uint8_t>(std::clamp(g, 0, 63));
  p[3 * entry + 2] = static_cast<uint8_t>(std::clamp(b, 0, 63));
}

void Put(kit::Layer& layer, int x, int y, int colour) {
  // Clipping here lets the callers draw without bounds checks: sliding letters, shadows and sparks
  // may reach past the edges.
  if (x >= 0 && x < kit::kScreenWidth && y >= 0 && y < kit::kScreenHeight)
    layer[static_cast<size_t>(y * kit::kScreenWidth + x)] = static_cast<uint8_t>(colour);
}

kit::Palette BasePalette() {
  kit::Palette p{};
  // Title: deep blue at the top through cyan to a white line, then violet.
  const int ramp[kArtHeight][3] = {{12, 22, 52}, {16, 34, 60}, {22, 48, 63}, {40, 58, 63}, {58, 62, 63},
                                   {44, 46, 63}, {38, 30, 60}, {32, 18, 54}, {24, 10, 44}};
  for (int r = 0; r < kArtHeight; ++r) {
    SetRgb(p, kTitle + r, ramp[r][0], ramp[r][1], ramp[r][2]);
    // Both ramps are indexed by art row, so BuildLogo lights a pixel by changing only the base
    // entry.
    SetRgb(p, kGlow + r, 63, 60 - r, 44 + r);
  }
  SetRgb(p, kShadow, 5, 4, 18);
  SetRgb(p, kSpark, 63, 63, 63);
  SetRgb(p, kSpark + 1, 63, 58, 36);
  SetRgb(p, kSpark + 2, 36, 32, 18);
  SetRgb(p, kPromptColour, 52, 58, 63);
  return p;
}

// The font holds 8 row bytes for each of 256 characters, then their widths from 2048 on, then the
// height at 2304; the top bit of a row is its leftmost pixel. Each font pixel becomes 2 by 2, so a
// character of width 6 moves x on by 12. The widths are summed first to centre the line.
void DrawText(kit::Layer& layer, const FontBytes& font, const std::string& text, int y, int colour) {
  int width = 0;
  for (unsigned char c : text) width += 2 * font[2048 + c];
  int x = (kit::kScreenWidth - width) / 2;
  int height = font[2304];
  for (unsigned char c : text) {
    for (int r = 0; r < height; ++r)
      for (int k = 0; k < 8; ++k)
        if (font[8 * c + r] & (0x80 >> k))
          for (int d = 0; d < 4; ++d) Put(layer, x + 2 * k + d % 2, y + 2 * r + d / 2, colour);
    x += 2 * font[2048 + c];
  }
}

// A spark's look over its five frames: a point, a small cross, a wide cross, fading.
void DrawSpark(kit::Layer& layer, int x, int y, int age) {
  // The age indexes both tables, so it must be 0..4; BuildLogo skips older sparks.
  static const int kArm[5] = {1, 2, 4, 3, 1};
  static const int kColour[5] = {kSpark, kSpark, kSpark + 1, kSpark + 2, kSpark + 2};
  Put(layer, x, y, kSpark);
  for (int d = 1; d <= kArm[age]; ++d) {
    int colour = d == 1 ? kColour[age] : kSpark + 2;
    Put(layer, x - d, y, colour);
    Put(layer, x + d, y, colour);
    Put(layer, x, y - d, colour);
    Put(layer, x, y + d, colour);
  }
}

}  // namespace

Logo BuildLogo(const SourceText& source) {
  LogoSource src = ParseLogo(source);
  FontBytes font = BuildFont(ReadSourceText(src.fontPath));
  Logo logo;
  logo.speed = src.speed;
  auto frameAt = [&](double seconds) {
    // At speed 3, 1.5 seconds is 1.5 * 70 / 3 = frame 35.
    return static_cast<int>(std::lround(seconds * kRetracesPerSecond / src.speed));
  };
  const int count = static_cast<int>(src.letters.size());
  const int letterWidth = kArtWidth * kScale;
  const int titleWidth = count * letterWidth + (count - 1) * kLetterGap;
  const int titleX = (kit::kScreenWidth - titleWidth) / 2;
  // Both spans are made at least one frame long, so the divisions by them below never meet 0, even
  // when the times are left out or reversed.
  const int glowFrom = frameAt(src.glowStart), glowTo = std::max(frameAt(src.glowEnd), glowFrom + 1);
  const int subFrom = frameAt(src.subStart), subTo = std::max(frameAt(src.subEnd), subFrom + 1);

  struct Star { int x, y, shade; };
  std::vector<Star> stars;
  Lcg starRng{20261222u};
  while (stars.size() < 150) {
    Star s{starRng.Below(kit::kScreenWidth), starRng.Below(kit::kScreenHeight), starRng.Below(4)};
    // A star in the prompt band is thrown away and another rolled, so the count still reaches 150.
    if (s.y >= kCalmTop && s.y <= kCalmBottom) continue;
    stars.push_back(s);
  }

  const kit::Palette base = BasePalette();
  for (int f = 0; f < src.frames; ++f) {
    formats::FliFrame frame;
    frame.palette = base;
    kit::Layer& px = frame.pixels;
    px.fill(0);

    for (int j = 0; j < 4; ++j) {
      double tw = std::sin(f * 0.55 + j * 1.7);
      int v = 14 + 5 * j + static_cast<int>(std::lround(9 * tw));
      SetRgb(frame.palette, kStar + j, v, v, v + 8);
    }
    for (const Star& s : stars) Put(px, s.x, s.y, kStar + s.shade);

    // This is so far off the screen that outside the sweep only a landing flash can light a pixel.
    double glowCentre = -1e9;
    if (f >= glowFrom && f <= glowTo)
      glowCentre = -60 + (kit::kScreenWidth + 120.0) * (f - glowFrom) / (glowTo - glowFrom);

    for (int i = 0; i < count; ++i) {
      int landing = frameAt(src.land + src.landGap * i);
      int start = landing - kSlideFrames;
      if (f < start) continue;
      double p = std::min(1.0, static_cast<double>(f - start) / kSlideFrames);
      // The cube slows the letter as it arrives: 130 pixels away at the start, 82 one frame later,
      // 0 on landing. Letters with an even index come from above, the others from below.
      double fall = (1 - p) * (1 - p) * (1 - p) * 130.0;
      int y0 = kTitleY + static_cast<int>(std::lround(i % 2 == 0 ? -fall : fall));
      int x0 = titleX + i * (letterWidth + kLetterGap);
      bool flash = f == landing || f == landing + 1;
      // The shadow goes down first, so the face covers it where the two meet.
      for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < kArtHeight; ++r)
          for (int c = 0; c < kArtWidth; ++c) {
            if (!src.letters[i][r][c]) continue;
            for (int dy = 0; dy < kScale; ++dy)
              for (int dx = 0; dx < kScale; ++dx) {
                int x = x0 + c * kScale + dx, y = y0 + r * kScale + dy;
                if (pass == 0) {
                  Put(px, x + 2, y + 2, kShadow);
                  continue;
                }
                // The lit band is about 36 pixels wide and leans: two rows further down it lies
                // one pixel further left. A letter is lit whole on its landing frame and the next.
                bool glowing = flash || std::abs((x - glowCentre) + (y - kTitleY) * 0.5) < 18;
                Put(px, x, y, (glowing ? kGlow : kTitle) + r);
              }
          }
    }

    if (f >= subFrom) {
      double q = std::min(1.0, static_cast<double>(f - subFrom) / (subTo - subFrom));
      // The text's pixels stay the same from frame to frame; only their entry rises from black,
      // through 20, 24, 31 halfway.
      SetRgb(frame.palette, kSubtitle, static_cast<int>(40 * q), static_cast<int>(48 * q), static_cast<int>(63 * q));
      DrawText(px, font, src.subtitle, kSubtitleY, kSubtitle);
      // Sparks around the title, one born every other frame, none in the last frames.
      for (int birth = subFrom; birth <= f && birth < src.frames - 6; birth += 2) {
        // The latest possible birth is frames - 7, whose fifth frame is frames - 3, so the last
        // two frames have no sparks.
        int age = f - birth;
        if (age > 4) continue;
        // Seeding by birth gives a spark the same place in each of its frames without storing it
        // between them.
        Lcg sparkRng{static_cast<uint32_t>(birth) * 7919u + 17u};
        int x = titleX - 6 + sparkRng.Below(titleWidth + 12);
        int y = kTitleY - 6 + sparkRng.Below(kArtHeight * kScale + 12);
        DrawSpark(px, x, y, age);
      }
    }
    logo.frames.push_back(frame);
  }
  return logo;
}

}  // namespace mkdata
