// Golden pictures of a few stage frames, drawn from the game's own generated pictures and
// compared by hash. The status texts are blanked before hashing: their letters come from
// whatever font the machine offers.
//
// The hashes are recorded together with a hash of the pictures; when the pictures are redrawn
// the check is skipped until the hashes are rewritten. When a drawing change is intended, look
// at the frames the failing test writes into its working folder (golden_<scene>.png), then
// rewrite the hashes (which writes the recorded frames there too):
//   SOSHOJIN_UPDATE_GOLDEN=1 build/tests/soshojin_tests --gtest_filter='RenderGolden*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/surface.h"
#include "render/draw.h"
#include "shell/game_state.h"

namespace {

const std::string kPictures = std::string(SOSHOJIN_DATA_DIR) + "/bmp/";
const std::string kGoldenFile = std::string(SOSHOJIN_SOURCE_DIR) + "/tests/golden/render_frames.txt";

uint64_t Fnv(uint64_t h, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 255;
    h *= 1099511628211ULL;
  }
  return h;
}

uint64_t HashArea(const plat::Surface& s, int w, int h, uint64_t seed = 14695981039346656037ULL) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) seed = Fnv(seed, s.pixels[static_cast<size_t>(y) * s.width + x]);
  return seed;
}

std::string Hex(uint64_t v) {
  std::ostringstream out;
  out << std::hex << v;
  return out.str();
}

// The pictures of stage 1, as start-up and the stage loader place them.
bool LoadPictures(GameState& g, std::string* error) {
  const struct {
    plat::Surface* surface;
    int w, h;
    const char* file;
  } sheets[] = {{&g.PicChara, 92, 62, "chara.bmp"},   {&g.PicBG, 302, 402, "bg1.bmp"},
                {&g.PicHatch, 302, 402, "hatch.bmp"}, {&g.PicGate, 302, 152, "gate1.bmp"},
                {&g.PicChips, 162, 112, "chips.bmp"}, {&g.PicCrash, 542, 362, "crash1.bmp"},
                {&g.PicDamage, 92, 42, "dam.bmp"}};
  for (const auto& sheet : sheets) {
    sheet.surface->SetSize(sheet.w, sheet.h);
    if (!plat::LoadBitmap(*sheet.surface, kPictures + sheet.file, error)) return false;
  }
  g.PicBack.SetSize(302, 402);
  g.PicBack.drawMode = plat::kDrawMask;
  return true;
}

uint64_t PicturesHash(const GameState& g) {
  uint64_t h = 14695981039346656037ULL;
  for (const plat::Surface* s :
       {&g.PicChara, &g.PicBG, &g.PicHatch, &g.PicGate, &g.PicChips, &g.PicCrash, &g.PicDamage})
    h = HashArea(*s, s->width, s->height, h);
  return h;
}

// A stage in progress with the usual start values.
void StageStart(GameState& g, int enemies) {
  SizeEnemyTables(g, enemies);
  g.enemyCount = static_cast<uint8_t>(enemies);
  for (auto& p : g.enemyPos) p = {150, -100};
  g.sideLineColor = 0x604020;
  g.bandLineColor = 0x806040;
  g.playerPos = {150, 355};
  g.shieldMax = g.shield = 1000;
  g.energyMax = 500;
  g.energy = 250;
  g.fanCharge = 200;
  g.fanStock = 2;
  g.lives = 5;
  g.shotSpread = 2;
  g.frameStep = 1;
  g.loopLast = 99;
  g.fpsClock[3] = 60;
}

void Enemy(GameState& g, int e, int pattern, float x, float y) {
  g.enemyPattern[e] = static_cast<uint8_t>(pattern);
  g.enemyPos[e] = {x, y};
  g.enemyHp[e] = g.enemyHpMax[e] = 8;
}

void Bullet(GameState& g, int e, int slot, float x, float y, int heading, int state, int kind) {
  g.bulletPos[e][slot] = {x, y};
  g.bulletAngle[e][slot] = static_cast<int16_t>(heading);
  g.bulletState[e][slot] = static_cast<uint8_t>(state);
  g.bulletKind[e][slot] = static_cast<uint8_t>(kind);
}

