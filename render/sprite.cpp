#include "render/sprite.h"

#include "platform/raster/raster_op.h"

namespace render {

namespace {
bool CellOnSheet(const plat::Surface& sheet, int sx, int sy, int w, int h) {
  return sx >= 0 && sy >= 0 && int64_t{sx} + w <= sheet.UsableWidth() && int64_t{sy} + h <= sheet.UsableHeight();
}
}  // namespace

void DrawMaskedSprite(plat::Surface& dst, int32_t x, int32_t y, int w, int h, const plat::Surface& sheet, int maskX,
                      int maskY, int imageX, int imageY) {
  if (!CellOnSheet(sheet, maskX, maskY, w, h) || !CellOnSheet(sheet, imageX, imageY, w, h)) return;
  // Mask first: the silhouette turns white; then the image's colours land inside it while its
  // white surround leaves the destination as it was. Both copies in one pass.
  plat::MaskedBlt(dst, x, y, w, h, sheet, maskX, maskY, imageX, imageY);
}

}  // namespace render
