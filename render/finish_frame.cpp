// The last drawing step of a stage frame: everything that lies over the play field, the
// white wipe and the status texts; then the frame is shown unless the caller presents itself.
#include "render/draw.h"
#include "render/frame_layers.h"
#include "render/sprite.h"
#include "shell/dev_hooks.h"
#include "shell/frame.h"

void FinishFrame(GameState& g, uint8_t& skipPresent) {
  render::DrawBossCore(g);
  render::DrawShip(g);
  render::DrawSparksAndFanWave(g);
  g.PicBack.penWidth = 1;
  g.PicBack.drawMode = plat::kDrawCopy;
  render::DrawBossGauge(g);
  render::DrawLastHitGauge(g);
  render::DrawPlayerGaugeFrames(g);
  render::DrawSpreadGuide(g);
  render::DrawPlayerGaugeContents(g);
  DrawWipe(g);
  MeasureFrameRate(g);
  render::DrawStatusTexts(g);
  if (TheDevHooks().stageOverlay) TheDevHooks().stageOverlay(g);  // the developer switches show while active
  render::RestPen(g.PicBack);
  if (skipPresent == 0) PresentFrame(g);
}
