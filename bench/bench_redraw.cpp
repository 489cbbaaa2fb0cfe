#include "CoverPreview.h"
#include "CoverState.h"
#include "canvas/Image.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The main window's four previews with a list of numbered tracks of typical length.
struct Previews
{
    Image back{400, 353};
    Image leftSpine{22, 353};
    Image rightSpine{22, 353};
    Image front{361, 353};
    QStringList tracks;

    explicit Previews(int count)
    {
        for (int i = 1; i <= count; ++i)
            tracks << QStringLiteral("%1. Song title number %1").arg(i);
        TrackCount = count;
        TrackWidths.assign(41, 0);
        FontName.clear();
    }
    PreviewCards cards() { return {back, leftSpine, rightSpine, front}; }
    // A redraw is finished when the bitmaps can be shown.
    void finish()
    {
        for (Image *image : {&back, &leftSpine, &rightSpine, &front})
            benchmark::DoNotOptimize(image->bitmap().constBits());
    }
};

void LeftAligned(benchmark::State &state)
{
    Previews previews(int(state.range(0)));
    for (auto _ : state) {
        drawLeftAligned(previews.cards(), previews.tracks, "The Artist", "The Title");
        previews.finish();
    }
}

void Centred(benchmark::State &state)
{
    Previews previews(int(state.range(0)));
    drawLeftAligned(previews.cards(), previews.tracks, "The Artist", "The Title");
    for (auto _ : state) {
        drawCentered(previews.back, previews.front, previews.tracks);
        previews.finish();
    }
}

} // namespace

BENCHMARK(LeftAligned)->Arg(1)->Arg(41)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(Centred)->Arg(1)->Arg(41)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
