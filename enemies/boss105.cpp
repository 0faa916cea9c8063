// Boss pattern 105: fights from behind two gun positions, the two records before it, and makes
// them fire on its behalf. By hit points: a two-armed spiral broken by an aimed stream (above
// 150), curtains straight down and a downward laser (126 to 150), alternating curtains and
// aimed triplets (101 to 125), a comb around the ship's column (51 to 100), and at 50 and
// below the spiral again, alternating its two forms, with aimed shots from sweeping columns.
//
// bossWork(0) counts the spiral steps 0..9 (held at 0 outside the spiral); bossWork(1) is the
// spiral's base heading or the curtain layout toggle. bossTarget.y chooses the spiral form
// (1 closing, 2 opening) and bossTarget.x is the guns' sweeping column counter; neither is
// reset between stages.
#include "enemies/boss_rules.h"
#include "enemies/bosses.h"
#include "enemies/move_enemy.h"
#include "shell/geometry.h"
#include "shell/numeric.h"

namespace {

constexpr int kBossRing = 49;  // the boss's own bullets
constexpr int kGunRing = 25;   // the gun positions' bullets

struct Boss105 {
  GameState& g;
  int e;   // the boss
  int g1;  // gun positions
  int g2;

  float& SpiralForm() { return g.bossTarget.y; }
  float& Column() { return g.bossTarget.x; }
  int16_t& Timer(int r) { return g.enemyFireTimer[r]; }

  void Fire(float speed, double heading, uint8_t kind) {
    SpawnBullet(g, e, g.bossPos, speed, heading, kind, kBossRing);
  }
  // A gun's bullet starting at (x, the gun's y + 5).
  void GunFire(int gun, float x, float speed, double heading, uint8_t kind) {
    SpawnBullet(g, gun, Point{x, g.enemyPos[gun].y}, speed, heading, kind, kGunRing);
  }

  // Sways between x 100 and 200, except while a spiral is running.
  void Drift() {
    if (g.bossWork[0] != 0 || InGatePhase(g)) return;
    SwayStep(g);
    g.enemyPos[e] = g.bossPos;
    TurnAtSwayEdges(g);
  }

  // One pair of the spiral at plus and minus `spread` degrees from the base heading, taken
  // from the ship at the cycle's start.
  void SpiralPair(int spread) {
    if (g.bossWork[0] == 0) g.bossWork[1] = num::StoreInteger(BossAim(g));
    for (int i = 0; i <= 1; ++i) Fire(3.5f, spread * (2 * i - 1) + g.bossWork[1], 1);
    g.bossWork[0] = static_cast<int16_t>(num::Mod(g.bossWork[0] + 1, 10));
    Timer(e) = 3;
  }

  // Five aimed bullets that close the spiral cycle; in the last phase the form flips.
  void AimedStream() {
    for (int i = 0; i <= 4; ++i) Fire(static_cast<float>(4.0 + 0.2 * i), BossAim(g), 0);
    g.bossWork[0] = 0;
    Timer(e) = g.bossHp <= 100 ? 75 : 100;
    if (g.bossHp <= 50) SpiralForm() = static_cast<float>(num::Mod(num::StoreLong(SpiralForm()), 2) + 1);
  }

  void Spiral() {
    const int w = g.bossWork[0];
    if (Timer(e) == 0 && w < 9 && (SpiralForm() == 2.0f || g.bossHp > 180)) {
      SpiralPair((w + 3) * 3);  // opening: 9, 12, ... 33 degrees
    } else if (Timer(e) == 0 && w < 9 && (SpiralForm() == 1.0f || g.bossHp > 150)) {
      SpiralPair((12 - w) * 3);  // closing: 36, 33, ... 12 degrees
    } else if (w == 9) {
      AimedStream();
    }
    ColumnShots();
  }

  // The column of a gun's shot: 150 plus or minus ten times the count, on alternating sides.
  static float ColumnX(float count) {
    const int side = num::Mod(num::StoreLong(count), 2) != 0 ? 1 : -1;
    return static_cast<float>(150 + 10.0 * count * side);
  }

  // A counter at 0 is replaced by the ship's x (that one shot starts far off the screen).
  void RefreshColumn() {
    if (num::IntFloor(Column()) == 0) Column() = g.playerPos.x;
  }

  void AimedColumnShot(int gun, float count) {
    const Point start{ColumnX(count), g.enemyPos[gun].y + 5.0f};
    GunFire(gun, start.x, 4.0f, AngleTo(start, g.playerPos), 1);
  }

