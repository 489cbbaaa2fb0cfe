/*
 * Turns a Cover into the indented JSON of a cover file and back again, with one set of keys and
 * one table of case names serving both directions. Saving goes from writeCoverFile() through
 * coverFileBytes(), which leaves out optional keys that hold their defaults. Opening goes from
 * readCoverFile() to parseCoverFile(), which checks size, syntax, format and version before it
 * fills the fields through the small helpers. The helpers give a missing key its default but
 * refuse a wrongly typed one, and complaints on reading leave through refuse() as a
 * CoverFileError. The lines have to be read before what they carry, since lengths and headings are
 * checked against their count.
 */
#include "cover/CoverFile.h"

#include "base/TrackTime.h"
#include "canvas/Picture.h"
#include "cover/TrackLines.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Compared exactly on reading, so a change here would shut out the files already saved.
const QString FormatName = QStringLiteral("quirewell-cover");

namespace Key {
const QString Format = QStringLiteral("format");
const QString Version = QStringLiteral("version");
const QString Lines = QStringLiteral("lines");
const QString Artist = QStringLiteral("artist");
const QString Title = QStringLiteral("title");
const QString FontName = QStringLiteral("fontName");
const QString Centered = QStringLiteral("centered");
const QString SwapSpines = QStringLiteral("swapSpines");
// Beside "lines", only where a line carries more than its text: each line's length in
// milliseconds or null, and the positions of the lines that are headings.
const QString Lengths = QStringLiteral("lengths");
const QString Headings = QStringLiteral("headings");
// Only where it is off.
const QString ShowLengths = QStringLiteral("showLengths");
// An object of the picture's format and its bytes, unchanged, in base64.
const QString Picture = QStringLiteral("picture");
// Only where they are not a jewel case and no crop marks, so older versions read the rest.
const QString Case = QStringLiteral("case");
const QString CropMarks = QStringLiteral("cropMarks");
const QString PictureFormat = QStringLiteral("format");
const QString PictureData = QStringLiteral("data");
const QString Notes = QStringLiteral("notes");
// Only where the cover has its own disc label: diameters and centre in millimetres.
const QString Disc = QStringLiteral("disc");
const QString DiscOuter = QStringLiteral("outer");
const QString DiscInner = QStringLiteral("inner");
const QString DiscCentre = QStringLiteral("centre");
const QString DiscTracks = QStringLiteral("tracks");
} // namespace Key

// One row ties a case to its name, so that caseName() and caseKind() cannot disagree.
struct CaseName
{
    CaseKind kind;
    QString name;
};
// A new CaseKind needs a row here: without one caseName() returns an empty text, and a file saved
// with it would be refused by parseCoverFile(). The names are stored in files, so existing ones
// have to stay as they are.
const CaseName CaseNames[] = {{CaseKind::Jewel, QStringLiteral("jewel")},
                              {CaseKind::Slim, QStringLiteral("slim")},
                              {CaseKind::Dvd, QStringLiteral("dvd")},
                              {CaseKind::Booklet, QStringLiteral("booklet")}};

// Never returns, so callers may use a value right after its check. Both texts go into one arg()
// call: a path that itself contains "%2" is then not filled in with the reason.
[[noreturn]] void refuse(const QString &path, const QString &reason)
{
    throw CoverFileError(QStringLiteral("Cannot open cover \"%1\": %2").arg(path, reason));
}

// A missing key gives an empty text; a key that is there with another type, null included, is
// refused.
QString stringField(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isString())
        refuse(path, QStringLiteral("\"%1\" is not a text").arg(key));
    return value.toString();
}

// A missing key counts as false, so a setting that is on by default needs its own test for the key
// first, as showLengths has in parseCoverFile().
bool boolField(const QJsonObject &object, const QString &key, const QString &path)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        refuse(path, QStringLiteral("\"%1\" is not true or false").arg(key));
    return value.toBool();
}

// Shared by the two size checks of parseCoverFile(); the cap of 4 * 1024 * 1024 bytes is shown as
// 4 MiB.
QString tooLarge()
{
    return QStringLiteral("the file is larger than %1 MiB, not counting a picture")
        .arg(MaxCoverFileBytes / (1024 * 1024));
}