void Laser(GameState& g, int k, float x, float y, float angle, float width, int duration, int timer) {
  g.laserOrigin[k] = {x, y};
  g.laserAngle[k] = angle;
  g.laserWidth[k] = width;
  g.laserDuration[k] = static_cast<int16_t>(duration);
  g.laserTimer[k] = static_cast<int16_t>(timer);
}

// The closed gate at the start, its guard and the guard's gauge.
void GateScene(GameState& g) {
  StageStart(g, 3);
  g.scrollY = 0;
  g.bossTriggerY = -2400;
  g.bossPos = {131, 75};
  g.bossHp = g.bossHpMax = 30;
  g.bossHp = 21;
  g.blinkCounter = 13;
  g.wipeStep = 96;
}

// The corridor mid-stage: every kind of enemy sprite, bullets flying and bursting with
// outlines, shots, lasers, a spark, the fan wave's arcs, the spread guide and the hatch.
void BattleScene(GameState& g) {
  StageStart(g, 12);
  g.scrollY = 812.3f;
  g.bossTriggerY = -1200;
  g.backgroundHatch = 1;
  g.bulletOutline = 1;
  const int patterns[] = {0, 4, 8, 12, 16, 20, 26, 27, 99, 30, 5};
  for (int e = 0; e < 11; ++e) Enemy(g, e, patterns[e], 30.0f + 24.5f * e, 60.0f + 23 * (e % 4));
  g.enemyPos[8].y = 215;  // the red bar
  g.enemyHp[2] = 0;
  g.enemyBlast[2] = 7;
  for (int j = 0; j < 25; ++j)
    Bullet(g, 1 + j % 5, j, 40.0f + 9.3f * j, 150.0f + 5 * (j % 7), 15 * j, j % 6 == 5 ? 2 + j % 9 : 1, j % 2);
  for (int j = 0; j < 40; ++j) Bullet(g, 11, j, 20.0f + 6.5f * j, 280.0f - 3 * (j % 5), 180 + 9 * j, 1, 1);
  for (int i = 0; i < 30; ++i) {
    g.shotPos[i] = {120.0f + 2.5f * i, 330.0f - 7 * i};
    g.shotAngle[i] = static_cast<int16_t>(-20 + 3 * i);
    g.shotState[i] = static_cast<uint8_t>(i % 8 == 7 ? 2 + i % 11 : 1);
  }
  Laser(g, 0, 60, 40, 160, 6, 200, 200);
  Laser(g, 4, 240, 30, 205, 8, 200, 120);
  Laser(g, 9, 150, 120, 180, 3, 120, 110);
  g.sparkPos[0] = {108, 96};
  g.sparkTimer[0] = 6;
  g.sparkPos[2] = {210, 140};
  g.sparkTimer[2] = 12;
  g.shield = 640;
  g.fanOrigin = {150, 340};
  g.fanPhase = 37;
  g.spreadFlash = 6;
  g.shotSpread = 14;
  g.playerTilt = 1;
  g.lastHitEnemy = 3;
  g.enemyHp[3] = 3;
  g.fanCharge = 1370;
  g.energy = 412;
  g.score = 48210;
}

// After the boss: the closing explosions, the end gate coming down, the boss gauge, the ship
// re-forming and the wipe rising.
void FinaleScene(GameState& g) {
  StageStart(g, 5);
  g.scrollY = 2400;
  g.bossTriggerY = -33.5f;
  g.gateOpen = 55;
  g.bossPos = {150, 75};
  g.bossHp = 0;
  g.bossHpMax = 60;
  g.bossDefeated = 9;
  for (int i = 0; i < 100; i += 7) {
    g.crashPos[i] = {20.0f + 1.3f * i, 40.0f + 2.1f * i};
    g.crashTimer[i] = static_cast<uint8_t>(1 + i % 20);
  }
  g.invulnerable = 1;
  g.deathTimer = 9;
  g.playerPos = {171.5f, 341};
  g.wipeStep = 231;
  g.lives = 2;
}

void DrawStageFrame(GameState& g) {
  // A steady frame-rate text: the measurement sees no time passing.
  g.fpsClock[0] = static_cast<int32_t>(plat::ClockMs());
  g.fpsClock[2] = 0;
  DrawStillFrame(g);
}

// The status texts' corners hold letters of the machine's font: blank them before hashing.
void BlankTexts(plat::Surface& s) {
  auto blank = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = 0;
  };
  blank(0, 0, 70, 18);        // frames per second
  blank(230, 0, 300, 18);     // score
  blank(215, 355, 300, 400);  // ships left, fan waves
}

