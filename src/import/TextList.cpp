#include "import/TextList.h"

#include "base/TrackTime.h"
#include "import/ImportLimits.h"

#include <QRegularExpression>

QString withoutTrackNumber(const QString &line)
{
    // "Track 1:", "01 -", "1)", "1.", or a number and a blank; at most three digits, so that a
    // year ("1999 - ...") is left alone. After "Track" a blank alone ends nothing: "Track 1 of
    // the year" is a title.
    // A colon before a digit is a time's ("4:44"), never a number's.
    static const QRegularExpression number(
        QStringLiteral(R"(^(?:track\s*\d{1,3}(?:\s*[.)]|\s*:(?!\d)|\s*-)|)"
                       R"(\d{1,3}(?:\s*[.)]|\s*:(?!\d)|\s*-|\s))\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString trimmed = line.trimmed();
    const QRegularExpressionMatch match = number.match(trimmed);
    if (!match.hasMatch() || match.capturedLength() == trimmed.size())
        return trimmed;
    return trimmed.mid(match.capturedLength());
}

TitleAndLength splitLength(const QString &line)
{
    // The time last on the line, after a tab, two spaces or more, or in brackets; a title
    // before it, so that a line that is nothing but a time stays a title.
    static const QRegularExpression spaced(
        QStringLiteral(R"(^(.*\S)(\s+)(%1)\s*$)").arg(TrackTime::Pattern));
    static const QRegularExpression bracketed(
        QStringLiteral(R"(^(.*\S)\s*(?:\((%1)\)|\[(%1)\])\s*$)").arg(TrackTime::Pattern));
    // Nor is a number before a time a title: "1.<tab>4:44" is a track called "4:44".
    static const QRegularExpression numberOnly(
        QStringLiteral(R"(^\s*(?:track\s*)?\d{1,3}\s*[.):-]?$)"),
        QRegularExpression::CaseInsensitiveOption);
    TitleAndLength split{line, std::nullopt};
    if (const QRegularExpressionMatch match = bracketed.match(line); match.hasMatch()) {
        split = {match.captured(1), TrackTime::parse(match.captured(2) + match.captured(3))};
    } else if (const QRegularExpressionMatch match = spaced.match(line); match.hasMatch()) {
        const QString gap = match.captured(2);
        if (gap.contains(u'\t') || gap.size() >= 2)
            split = {match.captured(1), TrackTime::parse(match.captured(3))};
    }
    if (split.lengthMs && numberOnly.match(split.title).hasMatch())
        return {line, std::nullopt};
    return split;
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
        const TitleAndLength track = splitLength(line.toString());
        draft.tracks << cappedTitle(withoutTrackNumber(track.title), draft);
        draft.lengths << track.lengthMs;
    }
    return draft;
}
