// The primitives every frame leans on, at the sizes the game draws them.
#include <benchmark/benchmark.h>

#include "platform/surface.h"

namespace {

plat::Surface Sheet(int w, int h) {
  plat::Surface s;
  s.SetSize(w, h);
  for (size_t i = 0; i < s.pixels.size(); ++i) s.pixels[i] = static_cast<plat::Color>(i * 2654435761u) & 0xFFFFFF;
  return s;
}

// The background copied onto the back buffer: 300 x 400 with SRCCOPY.
void BM_FullScreenCopy(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402), bg = Sheet(302, 402);
  for (auto _ : state) {
    plat::BitBlt(back, 0, 0, 300, 400, bg, 0, 0, plat::SRCCOPY);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenCopy);

// A bullet: mask cell with SRCPAINT, then image cell with SRCAND, 10 x 10 each.
void BM_MaskedSprite10(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402), chips = Sheet(162, 112);
  int x = 0;
  for (auto _ : state) {
    x = (x + 7) % 290;
    plat::BitBlt(back, x, 200, 10, 10, chips, 90, 40, plat::SRCPAINT);
    plat::BitBlt(back, x, 200, 10, 10, chips, 80, 40, plat::SRCAND);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MaskedSprite10);

// A mirrored enemy: the same with a stretch copy of width -20.
void BM_MirroredSprite20(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402), chara = Sheet(92, 62);
  for (auto _ : state) {
    plat::StretchBlt(back, 160, 100, -20, 30, chara, 40, 0, 20, 30, plat::SRCPAINT);
    plat::StretchBlt(back, 160, 100, -20, 30, chara, 60, 0, 20, 30, plat::SRCAND);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MirroredSprite20);

// A laser beam line, 450 pixels along its heading, with pen widths 1 and 3, in mask mode.
void BM_Line450(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.drawMode = plat::kDrawMask;
  back.penWidth = static_cast<int>(state.range(0));
  for (auto _ : state) {
    plat::Line(back, 150, 0, 150 + 450 * 0.3420201f, 450 * 0.9396926f, plat::Rgb(200, 200, 255));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Line450)->Arg(1)->Arg(3);

// The pen line of the laser, leaving out its end point.
void BM_PenLine450(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.drawMode = plat::kDrawCopy;
  back.penColor = plat::Rgb(255, 255, 255);
  for (auto _ : state) {
    plat::PenLine(back, 20, 380, 20 + 450 * 0.6427876f, 380 - 450 * 0.7660444f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PenLine450);

// The bullet outlines: circles of radius 6 and then 4.
void BM_BulletOutlineCircles(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.drawMode = plat::kDrawCopy;
  for (auto _ : state) {
    plat::Circle(back, 150.4f, 200.6f, 6, plat::Rgb(128, 64, 64));
    plat::Circle(back, 150.4f, 200.6f, 4, plat::Rgb(128, 64, 64));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BulletOutlineCircles);

// The fan wave's arc of 120 degrees, radius 100.
void BM_FanArc(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.drawMode = plat::kDrawCopy;
  for (auto _ : state) {
    plat::Arc(back, 150, 350, 100, plat::Rgb(60, 60, 160), 0.5235988f, 2.6179939f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FanArc);

// A line of the status display: 10-point bold text (glyphs are cached after the first frame).
void BM_TextLine(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.fontSize = 10;
  back.textColor = plat::Rgb(255, 255, 255);
  for (auto _ : state) {
    plat::DrawString(back, "SCORE 00123450  残機 3  ステージ 2", 4, 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLine);

// The title: 36-point text, three times.
void BM_TitleText36(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.fontSize = 36;
  for (auto _ : state) {
    for (int i = 0; i < 3; ++i) plat::DrawString(back, "蒼 翔 陣", 55 + 5 * i, 50);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TitleText36);

// The white wipe at its fullest: 400 horizontal lines of 300 pixels.
void BM_FullWipe(benchmark::State& state) {
  plat::Surface back = Sheet(302, 402);
  back.drawMode = plat::kDrawCopy;
  for (auto _ : state) {
    for (int y = 0; y < 400; ++y) plat::Line(back, 0, static_cast<float>(y), 300, static_cast<float>(y), 0xFFFFFF);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullWipe);

}  // namespace
