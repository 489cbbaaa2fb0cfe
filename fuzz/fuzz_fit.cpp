// The fit that steps past the sizes a text's least measure rules out, against the fit that
// measures every size: any difference in where they end aborts.
//
// Not run in CI yet: on a 2400 dpi page an Arabic text with control characters measured 2939
// units after the loop that measures every size and 2440 after the one that steps past, at the
// same size and the same steps. Qt's measure of one text at one size then depends on what was
// measured before, so the two loops can differ through it alone.
//
// An input is three bytes of choices, then the text as UTF-8 whatever it is:
//   byte 0: the canvas (a preview picture at 1x or 2x, a page at 300 to 2400 dpi) and whether
//           the width or the height is fitted
//   byte 1: the face
//   byte 2: the start size, 1 to 72 points
//   bytes 3-4: the limit, 1 to 4096 units

#include "FitOracle.h"

#include <QGuiApplication>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Longer texts fit no differently and only slow each run.
constexpr qsizetype MaxText = 200;

const QStringList Faces = {"MS Sans Serif",    "arial",   "Liberation Serif",    "Liberation Mono",
                           "Noto Sans CJK JP", "Symbola", "A face no system has"};

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Made once: a canvas for each target, as the windows and the printer keep theirs.
std::array<std::unique_ptr<oracle::TargetCanvas>, std::size(oracle::Targets)> *canvases;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    // Never destroyed: the fuzzer leaves through exit(), after Qt's own statics may be gone.
    static int argc = 1;
    static char name[] = "fuzz_fit";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    canvases = new std::array<std::unique_ptr<oracle::TargetCanvas>, std::size(oracle::Targets)>;
    for (std::size_t i = 0; i < std::size(oracle::Targets); ++i)
        (*canvases)[i] = std::make_unique<oracle::TargetCanvas>(oracle::Targets[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr std::size_t Choices = 5;
    if (size < Choices)
        return 0;
    const std::size_t target = (data[0] >> 1) % std::size(oracle::Targets);
    const oracle::Measure what = data[0] & 1 ? oracle::Measure::Height : oracle::Measure::Width;
    const QString &face = Faces[data[1] % Faces.size()];
    const int start = 1 + data[2] % 72;
    const int limit = 1 + ((data[3] << 8 | data[4]) % 4096);
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + Choices), qsizetype(size - Choices))
            .left(MaxText);

    Canvas &canvas = (*canvases)[target]->canvas();
    const oracle::FitEnd measured = oracle::fit(canvas, face, text, start, limit, what, false);
    const oracle::FitEnd past = oracle::fit(canvas, face, text, start, limit, what, true);
    if (!(measured == past)) {
        std::fprintf(stderr,
                     "%s, %s, %d pt, limit %d, %s: every size ends at %d (%d, %d steps), "
                     "stepping past at %d (%d, %d steps)\n",
                     oracle::Targets[target].name, qPrintable(face), start, limit,
                     what == oracle::Measure::Width ? "width" : "height", measured.height,
                     measured.measure, measured.steps, past.height, past.measure, past.steps);
        std::abort();
    }
    return 0;
}
