// Label stock: lengths in the templates' units, the checks every template passes before it is
// offered, the built-in set and the installed glabels-data read whole, and the three places
// the stock comes from.

#include "sheet/StockList.h"
#include "sheet/TemplateReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One PostScript point in millimetres, about 0.3528. The expected values below are worked out with
// it rather than with Length, so a wrong conversion in Length cannot hide itself.
constexpr double Point = 25.4 / 72;
const QString InstalledData = QStringLiteral("/usr/share/libglabels-3.0/templates");

// The only paper names the templates read from memory can use. A template with size="A4" takes its
// 210 by 297 mm from here, while "A44" is refused for want of an entry.
PaperSizes papers()
{
    return {{QStringLiteral("A4"), {QStringLiteral("A4"), Length::mm(210), Length::mm(297)}},
            {QStringLiteral("US-Letter"),
             {QStringLiteral("US-Letter"), Length::in(8.5), Length::in(11)}}};
}

// One template of the labels given, on A4 paper unless told.
QString templateOf(const QString &name, const QString &labels,
                   const QString &paper = QStringLiteral("size=\"A4\""))
{
    // The brand ends at the first space and the part is all the rest, so "Mine Round" gives the
    // brand "Mine" and the part "Round". A name without a space would leave the part empty.
    const QString brand = name.section(' ', 0, 0);
    const QString part = name.section(' ', 1);
    // All four values go in with one arg call, which fills the places in a single pass. Chained
    // calls would take a percent sign and digit inside the labels for a place of their own.
    return QStringLiteral("  <Template brand=\"%1\" part=\"%2\" %3 _description=\"A sheet\">\n"
                          "    <Meta category=\"media\"/>\n%4\n  </Template>\n")
        .arg(brand, part, paper, labels);
}

