// Import times: a 99-track cue sheet, and a folder of 20 tagged audio files; both made at start
// in a temporary folder.

#include "AudioFixtures.h"
#include "import/Importer.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Times importPaths on input made at run time. main points this at a temporary folder before any
// benchmark runs, the two writers put their files there without checking the pointer, and each
// benchmark makes its input once, ahead of its timed loop, then imports the same path in every
// iteration.
QTemporaryDir *fixtures = nullptr;

QString writeCueSheet()
{
    QByteArray sheet = "REM GENRE Rock\nREM DATE 2001\nPERFORMER \"The Band\"\n"
                       "TITLE \"A Long Album\"\nFILE \"album.flac\" WAVE\n";
    // Tracks start two minutes apart: track 7 gives "TRACK 07" and "INDEX 01 14:00:00". The width
    // of 2 is only a minimum, so track 99 starts at 198:00:00.
    for (int track = 1; track <= 99; ++track) {
        sheet += QStringLiteral("  TRACK %1 AUDIO\n    TITLE \"Song title number %1\"\n"
                                "    PERFORMER \"The Band\"\n    INDEX 01 %2:00:00\n")
                     .arg(track, 2, 10, QLatin1Char('0'))
                     .arg(track * 2, 2, 10, QLatin1Char('0'))
                     .toUtf8();
    }
    const QString path = fixtures->filePath("album.cue");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sheet) != sheet.size())
        std::abort();
    return path;
}

QString writeAudioFolder(AudioFixtures &audio)
{
    const QString folder = fixtures->filePath("album");
    QDir().mkpath(folder);
    for (int track = 1; track <= 20; ++track) {
        const QString name =
            QStringLiteral("%1/%2 Song.flac").arg(folder).arg(track, 2, 10, QLatin1Char('0'));
        const QMap<QString, QString> tags = {{"TITLE", QStringLiteral("Song %1").arg(track)},
                                             {"ARTIST", "The Band"},
                                             {"ALBUMARTIST", "The Band"},
                                             {"ALBUM", "The Album"},
                                             {"TRACKNUMBER", QString::number(track)},
                                             {"DISCNUMBER", "1"}};
        if (!audio.copy("flac", name, tags))
            std::abort();
    }
    return folder;
}

void CueSheet99(benchmark::State &state)
{
    // Static because the library may call this function several times while it settles on an
    // iteration count; later calls reuse the sheet.
    static const QString sheet = writeCueSheet();
    for (auto _ : state) {
        const CoverDraft draft = importPaths({sheet});
        // An import that loses tracks is reported as an error, not as a fast time.
        if (draft.tracks.size() != 99)
            state.SkipWithError("not 99 tracks");
        benchmark::DoNotOptimize(draft.tracks.constData());
    }
}

void AudioFolder20(benchmark::State &state)
{
    static AudioFixtures audio;
    static const QString folder = audio.make() ? writeAudioFolder(audio) : QString();
    // writeAudioFolder returns a path or aborts, so an empty string means audio.make() failed. The
    // static keeps that result, and later calls report the error again.
    if (folder.isEmpty()) {
        state.SkipWithError(qPrintable(audio.error()));
        return;
    }
    for (auto _ : state) {
        const CoverDraft draft = importPaths({folder});
        if (draft.tracks.size() != 20)
            state.SkipWithError("not 20 tracks");
        benchmark::DoNotOptimize(draft.tracks.constData());
    }
}

} // namespace

BENCHMARK(CueSheet99)->Unit(benchmark::kMillisecond);
BENCHMARK(AudioFolder20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    fixtures = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The folder and its files go when dir is destroyed on return, so the pointer is cleared
    // first.
    fixtures = nullptr;
    return 0;
}
