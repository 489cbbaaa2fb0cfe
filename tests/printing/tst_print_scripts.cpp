// Titles in every common script and emoji, printed through the CUPS test printer and read back
// from the PDF it writes: real glyphs in the faces installed for them, each line inside the back
// card, the numbers of right-to-left lines where the others have theirs, and the emoji drawn
// with and without the colour emoji face.

#include "BatchRun.h"
#include "PdfOutput.h"
#include "ScriptFixtures.h"
#include "layout/SheetFrames.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A word pdftotext found, in 0.1 mm on the page.
struct Word
{
    QString text;
    QRectF box;
};

QList<Word> words(const QString &pdf)
{
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    constexpr double UnitsPerPoint = 254.0 / 72;
    QList<Word> found;
    const QString html = pdf::run("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto at = [&](int x, int y) {
            return QPointF(m.captured(x).toDouble(), m.captured(y).toDouble()) * UnitsPerPoint;
        };
        found << Word{m.captured(5), QRectF(at(1, 2), at(3, 4))};
    }
    return found;
}

// A fontconfig set-up that is the system's, less the colour emoji face.
QString withoutColourEmoji(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("fonts.conf");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                   "<fontconfig><include>/etc/fonts/fonts.conf</include>\n"
                   "<selectfont><rejectfont><glob>*NotoColorEmoji*</glob></rejectfont></selectfont>"
                   "</fontconfig>\n");
    return path;
}

} // namespace

class PrintScriptsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_queue;

    // Writes the list to list.txt; its path.
    QString list(const QStringList &lines)
    {
        const QString path = m_dir.filePath("list.txt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(lines.join('\n').toUtf8()) < 0)
            return {};
        return path;
    }

    // Prints the list through the test printer; the PDF it wrote. What the run wrote on stderr
    // goes to `err` where given, and otherwise fails.
    QString print(const QStringList &lines, const QProcessEnvironment &env = batch::environment(),
                  QString *err = nullptr)
    {
        const QStringList before = printed::pdfs();
        const batch::Result r =
            batch::run({"--print", "--artist", "Band", "--title", "Album", list(lines)}, env);
        if (err)
            *err = r.err;
        if (r.exitCode != 0 || (!err && !r.err.isEmpty())) {
            qWarning() << r.exitCode << r.err;
            return {};
        }
        const QStringList found = printed::newPdfs(before, m_queue);
        return found.size() == 1 ? found.front() : QString();
    }

private slots:
    void initTestCase() { QUIREWELL_REQUIRE_TEST_PRINTER(m_queue); }

    void everyScriptIsPrintedWithRealGlyphs()
    {
        QStringList lines{"Morning song"};
        for (const scripts::Title &title : scripts::Titles)
            lines << title.text;
        const QString pdf = print(lines);
        QVERIFY(!pdf.isEmpty());

        // The faces installed for the scripts are in it, as fonts with text behind them.
        const QString fonts = pdf::run("pdffonts", {pdf});
        for (const char *face :
             {"NotoSansCJKjp", "NotoSansCJKkr", "NotoSansDevanagari", "NotoSansThai"})
            QVERIFY2(fonts.contains(face), qPrintable(fonts));

        // The text behind the glyphs, as Qt writes it in a PDF file: the CUPS filters that turn
        // the printer's PDF into PostScript and back may turn a font into a Type 3 one with
        // none (Hebrew among Arabic, on Debian 12's Ghostscript).
        const QString own = m_dir.filePath("own.pdf");
        QCOMPARE(batch::run({"--pdf", own, m_dir.filePath("list.txt")}).exitCode, 0);
        const QString text = pdf::text(own).normalized(QString::NormalizationForm_KC);
        for (int i = 0; i < lines.size(); ++i) {
            // Poppler may set the words of a right-to-left line apart with marks of its own.
            const QString title = lines[i].normalized(QString::NormalizationForm_KC);
            for (const QString &word : title.split(' '))
                QVERIFY2(text.contains(word), qPrintable(QString("%1 in\n%2").arg(word, text)));
        }

        // Each line's number at the left of the card, where the first line has its own, and
        // every word inside the back card.
        const QList<Word> found = words(pdf);
        const QPoint o = pdf::origin();
        const double left = o.x() + SheetFrames::BackCard.x1;
        const double right = o.x() + SheetFrames::BackCard.x2;
        const double top = o.y() - SheetFrames::BackCard.y1;
        const double bottom = o.y() - SheetFrames::BackCard.y2;
        double numberLeft = -1;
        int numbers = 0;
        for (const Word &w : found) {
            if (w.box.top() < top || w.box.top() > bottom || w.box.left() < left ||
                w.box.left() > right)
                continue; // the spines and the front card
            QVERIFY2(w.box.right() <= right && w.box.bottom() <= bottom, qPrintable(w.text));
            if (!QRegularExpression("^\\d+\\.$").match(w.text).hasMatch())
                continue;
            ++numbers;
            if (numberLeft < 0)
                numberLeft = w.box.left();
            QVERIFY2(qAbs(w.box.left() - numberLeft) < 1, qPrintable(w.text));
        }
        QCOMPARE(numbers, lines.size());
    }

    // Copy and search give each title as typed, in every script: no CJK radical for the
    // ideograph a face draws alike, no presentation forms for Arabic letters, the emoji there.
    void ourPdfReadsBackAsTyped_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("ideographs drawn like radicals") << QStringLiteral("青い西の長い月");
        QTest::newRow("more of them") << QStringLiteral("父と水と鳥");
        QTest::newRow("middle dot") << QStringLiteral("「夜・歌」");
        QTest::newRow("Latin with accents") << QStringLiteral("Café Ñandú Øresund");
        QTest::newRow("Cyrillic") << QStringLiteral("Привет мир");
        QTest::newRow("Greek") << QStringLiteral("Καλημέρα κόσμε");
        QTest::newRow("emoji") << QStringLiteral("Smile \U0001F600 \u2764\uFE0F");
        // Right-to-left lines of several items and faces.
        QTest::newRow("Arabic, then Hebrew") << QStringLiteral("أغنية שיר הבוקר");
        QTest::newRow("Hebrew, then Arabic") << QStringLiteral("שיר أغنية");
        QTest::newRow("Arabic around a number") << QStringLiteral("أغنية ٣ الصباح");
        QTest::newRow("Arabic in brackets") << QStringLiteral("أغنية (الصباح)");
        QTest::newRow("Arabic with an emoji") << QStringLiteral("عربي \U0001F600 صباح");
        for (const scripts::Title &title : scripts::Titles)
            QTest::newRow(title.script) << title.text;
    }
    void ourPdfReadsBackAsTyped()
    {
        QFETCH(QString, title);
        const QString pdf = m_dir.filePath("typed.pdf");
        QCOMPARE(batch::run(
                     {"--pdf", pdf, "--artist", title, "--title", "Album", list({"Intro", title})})
                     .exitCode,
                 0);
        // Poppler sets a right-to-left line apart with marks of its own, and puts its words in
        // an order of its own: there, each word as typed.
        QString text = pdf::text(pdf);
        text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E\u2066-\u2069]")));
        // The track line, both spines and the front card.
        if (title.isRightToLeft()) {
            for (const QString &word : title.split(' '))
                QVERIFY2(text.count(word) == 4, qPrintable(word + " in\n" + text));
            return;
        }
        QVERIFY2(text.split('\n').contains("2. " + title), qPrintable(text));
        QCOMPARE(text.count(title), 4);
    }

    // Where each emoji stands, right of the word before it: with the colour emoji face, colour,
    // for the emoji an outline face also has too; without it, ink from an outline face, and
    // the one no outline face has named on stderr (it shows as a box). Our own PDF carries the
    // colour ones as pictures, one each.
    void emojiArePrinted_data()
    {
        QTest::addColumn<bool>("colourFace");
        QTest::newRow("with the colour emoji face") << true;
        QTest::newRow("without it") << false;
    }
    void emojiArePrinted()
    {
        QFETCH(bool, colourFace);
        QTemporaryDir dir;
        QProcessEnvironment env = batch::environment();
        if (!colourFace)
            env.insert("FONTCONFIG_FILE", withoutColourEmoji(dir));
        // From Unicode 6, 9 and 14: Symbola has the first two, no outline face here the third.
        const QStringList lines{"Smile \U0001F600", "Laugh \U0001F923", "Melt \U0001FAE0",
                                "Heart \u2764\uFE0F"};
        QString err;
        const QString pdf = print(lines, env, &err);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(err.contains("U+1FAE0"), !colourFace);
        QCOMPARE(err.count('\n'), colourFace ? 0 : 1);

        const QImage page = printed::render(pdf, true);
        const auto coloured = [&](const QRect &area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = page.pixelColor(x, y);
                    count += c.saturation() > 100 && c.value() > 60;
                }
            return count;
        };
        int checked = 0;
        for (const Word &w : words(pdf)) {
            if (!QStringList{"Smile", "Laugh", "Melt", "Heart"}.contains(w.text))
                continue;
            ++checked;
            const int height = int(w.box.height());
            const QRect after(int(w.box.right()) + height / 6, int(w.box.top()), height, height);
            if (colourFace)
                QVERIFY2(coloured(after) > height, qPrintable(w.text));
            else
                QVERIFY2(printed::darkPixels(page, after) > height, qPrintable(w.text));
        }
        QCOMPARE(checked, lines.size());

        const QString own = m_dir.filePath("own.pdf");
        QCOMPARE(batch::run({"--pdf", own, list(lines)}, env).exitCode, 0);
        const QString images = pdf::run("pdfimages", {"-list", own});
        QCOMPARE(images.count(
                     QRegularExpression("^ *1 +\\d+ +image ", QRegularExpression::MultilineOption)),
                 colourFace ? lines.size() : 0);
    }
};

QTEST_MAIN(PrintScriptsTest)
#include "tst_print_scripts.moc"