std::map<std::string, std::string> ReadGolden() {
  std::map<std::string, std::string> golden;
  std::ifstream in(kGoldenFile);
  std::string name, hash;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    if (fields >> name >> hash) golden[name] = hash;
  }
  return golden;
}

void WriteGolden(const std::map<std::string, std::string>& hashes) {
  std::ofstream out(kGoldenFile);
  out << "# Hashes of golden stage frames (tests/render_golden_test.cpp), status texts blanked.\n"
         "# Rewrite with: SOSHOJIN_UPDATE_GOLDEN=1 build/tests/soshojin_tests --gtest_filter='RenderGolden*'\n";
  for (const auto& [name, hash] : hashes) out << name << ' ' << hash << '\n';
}

TEST(RenderGolden, StageFramesMatchTheirHashes) {
  if (!std::filesystem::exists(kPictures + "chara.bmp")) GTEST_SKIP() << "no generated pictures in " << kPictures;
  const bool update = std::getenv("SOSHOJIN_UPDATE_GOLDEN") &&
                      std::string(std::getenv("SOSHOJIN_UPDATE_GOLDEN")) == "1";
  const std::pair<std::string, std::function<void(GameState&)>> scenes[] = {
      {"gate", GateScene}, {"battle", BattleScene}, {"finale", FinaleScene}};

  std::map<std::string, std::string> actual;
  std::map<std::string, plat::Surface> frames;
  std::string picturesHash;
  for (const auto& [name, build] : scenes) {
    GameState g;
    std::string error;
    ASSERT_TRUE(LoadPictures(g, &error)) << error;
    picturesHash = Hex(PicturesHash(g));
    build(g);
    DrawStageFrame(g);
    frames[name] = g.PicBack;
    BlankTexts(g.PicBack);
    actual[name] = Hex(HashArea(g.PicBack, 300, 400));
  }
  actual["pictures"] = picturesHash;

  if (update) {
    WriteGolden(actual);
    std::string error;
    for (const auto& [name, frame] : frames) plat::WritePng(frame, 300, 400, "golden_" + name + ".png", &error);
    std::cout << "rewrote " << kGoldenFile << "; the frames are in golden_*.png\n";
    return;
  }
  const auto golden = ReadGolden();
  ASSERT_FALSE(golden.empty()) << "no golden hashes in " << kGoldenFile << ": run once with SOSHOJIN_UPDATE_GOLDEN=1";
  // The hashes hold for the pictures they were recorded with; new pictures need new hashes.
  if (golden.count("pictures") == 0 || golden.at("pictures") != picturesHash)
    GTEST_SKIP() << "the generated pictures changed since the golden hashes were recorded: look at the frames and "
                    "rewrite the hashes with SOSHOJIN_UPDATE_GOLDEN=1";
  for (const auto& [name, hash] : actual) {
    if (name == "pictures") continue;
    auto it = golden.find(name);
    const bool same = it != golden.end() && it->second == hash;
    if (!same) {
      std::string error;
      plat::WritePng(frames[name], 300, 400, "golden_" + name + ".png", &error);
    }
    EXPECT_TRUE(same) << "frame \"" << name << "\" differs from its golden hash (picture written to golden_" << name
                      << ".png). If the change is intended, rewrite the hashes with SOSHOJIN_UPDATE_GOLDEN=1.";
  }
}

// The same scene drawn twice gives the same picture: nothing of one frame leaks into the next.
TEST(RenderGolden, FramesAreDrawnFromScratch) {
  if (!std::filesystem::exists(kPictures + "chara.bmp")) GTEST_SKIP() << "no generated pictures in " << kPictures;
  GameState g;
  std::string error;
  ASSERT_TRUE(LoadPictures(g, &error)) << error;
  BattleScene(g);
  DrawStageFrame(g);
  const uint64_t first = HashArea(g.PicBack, 300, 400);
  GameState other;
  ASSERT_TRUE(LoadPictures(other, &error)) << error;
  FinaleScene(other);
  DrawStageFrame(other);
  g.PicBack.pixels = other.PicBack.pixels;  // a different picture left in the buffer
  BattleScene(g);
  DrawStageFrame(g);
  EXPECT_EQ(HashArea(g.PicBack, 300, 400), first);
}

}  // namespace
