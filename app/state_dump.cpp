/*
 * Turns the game state into one JSON object, one field per line, in the order StateToJson lists
 * them. Each member goes to JsonWriter::Field, which writes the key and lets overload resolution
 * pick the Value for the member's type. Arrays and vectors call Value again for each element, so
 * nested tables come out as nested JSON arrays. A writer serves a single dump: the first Field
 * opens the brace and Take closes it.
 */
#include "app/state_dump.h"

#include <sstream>

#include "shell/float_text.h"

namespace {

class JsonWriter {
 public:
  // Adds only the closing brace, so at least one Field must come first for the text to be valid
  // JSON.
  std::string Take() { return out_.str() + "\n}\n"; }

  template <typename T>
  void Field(const char* name, const T& value) {
    // The separator goes before a field, not after it, so the last one leaves no trailing comma.
    out_ << (first_ ? "{\n" : ",\n") << "  \"" << name << "\": ";
    first_ = false;
    Value(value);
  }

 private:
  void Value(float v) {
    out_ << num::ShortestText(v);  // shortest digits that round-trip
  }
  // A stream prints uint8_t as a character; the cast makes 65 come out as 65 and not as A.
  void Value(uint8_t v) { out_ << static_cast<int>(v); }
  void Value(int16_t v) { out_ << v; }
  void Value(int32_t v) { out_ << v; }
  void Value(const Point& p) {
    out_ << "{\"x\":";
    Value(p.x);
    out_ << ",\"y\":";
    Value(p.y);
    out_ << "}";
  }
  void Value(const std::string& s) {
    out_ << '"';
    for (char c : s) {
      if (c == '"' || c == '\\') out_ << '\\' << c;
      else if (static_cast<unsigned char>(c) < 0x20)
        out_ << "\\u00"
             << "0123456789abcdef"[(c >> 4) & 15] << "0123456789abcdef"[c & 15];
      else out_ << c;
    }
    out_ << '"';
  }
  template <typename T, size_t N>
  void Value(const std::array<T, N>& a) {
    out_ << '[';
    for (size_t i = 0; i < N; ++i) {
      if (i) out_ << ',';
      Value(a[i]);
    }
    out_ << ']';
  }
  template <typename T>
  void Value(const std::vector<T>& v) {
    out_ << '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out_ << ',';
      Value(v[i]);
    }
    out_ << ']';
  }

  std::ostringstream out_;
  bool first_ = true;
};

}  // namespace

std::string StateToJson(const GameState& g) {
  JsonWriter w;
// The key is the member's own name, so renaming a member also renames its key in the output.
#define FIELD(name) w.Field(#name, g.name)
  FIELD(loopIndex);
  FIELD(loopIndex2);
  FIELD(lifeUpSound);
  FIELD(stageIndex);
  FIELD(stageState);
  FIELD(stagesCleared);
  FIELD(reflectWalls);
  FIELD(sideLineColor);
  FIELD(bandLineColor);
  FIELD(playerPos);
  FIELD(playerTilt);
  FIELD(shieldMax);
  FIELD(shield);
  FIELD(deathTimer);
  FIELD(shotPos);
  FIELD(shotAngle);
  FIELD(shotState);
  FIELD(shotBounces);
  FIELD(shotNext);
  FIELD(fireCooldown);
  FIELD(shotSpread);
  FIELD(spreadFlash);
  FIELD(energy);
  FIELD(energyMax);
  FIELD(lives);
  FIELD(nextExtendScore);
  FIELD(invulnerable);
  FIELD(fanOrigin);
  FIELD(fanPhase);
  FIELD(fanStock);
  FIELD(fanCharge);
  FIELD(sparkPos);
  FIELD(sparkTimer);
  FIELD(sparkNext);
  FIELD(scrollY);
  FIELD(scrollSpeed);
  FIELD(gateOpen);
  FIELD(bossTriggerY);
  FIELD(bossPos);
  FIELD(bossHpMax);
  FIELD(bossDefeated);
  FIELD(bossDirX);
  FIELD(bossHp);
  FIELD(blinkCounter);
  FIELD(bossBlastStep);
  FIELD(crashPos);
  FIELD(crashTimer);
  FIELD(enemyCount);
  // Before that these keys are left out altogether, not written as empty arrays.
  if (!g.enemyPos.empty()) {  // the per-enemy tables exist only after a stage load
    FIELD(enemyPos);
    FIELD(bulletPos);
    FIELD(bulletAngle);
    FIELD(bulletState);
    FIELD(bulletBounces);
    FIELD(bulletNext);
    FIELD(bulletSpeed);
    FIELD(bulletKind);
    FIELD(enemyHpMax);
    FIELD(enemyHp);
    FIELD(enemyBlast);
    FIELD(enemyPattern);
    FIELD(enemyFireTimer);
  }
  FIELD(activeEnemies);
  FIELD(laserOrigin);
  FIELD(laserOwner);
  FIELD(laserAngle);
  FIELD(laserWidth);
  FIELD(laserDuration);
  FIELD(laserTimer);
  FIELD(laserNext);
  FIELD(wipeStep);
  FIELD(lastHitEnemy);
  FIELD(loopLast);
  FIELD(fpsClock);
  FIELD(fpsFrames);
  FIELD(frameStep);
  FIELD(frameRateMode);
  FIELD(scratchAngle);
  FIELD(rungBase);
  FIELD(bulletLast);
  FIELD(scratchPair);
  FIELD(score);
  FIELD(stageKillPoints);
  FIELD(saveCount);
  FIELD(bossTimer);
  FIELD(highScores);
  FIELD(bossWork);
  FIELD(bossTarget);
  FIELD(scratchPoint);
  FIELD(musicPosText);
  FIELD(musicSeekTo);
  FIELD(specialAlert);
  FIELD(nodeStage);
  FIELD(selectedNode);
  FIELD(frameCounter6);
  FIELD(bulletOutline);
  FIELD(backgroundHatch);
  FIELD(endingKind);
  FIELD(bgmLoop);
  FIELD(lastFrameTick);
#undef FIELD
  return w.Take();
}
