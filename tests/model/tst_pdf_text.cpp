// The glyphs recorded for a PDF's texts against those Qt's PDF engine draws: where they match
// glyph by glyph the fonts' text maps are rewritten, and where they do not, Qt's stay.

#include "ScriptFixtures.h"
#include "page/PdfText.h"
#include "page/Qpdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

const QString Arabic = QStringLiteral("أغنية الصباح");
const QString Hebrew = QStringLiteral("שיר הבוקר");
using scripts::Fsi;
using scripts::Pdi;
using scripts::Rlm;

struct MapCase
{
    const char *name;
    QString drawn;
    QString recorded; // as drawn where empty
    bool forcedLeftToRight = false;
    bool corrected = true;
};

// Draws the text into a PDF as the covers do, and records `recorded` beside it.
bool corrects(const MapCase &c)
{
    QByteArray pdf;
    DrawnText drawn;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter p(&writer);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(60);
        p.setFont(font);
        drawn.add(c.recorded.isEmpty() ? c.drawn : c.recorded, font, p.device(),
                  c.forcedLeftToRight ? Qt::LeftToRight : p.layoutDirection());
        p.drawText(100, 100, c.drawn);
    }
    const QpdfDocument doc(loadedQpdf());
    doc.read(pdf);
    return correctTextMaps(doc, drawn);
}

TEST(PdfText, mapsAreRewrittenOnlyWhereTheGlyphsDrawnAreKnown)
{
    if (!qpdf().complete)
        GTEST_SKIP() << "qpdf is missing";
    const MapCase cases[] = {
        {"numbered line", "2. " + Fsi + Arabic + Pdi, {}},
        {"artist and title, right to left", Rlm + Fsi + Arabic + Pdi + ": Album", {}},
        {"Arabic, then Hebrew", Rlm + Fsi + Arabic + " " + Hebrew + Pdi + ": Album", {}},
        {"Hebrew, then Arabic", Rlm + Fsi + Hebrew + " " + Arabic + Pdi + ": Album", {}},
        {"Latin among Arabic", Arabic + " (Live) " + Arabic, {}},
        {"another text recorded", Arabic, QStringLiteral("أغنية"), false, false},
        {"laid out in another direction", Rlm + Fsi + Arabic + Pdi + ": Album", {}, true, false},
    };
    for (const MapCase &c : cases)
        EXPECT_EQ(corrects(c), c.corrected) << c.name;
}

} // namespace