// Each call makes a whole document with its own root, so several templates must be joined before
// they are wrapped. The XML declaration names no encoding, which means UTF-8, hence toUtf8.
QByteArray templateFile(const QString &templates)
{
    return ("<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + templates + "</Glabels-templates>\n")
        .toUtf8();
}

// The fixed name "Test 1" is what the checks below look for at the start of a refusal, after the
// file's name.
QByteArray oneTemplate(const QString &labels, const QString &paper = QStringLiteral("size=\"A4\""))
{
    return templateFile(templateOf("Test 1", labels, paper));
}

// Two discs of 117 mm, the second one's centre `apart` millimetres below the first one's.
QString twoDiscs(double apart)
{
    // The discs are 117 mm across, so `apart` less 117 is the gap between them: 118 leaves 1 mm
    // free and 116.4 makes them overlap by 0.6 mm. At x0 46.5 mm they stand in the middle of an A4
    // sheet, clear of its edges.
    return QStringLiteral(
               "<Label-cd id=\"0\" radius=\"58.5mm\" hole=\"20.5mm\" waste=\"0\">"
               "<Layout nx=\"1\" ny=\"2\" x0=\"46.5mm\" y0=\"20mm\" dx=\"0\" dy=\"%1mm\"/>"
               "</Label-cd>")
        .arg(apart);
}

// Width and height are text with their unit, so a case can pass bare points or a length far too
// large. `layout` must have its own places filled already.
QString rectangle(const QString &width, const QString &height, const QString &layout)
{
    return QStringLiteral("<Label-rectangle id=\"0\" width=\"%1\" height=\"%2\" round=\"0\">"
                          "%3</Label-rectangle>")
        .arg(width, height, layout);
}

// No file is opened: "test.xml" is only the name that the refusals quote.
TemplateFile read(const QByteArray &xml)
{
    return readTemplates(xml, QStringLiteral("test.xml"), papers());
}

TEST(StockLength, readsEveryUnitOfTheTemplatesAndABareNumberAsPoints)
{
    struct Case
    {
        const char *text;
        double mm;
    };
    // The first six are all one inch: 72 pt, 6 pc, 2.54 cm and 25.4 mm. Spaces around the number
    // and the unit, a minus sign and an exponent are taken too.
    const Case cases[] = {
        {"72", 25.4},
        {"72pt", 25.4},
        {"1in", 25.4},
        {"25.4mm", 25.4},
        {"2.54cm", 25.4},
        {"6pc", 25.4},
        {" 10 mm ", 10},
        {"-3mm", -3},
        {"0", 0},
        {"1e1mm", 10},
        {"166.5", 166.5 * Point},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Length> length = parseLength(QString::fromLatin1(c.text));
        // A failed parse ends the test here, before the empty optional is read below.
        ASSERT_TRUE(length);
        EXPECT_NEAR(length->mm(), c.mm, 1e-9);
    }
    // Some of these would pass a looser parser: "1e400mm" is past the range of a double, "inf" and
    // "nan" are numbers to many readers, "0x10" is hexadecimal, and "1,5mm" has a decimal comma.
    for (const char *wrong :
         {"", "mm", "10px", "10 inch", "1,5mm", "10mmm", "1e400mm", "inf", "nan", "0x10"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(parseLength(QString::fromLatin1(wrong)));
    }
    // Shown lengths are rounded to one decimal and lose a closing zero: 331.56 pt is 116.967 mm,
    // which rounds to 117.0 and is written "117".
    EXPECT_EQ(mmText(Length::mm(117.475)), "117.5");
    EXPECT_EQ(mmText(Length::pt(331.56)), "117");
}

// Each template below is offered, or refused with a line that names the file, its "BRAND PART"
// and says why.
TEST(StockChecks, refuseEachTemplateThatCannotBePrintedOn)
{
    struct Case
    {
        const char *name;
        QByteArray xml;
        const char *refusal; // nullptr: offered
    };
    // Two labels side by side, the first 10 mm from the left and the top; the place left open is
    // the step from one to the next. A label 50 mm wide with a step of 49 mm therefore overlaps
    // its neighbour by 1 mm.
    const QString grid = QStringLiteral("<Layout nx=\"2\" ny=\"1\" x0=\"10mm\" y0=\"10mm\" "
                                        "dx=\"%1\" dy=\"0\"/>");
    // The tolerance is held from both sides: 0.4 mm of overlap or overhang is offered, 0.6 mm
    // refused. At the right edge, 10 + 100.6 + 100 is 210.6 mm on a 210 mm sheet. Discs are
    // measured as circles, not by their boxes: centres 87 and 75.5 mm apart across and down are
    // 115.2 mm apart, 2.3 mm less than the 117.5 mm diameter. The limit of 1000 holds for the
    // product as well as each count: 40 by 26 is 1040 labels, though both counts are allowed.
    const Case cases[] = {
        {"discs 1 mm apart", oneTemplate(twoDiscs(118)), nullptr},
        {"discs in millimetres, inches, centimetres, picas, points",
         oneTemplate(
             QStringLiteral("<Label-cd radius=\"2.3in\" hole=\"2.05cm\">"
                            "<Layout nx=\"1\" ny=\"2\" x0=\"3pc\" y0=\"20mm\" dy=\"360pt\"/>"
                            "</Label-cd>")),
         nullptr},
        {"touching rectangles in bare points",
         oneTemplate(rectangle("100", "100", grid.arg("100"))), nullptr},
        {"a paper of its own",
         oneTemplate(rectangle("50mm", "50mm", grid.arg("50mm")),
                     "size=\"Other\" width=\"120mm\" height=\"70mm\""),
         nullptr},
        {"discs overlapping within the tolerance", oneTemplate(twoDiscs(116.6)), nullptr},
        {"discs overlapping past it", oneTemplate(twoDiscs(116.4)),
         "test.xml: Test 1: labels 1 and 2 overlap by 0.6 mm"},
        {"the data's sheet of three discs 2.3 mm into each other",
         oneTemplate(QStringLiteral("<Label-cd radius=\"166.5pt\" hole=\"58.5pt\" waste=\"9pt\">"
                                    "<Layout nx=\"1\" ny=\"1\" x0=\"0.7cm\" y0=\"0.7cm\"/>"
                                    "<Layout nx=\"1\" ny=\"1\" x0=\"9.4cm\" y0=\"8.25cm\"/>"
                                    "<Layout nx=\"1\" ny=\"1\" x0=\"0.7cm\" y0=\"15.8cm\"/>"
                                    "</Label-cd>"),
                     "size=\"US-Letter\""),
         "labels 1 and 2 overlap by 2.3 mm"},
        {"rectangles 1 mm into each other",
         oneTemplate(rectangle("50mm", "50mm", grid.arg("49mm"))), "overlap by 1 mm"},
        {"a label past the right edge within the tolerance",
         oneTemplate(rectangle("100mm", "50mm", grid.arg("100.4mm"))), nullptr},
        {"a label past the right edge",
         oneTemplate(rectangle("100mm", "50mm", grid.arg("100.6mm"))),
         "test.xml: Test 1: label 2 reaches 0.6 mm past the paper's edge"},
        {"a label above the paper",
         oneTemplate(
             rectangle("50mm", "50mm", "<Layout nx=\"1\" ny=\"1\" x0=\"10mm\" y0=\"-2mm\"/>")),
         "label 1 reaches 2 mm past"},
        {"an unknown unit",
         oneTemplate("<Label-cd radius=\"58.5qq\" hole=\"20mm\">"
                     "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-cd>"),
         "its Label-cd's radius \"58.5qq\" is not a length"},
        {"a missing width",
         oneTemplate(rectangle("50mm", "50mm", grid.arg("60mm")).replace("width=\"50mm\" ", "")),
         "its Label-rectangle has no width"},
        {"a hole wider than the disc",
         oneTemplate("<Label-cd radius=\"20mm\" hole=\"21mm\">"
                     "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/></Label-cd>"),
         "a disc's hole is not inside it"},
        {"an unknown paper", oneTemplate(twoDiscs(118), "size=\"A44\""),
         "its paper \"A44\" is not a size it knows"},
        {"no labels", oneTemplate(""), "test.xml: Test 1: it has no labels"},
        {"too many labels",
         oneTemplate(rectangle("1mm", "1mm",
                               "<Layout nx=\"40\" ny=\"26\" x0=\"0\" y0=\"0\" dx=\"1mm\" "
                               "dy=\"1mm\"/>")),
         "it holds more than 1000 labels"},
        {"a count past any sheet",
         oneTemplate(rectangle("1mm", "1mm",
                               "<Layout nx=\"99999999999\" ny=\"1\" x0=\"0\" "
                               "y0=\"0\"/>")),
         "its Layout's nx \"99999999999\" is not a count of 1 to 1000"},
        {"a length past any paper", oneTemplate(rectangle("1e9mm", "1mm", grid.arg("1mm"))),
         "is longer than 10 m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateFile file = read(c.xml);
        if (!c.refusal) {
            EXPECT_EQ(file.refused, QStringList());
            // The size is asserted before the first stock is read, since an index into an empty
            // vector is undefined.
            ASSERT_EQ(file.stocks.size(), 1u);
            EXPECT_EQ(file.stocks[0].name(), "Test 1");
            continue;
        }
        EXPECT_TRUE(file.stocks.empty());
        // One line for a template, even where it has several faults: the label 1e9 mm wide also
        // overlaps its neighbour and leaves the paper, but only its length is told.
        ASSERT_EQ(file.refused.size(), 1);
        // Checked apart from the reason, because many of the cases give only a fragment of the
        // line.
        EXPECT_TRUE(file.refused[0].startsWith("test.xml: Test 1: "))
            << qPrintable(file.refused[0]);
        EXPECT_TRUE(file.refused[0].contains(QString::fromUtf8(c.refusal)))
            << qPrintable(file.refused[0]);
    }
}

TEST(StockChecks, refuseAFileThatCannotBeReadWithOneLine)
{
    // Two complete documents end to end. The first is sound by itself, yet nothing of it may be
    // offered once the second root makes the file unreadable.
    QByteArray broken = oneTemplate(twoDiscs(118)) + oneTemplate(twoDiscs(118));
    QByteArray cutShort = oneTemplate(twoDiscs(118));
    // The closing tags of the template and the root take 35 bytes, so the cut falls inside the
    // closing tag of Label-cd. The reader is then still within the template and can name it in its
    // refusal.
    cutShort.chop(40);
    QByteArray tooLarge = oneTemplate(twoDiscs(118));
    // The filler is an XML comment placed after the declaration, so the document stays well formed
    // and its size is the one thing to refuse.
    tooLarge.insert(tooLarge.indexOf("<Glabels-templates>"),
                    "<!--" + QByteArray(StockLimits::MaxFileBytes, 'x') + "-->");
    QByteArray tooMany = "<Glabels-templates>";
    // The loop runs to the limit itself and so writes one template too many. They are aliases with
    // no labels, which keeps the file well under the size limit and shows that aliases count as
    // templates.
    for (int i = 0; i <= StockLimits::MaxTemplates; ++i)
        tooMany += "<Template brand=\"A\" part=\"" + QByteArray::number(i) + "\" equiv=\"0\"/>";
    tooMany += "</Glabels-templates>";
    const struct
    {
        const char *name;
        QByteArray xml;
        const char *refusal;
    } cases[] = {
        {"empty", "", "test.xml: it is empty"},
        {"blank", "  \n", "test.xml: it is empty"},
        {"two roots", broken, "test.xml: line "},
        {"cut short", cutShort, ", in Test 1: the XML cannot be read: "},
        {"not XML", "%PDF-1.4\n", "test.xml: line 1: the XML cannot be read: "},
        {"not closed", "<Glabels-templates>", "test.xml: line 1: the XML cannot be read: "},
        {"another document", "<html><body/></html>",
         "test.xml: it is not a label template file (its first element is html"},
        {"too large", tooLarge, "test.xml: it is larger than 1024 KiB"},
        {"too many templates", tooMany, "test.xml: it holds more than 5000 templates"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateFile file = read(c.xml);
        // A file refused as a whole leaves neither stocks nor aliases behind, even those read
        // before the fault was met.
        EXPECT_TRUE(file.stocks.empty());
        EXPECT_TRUE(file.aliases.empty());
        ASSERT_EQ(file.refused.size(), 1) << qPrintable(file.refused.join('\n'));
        EXPECT_TRUE(file.refused[0].contains(QString::fromUtf8(c.refusal)))
            << qPrintable(file.refused[0]);
    }
}

// A folder of the test's own, as the user's stock folder.
class StockFolder : public testing::Test
{
protected:
    // A failed assertion returns from this helper only, not from the test that called it. The file
    // is closed on return, so its bytes are on disk before a list reads them.
    void write(const QString &name, const QByteArray &xml)
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    // The folders are read afresh at each call, so a test writes its files first. The flag marks
    // the folder as the user's own, whose templates win over those of the same name in the
    // built-in set.
    StockList list() const
    {
        return StockList({{StockList::builtInFolder(), false}, {m_folder.path(), true}});
    }
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // Each test gets a new fixture and so an empty folder, which is deleted with its files when
    // the test ends.
    QTemporaryDir m_folder;
};

TEST_F(StockFolder, namesAndAliasesAreFoundWithoutRegardToCase)
{
    // The aliases stand before the template they lead to, and "Three" reaches "One" only through
    // "Two", so they can be resolved only once the whole file is read. An equiv gives a part
    // alone; the brand is the alias's own.
    write("mine.xml",
          templateFile("<Template brand=\"Mine\" part=\"Two\" equiv=\"One\"/>"
                       "<Template brand=\"Mine\" part=\"Three\" equiv=\"Two\"/>"
                       "<Template brand=\"Mine\" part=\"Lost\" equiv=\"Nothing\"/>" +
                       templateOf("Mine Round", "<Label-round radius=\"10mm\">"
                                                "<Layout nx=\"1\" ny=\"1\" x0=\"0\" y0=\"0\"/>"
                                                "</Label-round>") +
                       "<Template brand=\"Mine\" part=\"Roundish\" equiv=\"Round\"/>" +
                       templateOf("Mine One", twoDiscs(118))));
    const StockList stock = list();
    const Stock *one = stock.find("mine one");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name(), "Mine One");
    // The pointers are compared, not the names: an alias leads to the very same stock, not to a
    // copy of it.
    EXPECT_EQ(stock.find("MINE TWO"), one);
    EXPECT_EQ(stock.find("Mine three"), one);
    // Both names are listed at the stock itself, the one reached through another alias included.
    EXPECT_EQ(one->aliases, QStringList({"Mine Two", "Mine Three"}));
    EXPECT_EQ(stock.find("zweckform 3654")->name(), "Zweckform 3654");
    // Round labels are stock of no use here: neither they nor their aliases are offered or
    // named; an alias of nothing is.
    EXPECT_FALSE(stock.find("Mine Round"));
    EXPECT_FALSE(stock.find("Mine Roundish"));
    EXPECT_EQ(stock.refused(),
              QStringList({path("mine.xml") +
                           ": Mine Lost: it is sold as Mine Nothing, which is not on offer"}));
}

TEST_F(StockFolder, theUsersOwnFileWinsAndSaysWhoseItReplaced)
{
    // Zweckform 3654 with discs a millimetre lower than the built-in set's; and a sheet of the
    // same name twice in the user's folder, of which the first file's is kept.
    const QString lower = QStringLiteral("<Label-cd radius=\"58.5mm\" hole=\"20.5mm\">"
                                         "<Layout nx=\"1\" ny=\"2\" x0=\"46.5mm\" y0=\"22mm\" "
                                         "dy=\"137mm\"/></Label-cd>");
    // Written in lower case on purpose: it must still replace the built-in "Zweckform 3654" and
    // clash with the one in b.xml.
    write("a.xml", templateFile(templateOf("zweckform 3654", lower)));
    write("b.xml", templateFile(templateOf("Zweckform 3654", twoDiscs(118))));
    // Were it read, it would add a refusal of its own, and the comparison with exactly one line
    // below would fail.
    write("notes.txt", "not a template file, and not read");
    const StockList stock = list();
    const Stock *mine = stock.find("Zweckform 3654");
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->file, path("a.xml"));
    EXPECT_EQ(mine->replaced, StockList::builtInFolder() + "/zweckform-iso-templates.xml");
    // The 22 mm comes from a.xml, so the whole template was exchanged and not just the name of its
    // file.
    EXPECT_DOUBLE_EQ(mine->labels[0].layouts[0].y0.mm(), 22);
    EXPECT_EQ(stock.refused(), QStringList({path("b.xml") + ": Zweckform 3654: " + path("a.xml") +
                                            " has a template of the same name"}));
    // The same sheet read again changes nothing.
    const StockList again(
        {{StockList::builtInFolder(), false}, {StockList::builtInFolder(), false}});
    EXPECT_TRUE(again.find("Zweckform 3654")->replaced.isEmpty());
    EXPECT_EQ(again.refused(), QStringList());
}

// Counts sheets, not discs: a label is one description with its layouts, so a sheet that holds two
// equal discs counts once. A sheet that mixes discs with other labels is left out.
int discStocks(const StockList &list)
{
    return int(std::count_if(list.stocks().begin(), list.stocks().end(), [](const Stock &stock) {
        return stock.labels.size() == 1 && stock.labels[0].shape == LabelShape::Disc;
    }));
}

TEST(BuiltInStock, isReadWholeWithEveryDiscAndInlet)
{
    const StockList list({{StockList::builtInFolder(), false}});
    EXPECT_EQ(list.refused(), QStringList());
    // Every full-size disc of glabels-data 3.4.1 but the one it draws overlapping, and its 16
    // inlets, booklets and case covers of the media category.
    EXPECT_EQ(discStocks(list), 78);
    // The exact total leaves room for nothing but the discs and the inlets, so a template lost or
    // added by accident shows here.
    EXPECT_EQ(int(list.stocks().size()), 78 + 16);
    for (const Stock &stock : list.stocks()) {
        SCOPED_TRACE(qPrintable(stock.name()));
        // The else belongs to the test of the shape: a disc must be at least 100 mm across, and a
        // label of another shape must come from a stock of the media category.
        for (const StockLabel &label : stock.labels)
            if (label.shape == LabelShape::Disc)
                EXPECT_GE(label.radius.mm() * 2, 100);
            else
                EXPECT_TRUE(stock.categories.contains("media"));
    }
    for (const char *name : {"Zweckform 3654", "Avery 5931-Disc", "avery 8691-disc", "Hama 50432-1",
                             "Neato 69143", "Canon MG5400 CD Tray"})
        EXPECT_TRUE(list.find(name)) << name;
}

// The centres and diameters the data gives, worked out by hand from its numbers.
TEST(BuiltInStock, givesTheMeasuresOfTheTemplates)
{
    const StockList list({{StockList::builtInFolder(), false}});
    struct Disc
    {
        const char *stock;
        double paperWidth, paperHeight;
        double outer, inner;
        double centreX, centreTop, centreBottom;
    };
    // A centre is the layout's origin plus the radius. For the first sheet that is 131.78 + 165.78
    // = 297.56 pt across and 58.7998 + 165.78 = 224.5798 pt down, with the second disc 387.97 pt
    // lower at 612.5498 pt.
    const Disc discs[] = {
        // radius 165.78 pt, hole 58.09 pt; x0 131.78, y0 58.7998, dy 387.97 pt.
        {"Zweckform 3654", 210, 297, 331.56 * Point, 116.18 * Point, 297.56 * Point,
         224.5798 * Point, 612.5498 * Point},
        // radius 2.3125 in, hole 0.8125 in; x0 1.9375, y0 0.6875, dy 5 in.
        {"Avery 5931-Disc", 215.9, 279.4, 117.475, 41.275, 4.25 * 25.4, 3 * 25.4, 8 * 25.4},
    };
    for (const Disc &d : discs) {
        SCOPED_TRACE(d.stock);
        const Stock *stock = list.find(d.stock);
        ASSERT_TRUE(stock);
        EXPECT_NEAR(stock->paper.width.mm(), d.paperWidth, 1e-6);
        EXPECT_NEAR(stock->paper.height.mm(), d.paperHeight, 1e-6);
        // One label but two places: the layout repeats the same description down the sheet.
        ASSERT_EQ(stock->labels.size(), 1u);
        const StockLabel &label = stock->labels[0];
        EXPECT_NEAR(label.radius.mm() * 2, d.outer, 1e-6);
        EXPECT_NEAR(label.hole.mm() * 2, d.inner, 1e-6);
        // A place is the top left corner of the label's box, so the radius is added to reach the
        // centre. The places come from top to bottom, and the checks by index below rely on it.
        const std::vector<LabelPlace> places = stock->places();
        ASSERT_EQ(places.size(), 2u);
        for (const LabelPlace &place : places)
            EXPECT_NEAR((place.x + label.radius).mm(), d.centreX, 1e-6);
        EXPECT_NEAR((places[0].y + label.radius).mm(), d.centreTop, 1e-6);
        EXPECT_NEAR((places[1].y + label.radius).mm(), d.centreBottom, 1e-6);
    }

    // An inlet with its fold: 151 × 121 mm at (30, 29.5) mm, folded 30 mm from its left edge.
    const Stock *inlet = list.find("Hama 50432-1");
    ASSERT_TRUE(inlet);
    const StockLabel &card = inlet->labels[0];
    EXPECT_EQ(card.shape, LabelShape::Rectangle);
    EXPECT_DOUBLE_EQ(card.width.mm(), 151);
    EXPECT_DOUBLE_EQ(card.height.mm(), 121);
    ASSERT_EQ(inlet->places().size(), 1u);
    EXPECT_DOUBLE_EQ(inlet->places()[0].x.mm(), 30);
    EXPECT_DOUBLE_EQ(inlet->places()[0].y.mm(), 29.5);
    ASSERT_EQ(card.folds.size(), 1u);
    // A fold is measured from the label's own corner, not from the paper's. The label also happens
    // to stand 30 mm from the paper's left edge, but the fold's ends at 0 and 121 mm are the
    // label's height, without the 29.5 mm above it.
    EXPECT_EQ(card.folds[0],
              (StockFold{Length::mm(30), Length::mm(0), Length::mm(30), Length::mm(121)}));
    ASSERT_EQ(card.markups.size(), 1u);
    EXPECT_EQ(card.markups[0].element, "Markup-margin");
    EXPECT_EQ(labelsText(*inlet), "1 label 151 × 121 mm");
    // Discs are told by outer and inner diameter, each rounded: 331.56 pt is 116.97 mm and 116.18
    // pt is 40.99 mm. The count is that of the places, not of the descriptions.
    EXPECT_EQ(labelsText(*list.find("Zweckform 3654")), "2 discs 117 / 41 mm");
}

// The installed data read whole, as a --list-stock run does: its faults are refused, each with
// its line, and the rest is offered. Reading it all with the built-in set must stay cheap.
TEST(InstalledStock, refusesTheDatasOwnFaultsAndOffersTheRest)
{
    if (!QDir(InstalledData).exists()) {
        // On a CI run missing data is a failure, since a skip there would go unnoticed. Elsewhere
        // the test is skipped, so it can be run without the package.
        if (qEnvironmentVariableIsSet("CI"))
            FAIL() << "glabels-data is not installed (scripts/install-deps installs it)";
        GTEST_SKIP() << "glabels-data is not installed";
    }
    QElapsedTimer timer;
    timer.start();
    const StockList list({{StockList::builtInFolder(), false}, {InstalledData, false}});
    const qint64 ms = timer.elapsed();
    std::printf("built-in set and glabels-data read in %lld ms: %zu stocks, %lld refused\n", ms,
                list.stocks().size(), qlonglong(list.refused().size()));
    // A bound on elapsed time, so a very slow or busy machine can fail it with the reader
    // unchanged; the line printed above gives the measured time.
    EXPECT_LT(ms, 2000);
    // Lower bounds, unlike the exact counts for the built-in set, because the installed data may
    // hold more.
    EXPECT_GE(discStocks(list), 78);
    EXPECT_GE(list.stocks().size(), 900u);
    EXPECT_TRUE(list.refused().contains(
        InstalledData + "/sheetlabels-us-templates.xml: SheetLabels SL113: labels 1 and 2 "
                        "overlap by 2.3 mm"))
        << qPrintable(list.refused().join('\n'));
    EXPECT_FALSE(list.find("SheetLabels SL113"));
    // Each stock on offer is put through the check again by itself, so one that slipped past it
    // while the folders were read is named here.
    for (const Stock &stock : list.stocks())
        EXPECT_EQ(stockFault(stock), std::nullopt) << qPrintable(stock.name());
}

} // namespace
