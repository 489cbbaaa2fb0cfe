#include "PreviewImages.h"
#include "cover/CoverState.h"
#include "layout/CoverPreview.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <utility>
#include <vector>

namespace {

// The main window's four previews with a list of numbered tracks of typical length.
struct Previews : PreviewImages
{
    QStringList tracks;
    // This list's share of the drawing state, which outlives a redraw in the program.
    std::vector<int> widths = std::vector<int>(41, 0);

    explicit Previews(int count)
    {
        for (int i = 1; i <= count; ++i)
            tracks << QStringLiteral("%1. Song title number %1").arg(i);
        FontName.clear();
    }
    // A redraw is finished when the bitmaps can be shown.
    void finish()
    {
        for (Image *image : all())
            benchmark::DoNotOptimize(image->bitmap().constBits());
    }

    // Two lists take turns when growth is measured, so each brings its own count and widths.
    Cover cover(const CoverPicture *picture = nullptr) const
    {
        Cover drawn;
        drawn.lines = tracks;
        drawn.artist = QStringLiteral("The Artist");
        drawn.title = QStringLiteral("The Title");
        if (picture)
            drawn.picture = *picture;
        return drawn;
    }
    // As the main window draws, keeping what the redraw measured.
    void drawLeft() { drawLeftWith(nullptr); }
    void drawLeftWith(const CoverPicture *picture)
    {
        std::swap(TrackWidths, widths);
        keepPreviewMeasures(drawLeftAligned(cards(), cover(picture)));
        std::swap(TrackWidths, widths);
        finish();
    }
    void drawCentred()
    {
        std::swap(TrackWidths, widths);
        keepPreviewMeasures(drawCentered(back, front, cover()));
        std::swap(TrackWidths, widths);
        finish();
    }
};

void LeftAligned(benchmark::State &state)
{
    Previews previews(int(state.range(0)));
    for (auto _ : state)
        previews.drawLeft();
}

void Centred(benchmark::State &state)
{
    Previews previews(int(state.range(0)));
    previews.drawLeft();
    for (auto _ : state)
        previews.drawCentred();
}

// A 3000 x 3000 JPEG with a photograph's mix of smooth areas and fine detail, of the size a
// scanned cover has at quality 90; `noise` makes every pixel detail instead, the worst case
// for decoding and encoding.
CoverPicture largePicture(bool noise = false)
{
    QImage image(3000, 3000, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = noise ? int(seed >> 24) : int(seed >> 29);
            const double shade = 0.5 + 0.5 * std::sin(x / 170.0) * std::cos(y / 230.0);
            const int edge = ((x / 300 + y / 300) % 2) * 40;
            line[x] = qRgb(std::clamp(int(200 * shade) + edge + grain, 0, 255),
                           std::clamp(int(120 + 90 * shade) + grain, 0, 255),
                           std::clamp(int(220 - 160 * shade) + edge / 2 + grain, 0, 255));
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpg", 90);
    return CoverPicture{buffer.data(), PictureFormat::Jpeg};
}

// Redraws of 41 tracks with the front card's picture set (1) or not (0); the first draw,
// which decodes and scales the picture, is left out as the program's first draw would be.
void FrontPicture(benchmark::State &state)
{
    Previews previews(41);
    const CoverPicture picture = largePicture();
    const auto draw = [&] { previews.drawLeftWith(state.range(0) ? &picture : nullptr); };
    draw();
    for (auto _ : state)
        draw();
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Growth from 500 to 5,000 tracks. Each iteration times ten redraws of 500 tracks and one of
// 5,000 back to back, about as long each, so that load from other programs falls on both
// alike; the median iteration is reported. Times are this thread's CPU time.
template <void (Previews::*Draw)()> void Growth(benchmark::State &state)
{
    Previews small(500);
    Previews large(5000);
    small.drawLeft();
    large.drawLeft();
    std::vector<double> smallMs, largeMs, growth;
    for (auto _ : state) {
        double start = threadCpuMs();
        for (int i = 0; i < 10; ++i)
            (small.*Draw)();
        smallMs.push_back((threadCpuMs() - start) / 10);
        start = threadCpuMs();
        (large.*Draw)();
        largeMs.push_back(threadCpuMs() - start);
        growth.push_back(largeMs.back() / smallMs.back());
    }
    state.counters["ms500"] = median(smallMs);
    state.counters["ms5000"] = median(largeMs);
    state.counters["growth"] = median(growth);
}

// On a shared machine other work only ever adds time, so the fastest repetition is the
// closest to the redraw's own cost.
double fastest(const std::vector<double> &times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(LeftAligned)
    ->Arg(1)
    ->Arg(41)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(Centred)
    ->Arg(1)
    ->Arg(41)
    ->Arg(500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(FrontPicture)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);
BENCHMARK(Growth<&Previews::drawLeft>)
    ->Name("Growth/LeftAligned")
    ->Iterations(15)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Growth<&Previews::drawCentred>)
    ->Name("Growth/Centred")
    ->Iterations(15)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Writes the benchmark's picture for the batch run's measure, and does nothing else.
    for (const bool noise : {false, true}) {
        const QString write =
            noise ? QStringLiteral("--noise-file=") : QStringLiteral("--picture-file=");
        if (argc == 2 && QString::fromLocal8Bit(argv[1]).startsWith(write)) {
            QFile file(QString::fromLocal8Bit(argv[1]).mid(write.size()));
            return file.open(QIODevice::WriteOnly) && file.write(largePicture(noise).bytes) > 0 ? 0
                                                                                                : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
