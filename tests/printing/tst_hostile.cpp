// Hostile texts typed into the real windows, redrawn every way and printed: nothing crashes,
// hangs or reports an error, every text stays inside its card or strip, and the track list
// comes out as it went in.

#include "ErrorReports.h"
#include "PrintedSheet.h"
#include "ProgramRun.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// Ends the whole run when a case outlives its time, naming the case: a fit loop that never
// ends would otherwise only show as the test's time-out.
class Deadline
{
public:
    // The name is copied into the lambda, so the watcher thread can still print it however long
    // the case's own data lives.
    Deadline(const QByteArray &name, std::chrono::seconds limit)
        : m_watch([this, name, limit] {
              std::unique_lock lock(m_mutex);
              // The predicate covers both a spurious wake-up and a case that finished before this
              // thread began to wait. wait_for gives false only if m_finished is still unset when
              // the limit is reached.
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  std::fprintf(stderr, "case \"%s\" still running after %lld s\n", name.constData(),
                               static_cast<long long>(limit.count()));
                  // The thread under test may be stuck in a loop that can't be interrupted from
                  // here, so the whole process goes, and the cases after this one don't run.
                  std::abort();
              }
          })
    {
    }
    // The flag is set under the mutex so that the watcher can't check it, miss the change and then
    // sleep through the notification. The join must follow, because destroying a std::thread that
    // is still joinable terminates the program.
    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Declared last because members are built in this order: the thread starts at once and uses
    // the mutex, the condition and the flag, which must already exist.
    std::thread m_watch;
};

// Unicode category Cc, which is U+0000 to U+001F and U+007F to U+009F. U+0085 therefore counts,
// while U+2028 and the direction overrides U+202D and U+202E don't and go through the input
// method.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate directly followed by a low one is a whole character, and both units are
        // skipped. A high one at the very end fails the size check, which also prevents a read
        // past the end, and is reported as lone by the next branch.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// Replaces a field's text the way a user would: select all, then keys for plain ASCII and an
// input method's commit for everything else (Hebrew, marks, emoji, CJK). What no keyboard
// gives (control characters, lone surrogates) and very long texts are pasted with setText.
void enterText(QLineEdit *edit, const QString &text)
{
    // The length counts UTF-16 units, and 300 itself is still typed: the track of 300 spaces goes
    // in by keys, while zalgo("T", 300) has 301 units and is pasted.
    const bool typeable = text.size() <= 300 && !hasLoneSurrogate(text) &&
                          std::none_of(text.begin(), text.end(), isControl);
    if (!typeable) {
        edit->setText(text);
        return;
    }
    // Emptying the field first matters for an empty text too: nothing is typed afterwards, and the
    // field must not keep what it held before.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QString composed;
    // Sends the collected run as one commit, so the two halves of a surrogate pair never arrive
    // apart. "mixed שלום 123 abc" becomes keys for "mixed ", one commit of four letters, then keys
    // for the rest.
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QApplication::sendEvent(edit, &event);
        composed.clear();
    };
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            // Whatever is waiting must go in before this key, or the characters would change
            // order.
            commit();
            QTest::keyClick(edit, c.toLatin1());
        } else {
            composed += c;
        }
    }
    // A text that ends outside ASCII still has its last run waiting here.
    commit();
}

