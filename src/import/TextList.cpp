#include "import/TextList.h"

#include "import/ImportLimits.h"

#include <QRegularExpression>

QString withoutTrackNumber(const QString &line)
{
    // "Track 1:", "01 -", "1)", "1.", or a number and a blank; at most three digits, so that a
    // year ("1999 - ...") is left alone.
    static const QRegularExpression number(
        QStringLiteral(R"(^(?:track\s*)?\d{1,3}(?:\s*[.):]|\s*-|\s)\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = line.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!match.hasMatch() || match.capturedLength() == trimmed.size())
        return trimmed;
    return trimmed.mid(match.capturedLength());
}

QString cappedTitle(const QString &title, CoverDraft &draft)
{
    if (title.size() <= ImportLimits::MaxTitleLength)
        return title;
    draft.cut = true;
    ++draft.titlesShortened;
    return title.left(ImportLimits::MaxTitleLength);
}

CoverDraft parseTextList(const QString &text)
{
    CoverDraft draft;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start);
        start = end + 1;
        if (line.trimmed().isEmpty())
            continue;
        // Lines past the cap are only counted, for the notice to say how many.
        if (draft.tracks.size() == ImportLimits::MaxTracks) {
            draft.cut = true;
            ++draft.tracksLeftOut;
            continue;
        }
        draft.tracks << cappedTitle(withoutTrackNumber(line.toString()), draft);
    }
    return draft;
}