  // The guns' aimed shots of the last phase: G1 from the column, G2 (once record e - 3 is
  // gone) from the mirrored column; each holds the other back.
  void ColumnShots() {
    if (g.bossHp > 50) return;
    if (Timer(g1) == 0) {
      RefreshColumn();
      const float c = Column();
      AimedColumnShot(g1, c);
      Column() = static_cast<float>(num::Mod(num::StoreLong(c + 1.0), 25));
      Timer(g1) = 20;
      Timer(g2) = 10;
    }
    // A stage without a record before the guns has nothing left to hold G2 back.
    const bool screenGone = e < 3 || g.enemyHp[e - 3] == 0;
    if (Timer(g2) == 0 && screenGone) {
      RefreshColumn();
      AimedColumnShot(g2, 25 - Column());
      Timer(g2) = 20;
      Timer(g1) = 10;
    }
  }

  // Six or five heavy bullets straight down, layouts in turn, and a narrow downward laser.
  void Curtains() {
    g.bossWork[0] = 0;
    if (Timer(g1) == 0) {
      const int m = static_cast<int>(num::Mod(g.bossWork[1], 2));
      for (int i = 0; i <= 5 - m; ++i) GunFire(g1, static_cast<float>(50 * i + 25 + 25 * m), 3.5f, 180, 1);
      Timer(g1) = 40;
      g.bossWork[1] = static_cast<int16_t>(num::Mod(g.bossWork[1] + 1, 2));
    }
    if (Timer(e) == 0) {
      OpenLaser(g, e, g.enemyPos[e], 75, 3.0f, 180);
      Timer(e) = 200;
    }
  }

  // Ten bullets from G1 with a gap in the middle, then nine from G2 with gaps at 100 and 200;
  // the boss fires aimed triplets.
  void AlternatingCurtains() {
    g.bossWork[0] = 0;
    if (Timer(g1) == 0 && g.bossWork[1] == 0) {
      for (int i = 0; i <= 9; ++i) GunFire(g1, static_cast<float>((i % 5) * 25 + 25 + (i / 5) * 150), 3.5f, 180, 1);
      Timer(g1) = 100;
      Timer(g2) = 50;
      g.bossWork[1] = static_cast<int16_t>(num::Mod(g.bossWork[1] + 1, 2));
    } else if (Timer(g2) == 0 && g.bossWork[1] == 1) {
      for (int i = 0; i <= 8; ++i) GunFire(g2, static_cast<float>((i % 3) * 25 + 25 + (i / 3) * 100), 3.5f, 180, 1);
      Timer(g2) = 100;
      Timer(g1) = 50;
      g.bossWork[1] = static_cast<int16_t>(num::Mod(g.bossWork[1] + 1, 2));
    }
    if (Timer(e) == 0) {
      for (int i = 0; i <= 2; ++i) Fire(static_cast<float>(3.5 + 0.2 * i), BossAim(g), 0);
      Timer(e) = 30;
    }
  }

  // G1 drops five bullets 10 pixels apart around the ship's column; the boss fires heavy
  // aimed triplets, each followed by a quick comb.
  void Comb() {
    g.bossWork[0] = 0;
    SpiralForm() = 1.0f;  // so the last phase begins with the closing spiral
    if (Timer(g1) == 0) {
      for (int i = 0; i <= 4; ++i) GunFire(g1, g.playerPos.x + 10.0f * (i - 2), 3.5f, 180, 0);
      Timer(g1) = 30;
    }
    if (Timer(e) == 0) {
      for (int i = 0; i <= 2; ++i) Fire(static_cast<float>(3.5 + 0.2 * i), BossAim(g), 1);
      Timer(e) = 30;
      Timer(g1) = 5;
    }
  }

  void Run() {
    Drift();
    if (g.bossPos.y < 75 && !InGatePhase(g)) {  // arrival
      g.bossPos.y = g.bossTriggerY + 75;
      return;
    }
    if (InGatePhase(g)) return;
    const int hp = g.bossHp;
    if ((hp > 150 || hp <= 50) && hp != 0) Spiral();
    else if (hp > 125 && hp <= 150) Curtains();
    else if (hp > 100 && hp <= 125) AlternatingCurtains();
    else if (hp > 50 && hp <= 100) Comb();
  }
};

}  // namespace

void MoveBoss105(GameState& g) {
  const int e = g.enemyCount - 1;
  if (e < 2) return;  // a stage too small to hold the two gun positions
  Boss105{g, e, e - 1, e - 2}.Run();
}