// Cuts the last copy to reach the exact length, so repeated("la ", 5) gives "la la" and a length
// of 0 gives an empty text. The piece must not be empty when the length is above 0, or the loop
// would never end.
QString repeated(const QString &piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// A base letter under a pile of combining marks, above and below.
QString zalgo(const QString &base, int marks)
{
    QString text;
    for (QChar c : base) {
        text += c;
        // The remainder keeps the marks within U+0300 to U+036F. Since 37 and 112 share no factor,
        // the first 112 marks on a letter all differ: for "T" (84) they begin with U+0354, then
        // U+0309.
        for (int i = 0; i < marks; ++i)
            text += QChar(0x0300 + (i * 37 + c.unicode()) % 0x70);
    }
    return text;
}

QString allControls()
{
    QString text;
    // Starts at 1, since NUL has a track of its own in the control characters case. With the
    // delete character added, the result is 32 characters long.
    for (char16_t c = 1; c < 0x20; ++c)
        text += QChar(c);
    return text + QChar(0x7f);
}

// The edges of a card's frame that some text drew over, with how many of their pixels.
QStringList frameFaults(const char *name, const QImage &card)
{
    const QRect r = card.rect();
    // Walks count pixels from a corner along one edge. Each corner belongs to two edges, so a
    // damaged one is counted in both.
    const auto notBlack = [&](QPoint from, QPoint step, int count) {
        int n = 0;
        for (QPoint p = from; count-- > 0; p += step)
            n += card.pixel(p) != qRgb(0, 0, 0);
        return n;
    };
    const struct
    {
        const char *edge;
        int pixels;
    } edges[] = {{"top", notBlack(r.topLeft(), {1, 0}, r.width())},
                 {"bottom", notBlack(r.bottomLeft(), {1, 0}, r.width())},
                 {"left", notBlack(r.topLeft(), {0, 1}, r.height())},
                 {"right", notBlack(r.topRight(), {0, 1}, r.height())}};
    QStringList faults;
    for (const auto &e : edges)
        if (e.pixels)
            faults << QString("%1: %2 pixels of its %3 edge not black")
                          .arg(name)
                          .arg(e.pixels)
                          .arg(e.edge);
    return faults;
}

// Every text fitted under its limit, unless its font is already at the 1-point floor.
QStringList fitFaults(const QStringList &tracks)
{
    QStringList faults;
    // Reaching the limit already counts as a fault; the text must stay below it. At 1 point there
    // is no smaller size to step down to, so an overlong text is accepted there.
    const auto under = [&](const char *what, Image &card, int measured, int limit) {
        if (measured >= limit && card.font().size() > 1)
            faults << QString("%1: %2 at %3 pt, limit %4")
                          .arg(what)
                          .arg(measured)
                          .arg(card.font().size())
                          .arg(limit);
    };
    Image &back = Form1->Image1->canvas();
    Image &left = Form1->Image2->canvas();
    Image &right = Form1->Image3->canvas();
    Image &front = Form1->Image4->canvas();
    for (Image *card : {&back, &left, &right, &front})
        if (card->font().size() < 1)
            faults << QString("a card's font at %1 pt").arg(card->font().size());
    // Both spines must have the same size, which is why measuring the left one alone is enough
    // below.
    if (left.font().size() != right.font().size())
        faults
            << QString("spines at %1 and %2 pt").arg(left.font().size()).arg(right.font().size());

    under("front artist", front, front.textWidth(Artist + ": "), front.width() - 10);
    under("front title", front, front.textWidth(Title), front.width() - 10);
    // The text runs along the strip, so its height is held against the strip's width and its
    // length against the strip's height.
    const QString spine = Artist + ": " + Title;
    under("spine height", left, left.textHeight(spine), left.width());
    under("spine length", left, left.textWidth(spine), left.height() - 5);
    // An empty list has no tracks[0] to measure. The block's height takes the first line's height
    // for every line.
    if (!tracks.isEmpty()) {
        // Multiplied in 64 bits and capped at INT_MAX, so a very tall block shows as too large
        // instead of overflowing into a small or negative number.
        const qint64 block = qint64(back.textHeight(tracks[0])) * tracks.size();
        under("track block", back, int(std::min<qint64>(block, INT_MAX)), back.height() - 4);
        int widest = 0;
        for (const QString &line : tracks)
            widest = std::max(widest, back.textWidth(line));
        under("widest track line", back, widest, back.width() - 30);
    }
    return faults;
}

// The printed page at 0.1 mm a pixel: dark pixels outside the four frames, which hold every
// text of the sheet.
QStringList pageFaults(const QImage &page, QPoint o)
{
    // Both corners are given in 0.1 mm from the origin o: the back with its spines spans 151 by
    // 118 mm, the front 120.5 by 119.5 mm, and they meet at y = 1280.
    const QRect backAndSpines(QPoint(o.x() + 136, o.y() + 100), QPoint(o.x() + 1646, o.y() + 1280));
    const QRect front(QPoint(o.x() + 136, o.y() + 1280), QPoint(o.x() + 1341, o.y() + 2475));
    const int slack = 3; // antialiased frame lines
    QRect outside;
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QPoint p(x, y);
            if (backAndSpines.adjusted(-slack, -slack, slack, slack).contains(p) ||
                front.adjusted(-slack, -slack, slack, slack).contains(p))
                continue;
            if (printed::dark(page, x, y)) {
                ++count;
                // Uniting with a null rectangle gives the other one, so the first dark pixel
                // starts the bounding box and later ones widen it.
                outside |= QRect(p, QSize(1, 1));
            }
        }
    }
    if (!count)
        return {};
    // The origin is subtracted again, so the reported corners compare directly with the frame
    // numbers above.
    return {QString("%1 dark pixels outside the frames, within (%2, %3)-(%4, %5) in 0.1 mm")
                .arg(count)
                .arg(outside.left() - o.x())
                .arg(outside.top() - o.y())
                .arg(outside.right() - o.x())
                .arg(outside.bottom() - o.y())};
}

} // namespace

