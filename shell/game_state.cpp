/*
 * Replaces the per-enemy tables with n zeroed rows, dropping their old contents, so one index fits
 * them all; enemyCount stays the caller's to set.
 */
#include "shell/game_state.h"

void SizeEnemyTables(GameState& g, int n) {
  auto fresh = [n](auto& table) { table.assign(static_cast<size_t>(n), {}); };
  fresh(g.enemyPos);
  fresh(g.bulletPos);
  fresh(g.bulletAngle);
  fresh(g.bulletState);
  fresh(g.bulletBounces);
  fresh(g.bulletNext);
  fresh(g.bulletSpeed);
  fresh(g.bulletKind);
  fresh(g.enemyHpMax);
  fresh(g.enemyHp);
  fresh(g.enemyBlast);
  fresh(g.enemyPattern);
  fresh(g.enemyFireTimer);
}
