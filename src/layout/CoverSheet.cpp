#include "layout/CoverSheet.h"

#include "canvas/Picture.h"
#include "cover/CoverTexts.h"
#include "layout/OnePage.h"
#include "layout/PieceDrawing.h"
#include "layout/SheetFrames.h"
#include "layout/TrackBlock.h"

void printCoverSheet(Printer &printer, const Cover &cover)
{
    const JewelCaseLayout &sheet = JewelCase::Sheet;
    printOnePage(printer, [&](Canvas &page) {
        page.font().setSize(sheet.back.startSize);
        // The face is the preview's: the chosen one, else "arial", whatever a document before
        // this one left.
        page.font().setName(SpineFace);
        page.font().setName(cover.fontName);
        printer.setPageUnits(SheetFrames::Extent);
        SheetFrames::drawFrames(page);

        TrackListFit fit = fitTrackList(page, sheet.back, cover);
        drawTrackLines(page, sheet.back, fit, cover.centered);
        // The front lines take the track lines' face.
        if (cover.picture)
            drawFrontPicture(page, sheet.front, Picture::decode(*cover.picture, FrontPictureName));
        else
            drawFrontLines(page, sheet.front, cover.artist, cover.title,
                           fitFrontLines(page, sheet.front, cover.artist, cover.title));
        const QString spine = spineLine(cover.artist, cover.title);
        const int length = fitSpineText(page, sheet.spines, spine);
        drawSpineTexts(page, page, sheet.spines, spine, length, cover.swapSpines);
        page.unclipText();
    });
}