// Pointers to members, not to objects: the table needs no Form1 when it is built, and each use
// looks up the preview in the Form1 of that moment.
const struct
{
    const char *name;
    PreviewImage *TForm1::*preview;
} Cards[] = {{"back card", &TForm1::Image1},
             {"left spine", &TForm1::Image2},
             {"right spine", &TForm1::Image3},
             {"front card", &TForm1::Image4}};

// The faults of the cards as they stand, with what was reported since the last look.
QStringList cardFaults(const QStringList &tracks, QStringList &reports)
{
    QStringList faults;
    for (const auto &card : Cards)
        faults << frameFaults(card.name, bitmapOf(Form1->*card.preview));
    faults << fitFaults(tracks);
    // The exchange empties the list, so a report is blamed only on the step that caused it and not
    // on each later one.
    for (const QString &report : std::exchange(reports, {}))
        faults << "reported \"" + report + '"';
    return faults;
}

// The faults of one case, each with the steps after which it showed; the cards of the first
// faulty step are saved for a look.
class Faults
{
public:
    void add(const QString &step, const QStringList &faults)
    {
        // Only the first faulty step saves pictures, since later steps redraw the same cards.
        // Faults of "Print" are about the PDF, which the previews wouldn't show.
        if (!faults.isEmpty() && m_seen.isEmpty() && step != "Print") {
            const QString stem = QDir::temp().filePath(
                QString("tst_hostile-%1-%2").arg(QTest::currentDataTag(), step).replace(' ', '_'));
            for (const auto &card : Cards)
                bitmapOf(Form1->*card.preview).save(stem + "-" + card.name + ".png");
            m_saved = stem + "-*.png";
        }
        for (const QString &fault : faults) {
            // Faults are matched by their whole text, numbers included. The same fault after Left
            // and Center becomes one line ending in "(after Left, Center)", while another pixel
            // count makes a new line.
            auto seen = std::find_if(m_seen.begin(), m_seen.end(),
                                     [&](const auto &entry) { return entry.first == fault; });
            if (seen == m_seen.end())
                m_seen.append({fault, {step}});
            else
                seen->second << step;
        }
    }
    bool isEmpty() const { return m_seen.isEmpty(); }
    QByteArray text() const
    {
        QStringList lines;
        for (const auto &[fault, steps] : m_seen)
            lines << QString("%1 (after %2)").arg(fault, steps.join(", "));
        if (!m_saved.isEmpty())
            lines << "cards saved as " + m_saved;
        return lines.join('\n').toLocal8Bit();
    }

private:
    // A list and not a map, so the faults read in the order in which they first showed.
    QList<std::pair<QString, QStringList>> m_seen;
    QString m_saved;
};

