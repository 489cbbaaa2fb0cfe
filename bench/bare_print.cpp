#include "print_wait.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>

// The least a Qt 6 program does to print: one page with one rectangle and one line of text
// on the default printer, timed from the start of printing until the printer (the queue
// named on the command line) has written the PDF.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_print QUEUE\n");
        return 1;
    }
    printwait::Measure measure(QString::fromLocal8Bit(argv[1]));
    if (!measure.start())
        return 1;

    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPainter painter;
    if (!painter.begin(&printer)) {
        std::fprintf(stderr, "the default printer is not valid\n");
        return 1;
    }
    // The face the program's sheet prints in, so both embed the same font.
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    painter.drawRect(QRect(600, 600, 3000, 1500));
    painter.drawText(800, 1400, QStringLiteral("One line of text"));
    painter.end();
    return measure.finish();
}
