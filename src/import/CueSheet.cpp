#include "import/CueSheet.h"

#include "import/TextList.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <libcue.h>

#include <memory>

namespace {

struct CdDeleter
{
    void operator()(Cd *cd) const { cd_delete(cd); }
};

std::optional<QString> cdText(Cdtext *text, Pti field)
{
    const char *value = text ? cdtext_get(field, text) : nullptr;
    if (!value || !*value)
        return std::nullopt;
    return QString::fromUtf8(value).trimmed();
}

// libcue numbers its tracks from 1 whatever the sheet says; the sheet's own numbers are the
// ones an untitled track is known by.
QList<int> sheetTrackNumbers(const QString &text)
{
    static const QRegularExpression track(QStringLiteral(R"(^\s*TRACK\s+(\d{1,3})\b)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = track.globalMatch(text); it.hasNext();)
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Each track's FILE, when every track has one and no two share it.
QStringList ownFileNames(Cd *cd, int count)
{
    QStringList names;
    QSet<QString> seen;
    for (int i = 1; i <= count; ++i) {
        const char *file = track_get_filename(cd_get_track(cd, i));
        const QString name = file ? QString::fromUtf8(file) : QString();
        if (name.isEmpty() || seen.contains(name))
            return {};
        seen.insert(name);
        names << name;
    }
    return names;
}

QString withoutExtension(QString fileName)
{
    // Sheets written on Windows name their files with backslashes.
    fileName.replace(u'\\', u'/');
    return QFileInfo(fileName).completeBaseName();
}

} // namespace

std::optional<CoverDraft> parseCueSheet(const QString &text)
{
    // libcue's lexer wants the last line ended.
    const QByteArray bytes = text.toUtf8() + '\n';
    const std::unique_ptr<Cd, CdDeleter> cd(cue_parse_string(bytes.constData()));
    if (!cd)
        return std::nullopt;
    const int count = cd_get_ntrack(cd.get());
    if (count < 1)
        return std::nullopt;

    CoverDraft draft;
    Cdtext *disc = cd_get_cdtext(cd.get());
    draft.artist = cdText(disc, PTI_PERFORMER);
    draft.title = cdText(disc, PTI_TITLE);

    const QList<int> numbers = sheetTrackNumbers(text);
    const QStringList files = ownFileNames(cd.get(), count);
    for (int i = 1; i <= count; ++i) {
        Track *track = cd_get_track(cd.get(), i);
        std::optional<QString> title =
            track ? cdText(track_get_cdtext(track), PTI_TITLE) : std::nullopt;
        if (!title && !files.isEmpty())
            title = withoutExtension(files[i - 1]);
        if (!title || title->isEmpty()) {
            const int number = numbers.size() == count ? numbers[i - 1] : i;
            title = QStringLiteral("Track %1").arg(number);
        }
        draft.tracks << cappedTitle(*title, draft);
    }
    if (draft.artist)
        draft.artist = cappedTitle(*draft.artist, draft);
    if (draft.title)
        draft.title = cappedTitle(*draft.title, draft);
    return draft;
}