class HostileTest : public QObject
{
    Q_OBJECT

private:
    QStringList m_reports;
    std::unique_ptr<CaughtRun> m_run;

private slots:
    // Qt Test calls this before each data row and cleanup after it, also when the row failed, so
    // every case starts with a new CaughtRun.
    void init()
    {
        m_run = std::make_unique<CaughtRun>(m_reports);
        QVERIFY(m_run->shown());
    }
    void cleanup() { m_run.reset(); }

    void hostileTexts_data()
    {
        QTest::addColumn<QStringList>("tracks");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("face");

        const QString serif = QStringLiteral("DejaVu Serif");
        QTest::newRow("10000-character artist and title")
            << QStringList{"Overture", "Finale"} << repeated("Very Long Artist Name ", 10000)
            << repeated("An Endless Title, ", 10000) << serif;

        QStringList many;
        // The filler is 0 to 22 characters long, so line widths vary and every 23rd track has
        // none.
        for (int i = 1; i <= 2000; ++i)
            many << QString("Track %1 %2").arg(i).arg(repeated("la ", i % 23));
        QTest::newRow("2000 tracks") << many << "Box Set"
                                     << "Complete Recordings" << serif;

        QTest::newRow("everything empty") << QStringList{} << ""
                                          << "" << serif;
        QTest::newRow("empty lines") << QStringList{"", "", ""} << ""
                                     << "" << serif;
        QTest::newRow("only spaces") << QStringList{" ",
                                                    "     ",
                                                    repeated(" ", 300),
                                                    QString(40, QChar(0xa0)),
                                                    QString(20, QChar(0x3000)),
                                                    QString(200, QChar(0x200b))}
                                     << "   "
                                     << " " << serif;

        QTest::newRow("control characters")
            << QStringList{"tab\tinside",
                           "\ttab first",
                           "carriage\rreturn",
                           "two\nlines",
                           "crlf\r\n",
                           allControls(),
                           "nul" + QString(QChar(0)) + "inside",
                           "escape \x1b[31mred\x1b[0m",
                           "next line" + QString(QChar(0x85)),
                           "line" + QString(QChar(0x2028)) + "separator"}
            << "Tab\tArtist\n"
            << allControls() + "Title\r" << serif;

        // Neither override is closed, so each acts up to the end of its line.
        QTest::newRow("right to left")
            << QStringList{"שיר ראשון", "أغنية ثانية", "mixed שלום 123 abc",
                           QString(QChar(0x202e)) + "override to the left",
                           "سلام" + QString(QChar(0x202d)) + "left again"}
            << "להקה"
            << "ألبوم العنوان" << serif;

        QTest::newRow("combining marks") << QStringList{"Cafe\u0301",
                                                        "e\u0301\u0301\u0301\u0301\u0301\u0301",
                                                        zalgo("Zalgo", 12),
                                                        QString(QChar(0x0301)) + "mark first",
                                                        "a" + QString(200, QChar(0x0302)),
                                                        "ring \u20dd"}
                                         << zalgo("Artist", 20) << zalgo("T", 300) << serif;

        QTest::newRow("characters the face lacks")
            << QStringList{"\U0001F3B5 note",
                           "\U0001F468\u200D\U0001F469\u200D\U0001F467 family",
                           "\U0001F1EF\U0001F1F5 flag",
                           "東京の夜",
                           "replacement \ufffd",
                           "lone " + QString(QChar(0xd800)) + " high",
                           "lone " + QString(QChar(0xdc00)) + " low",
                           "private \ue000 unassigned \u0378 " + QString(QChar(0xffff))}
            << "\U0001F3B8\U0001F3B8\U0001F3B8"
            << "音楽 " + QString(QChar(0xdbff)) << "Liberation Serif";
    }

