// --list-stock run as a batch, with a stock folder of the test's own: a line for each stock on
// standard output, the user's own winning over the built-in one of the same name, one line on
// standard error for each template refused, exit status 0.

#include "BatchRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What one finished run left behind. Blank lines are dropped from both streams, so the tests
// cannot see them.
struct Listing
{
    // Stays -1 when the run fails to start, crashes or outlasts the 60 seconds, so it matches
    // neither of the statuses expected below.
    int exitCode = -1;
    QStringList out;
    QStringList err;
};

// Runs the program to its end with `dataHome` as its XDG_DATA_HOME, which keeps the stock of
// whoever runs the test out of the listing. `more` follows --list-stock on the command line.
Listing listStock(const QString &dataHome, const QStringList &more = {})
{
    QProcessEnvironment env = batch::environment();
    env.insert("XDG_DATA_HOME", dataHome);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QUIREWELL_BINARY), QStringList{"--list-stock"} + more);
    Listing listing;
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        listing.exitCode = process.exitCode();
    listing.out =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    listing.err = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return listing;
}

TEST(ListStock, listsEveryStockAndNamesEachTemplateRefused)
{
    QTemporaryDir home;
    // QFile::open creates no folders, so this one has to exist first.
    ASSERT_TRUE(QDir(home.path()).mkpath("quirewell/stock"));
    const QString mine = home.filePath("quirewell/stock/mine.xml");
    QFile file(mine);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three cases: a name of its own, a built-in name, and a sheet to refuse, whose 50 mm labels
    // stand 49 mm apart and so overlap by 1 mm. The disc's radii of 58.5 and 20.5 mm are listed as
    // diameters, 117 / 41 mm.
    file.write(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Mine" part="Odd" size="Other" width="100mm" height="150mm" _description="Cards">
    <Label-rectangle width="80mm" height="120mm"><Layout nx="1" ny="1" x0="10mm" y0="15mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Zweckform" part="3654" size="A4" _description="My own">
    <Label-cd radius="58.5mm" hole="20.5mm"><Layout nx="1" ny="2" x0="46.5mm" y0="22mm" dy="137mm"/>
    </Label-cd>
  </Template>
  <Template brand="Mine" part="Broken" size="A4" _description="Overlapping">
    <Label-rectangle width="50mm" height="50mm">
      <Layout nx="2" ny="1" x0="10mm" y0="10mm" dx="49mm" dy="0"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    // Flushes the buffered text to disk before the program reads it.
    file.close();

    const Listing listing = listStock(home.path());
    EXPECT_EQ(listing.exitCode, 0);
    EXPECT_TRUE(listing.out.contains("Hama 50432-1\tA4\t1 label 151 × 121 mm\tCD inlet (front)"))
        << qPrintable(listing.out.mid(0, 5).join('\n'));
    // The user's own sheet of a built-in name, which says so.
    EXPECT_TRUE(listing.out.contains("Zweckform 3654\tA4\t2 discs 117 / 41 mm\tMy own (from "
                                     "mine.xml, over the one in the built-in set)"));
    EXPECT_TRUE(listing.out.contains("Mine Odd\t100 × 150 mm\t1 label 80 × 120 mm\tCards"));
    QStringList names;
    for (const QString &line : listing.out) {
        // Three tabs make four fields: name, paper, labels and description.
        EXPECT_EQ(line.count('\t'), 3) << qPrintable(line);
        names << line.section('\t', 0, 0);
    }
    EXPECT_FALSE(names.contains("Mine Broken"));
    // removeDuplicates returns how many it removed, so 0 means that the user's Zweckform 3654
    // replaced the built-in line.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(
        listing.err.count("quirewell: " + mine + ": Mine Broken: labels 1 and 2 overlap by 1 mm"),
        1)
        << qPrintable(listing.err.join('\n'));
    for (const QString &line : listing.err)
        EXPECT_TRUE(line.startsWith("quirewell: ")) << qPrintable(line);

    // A file named beside --list-stock is refused with status 2, before anything is listed.
    const Listing withFiles = listStock(home.path(), {mine});
    EXPECT_EQ(withFiles.exitCode, 2);
    EXPECT_TRUE(withFiles.out.isEmpty());
}

} // namespace