// The picture, checked as every picture the program takes is; none where the key is missing.
std::optional<CoverPicture> pictureField(const QJsonObject &object, const QString &path)
{
    const QJsonValue value = object.value(Key::Picture);
    if (value.isUndefined())
        return std::nullopt;
    // toObject() gives an empty object for any other type, so both lookups are then undefined and
    // the one check below covers each malformed shape.
    const QJsonValue format = value.toObject().value(Key::PictureFormat);
    const QJsonValue data = value.toObject().value(Key::PictureData);
    if (!value.isObject() || !format.isString() || !data.isString())
        refuse(path, QStringLiteral("\"picture\" is not a format and its data"));
    // Measured on the base64 text, before anything is decoded, so an oversized picture costs no
    // decoding.
    if (data.toString().size() > MaxCoverPictureChars)
        refuse(path, QStringLiteral("its picture is larger than %1 MiB")
                         .arg(MaxPictureBytes / (1024 * 1024)));
    // By default Qt skips characters that are not base64 and returns whatever the rest decodes to;
    // with this option damage gives a false result instead.
    const auto bytes = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        refuse(path, QStringLiteral("its picture's data is damaged"));
    const CoverPicture picture{*bytes, format.toString().toLatin1()};
    try {
        // Called only for its refusal: the decoded image is dropped and the stored bytes are kept,
        // so saving the cover again writes the same picture.
        Picture::decode(picture, path);
    } catch (const PictureError &error) {
        refuse(path, QStringLiteral("its picture cannot be used: ") + error.reason());
    }
    return picture;
}

// What each line carries: lengths beside the lines, one for each, and headings by position.
// Anything else, or lengths that do not match the lines, is refused.
QList<LineInfo> lineInfoFields(const QJsonObject &object, qsizetype lines, const QString &path)
{
    const QJsonValue lengths = object.value(Key::Lengths);
    const QJsonValue headings = object.value(Key::Headings);
    if (lengths.isUndefined() && headings.isUndefined())
        return {};
    // Starts as one plain entry for each line, so positions below the line count are valid indexes
    // and a line that neither key mentions stays plain.
    QList<LineInfo> info(lines);
    if (!lengths.isUndefined()) {
        if (!lengths.isArray() || lengths.toArray().size() != lines)
            refuse(path, QStringLiteral("its track lengths do not match its lines"));
        const QJsonArray array = lengths.toArray();
        for (qsizetype i = 0; i < lines; ++i) {
            const QJsonValue length = array[i];
            if (length.isNull())
                continue;
            // The -1 stands in for anything that is not a number. Comparing with the whole part
            // refuses fractions: 1500.5 becomes 1500, which differs.
            const double ms = length.toDouble(-1);
            if (!length.isDouble() || ms != double(qint64(ms)) || ms < 0 || ms > TrackTime::MaxMs)
                refuse(path, QStringLiteral("its track lengths do not match its lines"));
            info[i].lengthMs = int(ms);
        }
    }
    if (!headings.isUndefined()) {
        if (!headings.isArray())
            refuse(path, QStringLiteral("\"headings\" is not a list of line positions"));
        for (const QJsonValue heading : headings.toArray()) {
            const double at = heading.toDouble(-1);
            if (!heading.isDouble() || at != double(qint64(at)) || at < 0 || at >= double(lines) ||
                info[qsizetype(at)].heading || info[qsizetype(at)].lengthMs)
                refuse(path, QStringLiteral("\"headings\" is not a list of line positions"));
            info[qsizetype(at)].heading = true;
        }
    }
    // Lengths that are all null and no headings say nothing, so they become the same empty list as
    // missing keys. Otherwise two covers alike in content would compare as different.
    if (std::all_of(info.cbegin(), info.cend(), [](const LineInfo &i) { return i == LineInfo{}; }))
        return {};
    return info;
}

// Millimetres in tenths; refused past any paper, where they could not be turned into integers.
int discMeasure(const QJsonValue &value, const QString &path)
{
    constexpr double LargestMm = 2000.0;
    const double mm = value.toDouble(-1);
    // The range is checked before the conversion to int; a missing measure arrives as undefined
    // and is refused here too.
    if (!value.isDouble() || mm < 0 || mm > LargestMm)
        refuse(path, QStringLiteral("\"disc\" is not a disc label's measures"));
    // Rounded rather than cut off, so that a measure survives saving: 1171 tenths are written as
    // 117.1 and come back as 1171 even if the product falls just short of it.
    return int(std::lround(mm * 10.0));
}