    void hostileTexts()
    {
        QFETCH(QStringList, tracks);
        QFETCH(QString, artist);
        QFETCH(QString, title);
        QFETCH(QString, face);
        // Lives until the function returns, so the 60 seconds cover typing, redrawing and printing
        // together. An early return from a failed check or a skip ends the watcher as well.
        const Deadline deadline(QTest::currentDataTag(), std::chrono::seconds(60));

        QVERIFY(whileModal([] { Form1->Button3Click(); },
                           [&](QWidget *) {
                               for (const QString &track : tracks) {
                                   enterText(Form2->Edit1, track);
                                   // Checked before Return hands the text over, so a character
                                   // lost in typing isn't mistaken for one lost by the track list.
                                   QCOMPARE(Form2->Edit1->text(), track);
                                   QTest::keyClick(Form2->Edit1, Qt::Key_Return);
                               }
                               enterText(Form2->Edit3, artist);
                               enterText(Form2->Edit2, title);
                               QCOMPARE(Form2->Edit3->text(), artist);
                               QCOMPARE(Form2->Edit2->text(), title);
                               // With no track it is disabled, and the close box ends the editor.
                               QTest::mouseClick(Form2->Button1, Qt::LeftButton);
                           }));
        // A failed QCOMPARE in the lambda returns only from the lambda, so the failure has to be
        // asked for here before going on.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!Form2->isVisible());
        QVERIFY2(m_reports.isEmpty(), qPrintable(m_reports.join(" | ")));

        // The editor is expected to number from 1 and leave the rest untouched: an empty second
        // track becomes "2. ".
        QStringList lines;
        for (int i = 0; i < tracks.size(); ++i)
            lines << QString("%1. %2").arg(i + 1).arg(tracks[i]);
        QCOMPARE(Form2->trackLines(), lines);

        // Every action runs whatever the one before did, so that one case shows all it breaks.
        Faults faults;
        if (!tracks.isEmpty())
            faults.add("Continue", cardFaults(lines, m_reports));
        // Answers the font dialog with the case's face, so the click on Font needs no one to
        // choose. The face is captured by reference and is valid only while this function runs.
        Form1->FontDialog1.setChooser(
            [&](const QFont &, QWidget *) { return std::optional<QFont>(QFont(face)); });
        const struct
        {
            const char *name;
            QPushButton *button;
        } actions[] = {
            {"Left", Form1->BitBtn2}, {"Center", Form1->BitBtn1}, {"Font", Form1->Button1}};
        for (const auto &action : actions) {
            QTest::mouseClick(action.button, Qt::LeftButton);
            faults.add(action.name, cardFaults(lines, m_reports));
        }
        QCOMPARE(FontName, face);
        QCOMPARE(Artist, artist);
        QCOMPARE(Title, title);

        const QString queue = printed::testPrinterQueue();
        if (queue.isEmpty()) {
            // Must come before the skip, which would otherwise hide the faults found in the
            // previews.
            QVERIFY2(faults.isEmpty(), faults.text());
            if (printed::inCi())
                QFAIL("the CUPS test printer is not the default printer");
            QSKIP("previews checked; no CUPS test printer to print on");
        }
        // Taken before the click, so that the new PDF can be told from those already there.
        const QStringList before = printed::pdfs();
        QTest::mouseClick(Form1->button4, Qt::LeftButton);
        QStringList printFaults;
        for (const QString &report : std::exchange(m_reports, {}))
            printFaults << "reported \"" + report + '"';
        QCOMPARE(PrintArtist, artist);
        QCOMPARE(PrintTitle, title);
        QCOMPARE(Form2->trackLines(), lines);

        const QStringList pdfs = printed::newPdfs(before, queue);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(printed::pageCount(pdfs[0]), 1);
        const QImage page = printed::render(pdfs[0]);
        QVERIFY(!page.isNull());
        for (const QString &fault : pageFaults(page, printed::origin(queue)))
            printFaults << pdfs[0] + ": " + fault;
        faults.add("Print", printFaults);
        // Judged only now, so that faults from the previews and from the page appear in one
        // message.
        QVERIFY2(faults.isEmpty(), faults.text());
    }
};

QUIREWELL_WINDOWS_TEST_MAIN(HostileTest)
#include "tst_hostile.moc"