// Without the key the cover has no label of its own. With it the four measures are required, while
// a missing "tracks" counts as false.
std::optional<DiscLabel> discField(const QJsonObject &object, const QString &path)
{
    const QJsonValue value = object.value(Key::Disc);
    if (value.isUndefined())
        return std::nullopt;
    const QJsonObject disc = value.toObject();
    // Anything but an array becomes an empty one here, which the size check below refuses.
    const QJsonArray centre = disc.value(Key::DiscCentre).toArray();
    if (!value.isObject() || centre.size() != 2)
        refuse(path, QStringLiteral("\"disc\" is not a disc label's measures"));
    DiscLabel label;
    label.outer = discMeasure(disc.value(Key::DiscOuter), path);
    label.inner = discMeasure(disc.value(Key::DiscInner), path);
    label.centreX = discMeasure(centre[0], path);
    label.centreY = discMeasure(centre[1], path);
    label.tracks = boolField(disc, Key::DiscTracks, path);
    // Each diameter has passed its own range check by now; this judges the two together, and its
    // text becomes the reason shown.
    if (const std::optional<QString> fault = discSizeFault(label.outer, label.inner))
        refuse(path, *fault);
    return label;
}

} // namespace

// The keys from "format" to "swapSpines" are always written; the others only where the cover
// departs from the default that parseCoverFile() assumes for a missing key.
QByteArray coverFileBytes(const Cover &cover, const QJsonObject &notes)
{
    QJsonObject object;
    object[Key::Format] = FormatName;
    object[Key::Version] = CoverFileVersion;
    object[Key::Artist] = cover.artist;
    object[Key::Title] = cover.title;
    object[Key::Lines] = QJsonArray::fromStringList(cover.lines);
    object[Key::FontName] = cover.fontName;
    object[Key::Centered] = cover.centered;
    object[Key::SwapSpines] = cover.swapSpines;
    if (!cover.lineInfo.isEmpty()) {
        QJsonArray lengths;
        QJsonArray headings;
        for (qsizetype i = 0; i < cover.lines.size(); ++i) {
            const LineInfo info = lineInfo(cover, i);
            // A default QJsonValue is null, which holds the place of a line without a length:
            // lineInfoFields() refuses a list that is not as long as the lines. A heading, a track
            // of 215000 ms and a track without a length give [null, 215000, null], with headings
            // [0].
            lengths << (info.lengthMs ? QJsonValue(*info.lengthMs) : QJsonValue());
            if (info.heading)
                headings << int(i);
        }
        object[Key::Lengths] = lengths;
        if (!headings.isEmpty())
            object[Key::Headings] = headings;
    }
    if (!cover.showLengths)
        object[Key::ShowLengths] = false;
    if (cover.caseKind != CaseKind::Jewel)
        object[Key::Case] = caseName(cover.caseKind);
    if (cover.cropMarks)
        object[Key::CropMarks] = true;
    if (cover.picture) {
        object[Key::Picture] = QJsonObject{
            {Key::PictureFormat, QString::fromLatin1(cover.picture->format)},
            {Key::PictureData, QString::fromLatin1(cover.picture->bytes.toBase64())},
        };
    }
    if (cover.disc) {
        const DiscLabel &disc = *cover.disc;
        // Tenths of a millimetre are written as millimetres, 1170 as 117; discMeasure() turns them
        // back.
        object[Key::Disc] = QJsonObject{
            {Key::DiscOuter, disc.outer / 10.0},
            {Key::DiscInner, disc.inner / 10.0},
            {Key::DiscCentre, QJsonArray{disc.centreX / 10.0, disc.centreY / 10.0}},
            {Key::DiscTracks, disc.tracks},
        };
    }
    if (!notes.isEmpty())
        object[Key::Notes] = notes;
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Checks run from the outside in, so a file from a newer version is refused for its version and
// not for some field this one misreads. `notes` is set last and stays untouched when the file is
// refused.
Cover parseCoverFile(const QByteArray &bytes, const QString &path, QJsonObject *notes)
{
    // How much of the file is picture is not known before parsing, so this first cap allows for
    // the largest one; the texts are held to their own cap further down.
    if (bytes.size() > MaxCoverFileBytes + MaxCoverPictureChars)
        refuse(path, tooLarge());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        refuse(path, QStringLiteral("damaged at byte %1 (%2)")
                         .arg(parseError.offset)
                         .arg(parseError.errorString()));
    const QJsonObject object = document.object();
    if (!document.isObject() || object.value(Key::Format).toString() != FormatName)
        refuse(path, QStringLiteral("not a Quirewell cover"));

    const QJsonValue version = object.value(Key::Version);
    // toInt() gives 0 for a number that is not whole, so 1.5 fails the comparison; 0 and negative
    // versions fail the last test.
    if (!version.isDouble() || version.toDouble() != double(version.toInt()) || version.toInt() < 1)
        refuse(path, QStringLiteral("the format version is missing or damaged"));
    if (version.toInt() > CoverFileVersion)
        refuse(path, QStringLiteral("made by a newer Quirewell (format version %1; this one "
                                    "reads up to %2)")
                         .arg(version.toInt())
                         .arg(CoverFileVersion));

    Cover cover;
    const QJsonValue lines = object.value(Key::Lines);
    if (!lines.isUndefined() && !lines.isArray())
        refuse(path, QStringLiteral("\"lines\" is not a list"));
    // Counted before the lines are copied. A missing "lines" counts as an empty list and gives a
    // cover without lines.
    if (lines.toArray().size() > MaxCoverLines)
        refuse(path, QStringLiteral("more than %1 track lines").arg(MaxCoverLines));
    for (const QJsonValue line : lines.toArray()) {
        if (!line.isString())
            refuse(path, QStringLiteral("a track line is not a text"));
        cover.lines << line.toString();
    }
    cover.artist = stringField(object, Key::Artist, path);
    cover.title = stringField(object, Key::Title, path);
    cover.fontName = stringField(object, Key::FontName, path);
    cover.centered = boolField(object, Key::Centered, path);
    cover.swapSpines = boolField(object, Key::SwapSpines, path);
    // Needs the lines read above, as their count decides which lengths and positions fit.
    cover.lineInfo = lineInfoFields(object, cover.lines.size(), path);
    // On unless the file says otherwise; boolField() alone would turn a missing key into off.
    cover.showLengths =
        !object.contains(Key::ShowLengths) || boolField(object, Key::ShowLengths, path);
    if (object.contains(Key::Case)) {
        // A key that is there has to match a name in the table, so an empty text is refused as
        // well; only a missing key leaves the jewel case.
        const std::optional<CaseKind> kind = caseKind(stringField(object, Key::Case, path));
        if (!kind)
            refuse(path, QStringLiteral("\"case\" is not a case this version knows"));
        cover.caseKind = *kind;
    }
    cover.cropMarks = boolField(object, Key::CropMarks, path);
    // A missing or malformed picture counts as 0 characters here, so the whole file then has to
    // fit the cap for texts; pictureField() refuses the malformed one afterwards.
    const qint64 pictureChars = object.value(Key::Picture)[Key::PictureData].toString().size();
    if (bytes.size() - pictureChars > MaxCoverFileBytes)
        refuse(path, tooLarge());
    cover.picture = pictureField(object, path);
    cover.disc = discField(object, path);
    // Notes are only ever helpful: damaged ones are none.
    if (notes)
        *notes = object.value(Key::Notes).toObject();
    return cover;
}

QString caseName(CaseKind kind)
{
    for (const CaseName &c : CaseNames)
        if (c.kind == kind)
            return c.name;
    return {};
}

// The match is exact, capitals included: "slim" is found, "Slim" is not.
std::optional<CaseKind> caseKind(const QString &name)
{
    for (const CaseName &c : CaseNames)
        if (c.name == name)
            return c.kind;
    return std::nullopt;
}

// Judges by the part after the last dot, in capitals or not, and does not look inside the file.
bool isCoverFile(const QString &path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("quirewell"), Qt::CaseInsensitive) == 0;
}

void writeCoverFile(const QString &path, const Cover &cover, const QJsonObject &notes)
{
    const QByteArray bytes = coverFileBytes(cover, notes);
    QSaveFile file(path);
    // Throwing before commit() drops the QSaveFile with its temporary file, so the target keeps
    // its old contents.
    const auto fail = [&] {
        throw CoverFileError(
            QStringLiteral("Cannot save cover \"%1\": %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    // A short count is a failure as much as -1 is.
    if (file.write(bytes) != bytes.size())
        fail();
    // Only here does the new file take the target's place, so a failure at this point still has to
    // be reported.
    if (!file.commit())
        fail();
}

Cover readCoverFile(const QString &path, QJsonObject *notes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    // One byte past the cap is enough to know it is too large, whatever the file claims.
    const QByteArray bytes = file.read(MaxCoverFileBytes + MaxCoverPictureChars + 1);
    // read() returns what it has when it fails; without this check a read error would be reported
    // as a damaged cover.
    if (file.error() != QFileDevice::NoError)
        refuse(path, file.errorString());
    return parseCoverFile(bytes, path, notes);
}
