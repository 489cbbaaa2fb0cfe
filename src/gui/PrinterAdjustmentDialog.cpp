/*
 * Lets the user set a printer's adjustment by hand or have it worked out from a test page.
 * Choosing a printer loads its paper, the places expected on its test page, and its values, from
 * edits made earlier in the dialog or else from the store. Printing a test page records the
 * adjustment it was printed with, because figures measured on that page mean something only
 * against it; using the measures then puts a new adjustment into the boxes. Edits gather in a map
 * by printer and are written on OK, so closing the dialog any other way leaves the store as it
 * was.
 */
#include "gui/PrinterAdjustmentDialog.h"

#include "base/Errors.h"
#include "gui/Application.h"
#include "page/PaperRoom.h"
#include "printer/StoredAdjustment.h"
#include "printer/SystemPrinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// expectCorner() presets the lines to 100 mm, so this range leaves 50 mm either way.
constexpr double MinLine = 50.0; // mm
constexpr double MaxLine = 150.0;
constexpr double MaxCorner = 100.0;
constexpr double MaxCentre = 400.0;
constexpr double MeasureStep = 0.1;
constexpr int MeasureDecimals = 1;

QDoubleSpinBox *spinBox(const char *name, double low, double high, double step, int decimals,
                        const QString &suffix)
{
    // Made without a parent; the group box whose grid it is put into becomes its owner.
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The paper the printer takes by default, as Print and the test page have it.
QPageLayout paperOf(const QString &queue)
{
    // This printer object is only asked for its page layout; nothing is painted on it, so no job
    // starts.
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    useDefaultPaper(printer);
    return printer.pageLayout();
}

} // namespace

// Makes the controls, lays them out, connects them and loads the first printer last, since
// printerChanged() writes to nearly all of them. With no printer installed it stops early:
// m_printer stays empty, and the controls are disabled except for Cancel.
PrinterAdjustmentDialog::PrinterAdjustmentDialog(QWidget *parent, const DiscLabel &disc)
    : QDialog(parent), m_disc(disc)
{
    using A = PrinterAdjustment;
    setObjectName(QStringLiteral("PrinterAdjustmentDialog"));
    setWindowTitle(QStringLiteral("Printer Adjustment"));

    PrinterBox = new QComboBox;
    PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
    PaperLabel = new QLabel;
    PaperLabel->setObjectName(QStringLiteral("PaperLabel"));
    const QString mmSuffix = QStringLiteral(" mm");
    const QString percent = QStringLiteral(" %");
    OffsetX =
        spinBox("OffsetX", -A::MaxOffset, A::MaxOffset, A::OffsetStep, A::OffsetDecimals, mmSuffix);
    OffsetY =
        spinBox("OffsetY", -A::MaxOffset, A::MaxOffset, A::OffsetStep, A::OffsetDecimals, mmSuffix);
    ScaleX = spinBox("ScaleX", A::MinScale, A::MaxScale, A::ScaleStep, A::ScaleDecimals, percent);
    ScaleY = spinBox("ScaleY", A::MinScale, A::MaxScale, A::ScaleStep, A::ScaleDecimals, percent);
    DiscCentreX =
        spinBox("DiscCentreX", 0, A::MaxDiscCentre, A::OffsetStep, A::OffsetDecimals, mmSuffix);
    DiscCentreY =
        spinBox("DiscCentreY", 0, A::MaxDiscCentre, A::OffsetStep, A::OffsetDecimals, mmSuffix);
    // A spin box shows this text in place of its minimum, which is 0 here.
    for (QDoubleSpinBox *box : {DiscCentreX, DiscCentreY})
        box->setSpecialValueText(QStringLiteral("the label's"));
    ResetButton = new QPushButton(QStringLiteral("&Reset"));
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    TestPageButton = new QPushButton(QStringLiteral("&Print Test Page"));
    TestPageButton->setObjectName(QStringLiteral("TestPageButton"));
    LineAcross = spinBox("LineAcross", MinLine, MaxLine, MeasureStep, MeasureDecimals, mmSuffix);
    LineDown = spinBox("LineDown", MinLine, MaxLine, MeasureStep, MeasureDecimals, mmSuffix);
    CornerLeft = spinBox("CornerLeft", 0, MaxCorner, MeasureStep, MeasureDecimals, mmSuffix);
    CornerTop = spinBox("CornerTop", 0, MaxCorner, MeasureStep, MeasureDecimals, mmSuffix);
    CentreLeft = spinBox("CentreLeft", 0, MaxCentre, MeasureStep, MeasureDecimals, mmSuffix);
    CentreTop = spinBox("CentreTop", 0, MaxCentre, MeasureStep, MeasureDecimals, mmSuffix);
    // No disc's centre lies on the paper's edge.
    for (QDoubleSpinBox *box : {CentreLeft, CentreTop})
        box->setSpecialValueText(QStringLiteral("not measured"));
    MeasuresButton = new QPushButton(QStringLiteral("&Use Measures"));
    MeasuresButton->setObjectName(QStringLiteral("MeasuresButton"));
    StatusLabel = new QLabel;
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto *printerForm = new QFormLayout;
    printerForm->addRow(QStringLiteral("P&rinter:"), PrinterBox);
    printerForm->addRow(QStringLiteral("Paper:"), PaperLabel);

    auto *values = new QGroupBox(QStringLiteral("Adjustment"));
    auto *grid = new QGridLayout(values);
    const auto addPair = [&](int row, const QString &text, QDoubleSpinBox *a, const QString &other,
                             QDoubleSpinBox *b) {
        auto *first = new QLabel(text);
        first->setBuddy(a);
        auto *second = new QLabel(other);
        second->setBuddy(b);
        grid->addWidget(first, row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(second, row, 2);
        grid->addWidget(b, row, 3);
    };
    addPair(0, QStringLiteral("Offset &across:"), OffsetX, QStringLiteral("&down:"), OffsetY);
    addPair(1, QStringLiteral("&Scale across:"), ScaleX, QStringLiteral("do&wn:"), ScaleY);
    addPair(2, QStringLiteral("Disc &centre across:"), DiscCentreX, QStringLiteral("dow&n:"),
            DiscCentreY);
    auto *valueButtons = new QHBoxLayout;
    valueButtons->addWidget(ResetButton);
    valueButtons->addStretch();
    valueButtons->addWidget(TestPageButton);
    grid->addLayout(valueButtons, 3, 0, 1, 4);

    auto *measures = new QGroupBox(QStringLiteral("Measured on the test page"));
    auto *measureGrid = new QGridLayout(measures);
    // addPair holds `grid` by reference, so from here on it fills the measures group instead of
    // the values group.
    grid = measureGrid;
    addPair(0, QStringLiteral("&Line across:"), LineAcross, QStringLiteral("Line d&own:"),
            LineDown);
    addPair(1, QStringLiteral("Corner from &left edge:"), CornerLeft,
            QStringLiteral("from &top edge:"), CornerTop);
    addPair(2, QStringLiteral("Disc centre landed at &X:"), CentreLeft, QStringLiteral("&Y:"),
            CentreTop);
    // One line: a wrapped label in a grid is cut short on dense screens.
    auto *hint = new QLabel(QStringLiteral("Measure a test page with a ruler and enter what you "
                                           "find."));
    measureGrid->addWidget(hint, 3, 0, 1, 4);
    auto *measureButtons = new QHBoxLayout;
    measureButtons->addStretch();
    measureButtons->addWidget(MeasuresButton);
    measureGrid->addLayout(measureButtons, 4, 0, 1, 4);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(printerForm);
    layout->addWidget(values);
    layout->addWidget(measures);
    layout->addWidget(StatusLabel);
    layout->addWidget(Buttons);

    connectHandler(ResetButton, &QPushButton::clicked, this, &PrinterAdjustmentDialog::resetClick);
    connectHandler(TestPageButton, &QPushButton::clicked, this,
                   &PrinterAdjustmentDialog::printTestPageClick);
    connectHandler(MeasuresButton, &QPushButton::clicked, this,
                   &PrinterAdjustmentDialog::useMeasuresClick);
    connectHandler(Buttons, &QDialogButtonBox::accepted, this, &PrinterAdjustmentDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Filled before currentIndexChanged is connected, so adding the names does not run
    // printerChanged(); the call below does that once, when the right printer is selected.
    PrinterBox->addItems(printers);
    if (printers.isEmpty()) {
        for (QWidget *control : std::initializer_list<QWidget *>{
                 PrinterBox, values, measures, Buttons->button(QDialogButtonBox::Ok)})
            control->setEnabled(false);
        StatusLabel->setText(QStringLiteral("No printer is installed."));
        return;
    }
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    // indexOf() gives -1 when the default printer is not in the list, and max() turns that into
    // the first entry.
    PrinterBox->setCurrentIndex(std::max(0, int(printers.indexOf(defaultPrinter))));
    printerChanged();
    connectHandler(PrinterBox, &QComboBox::currentIndexChanged, this,
                   &PrinterAdjustmentDialog::printerChanged);
}

QString PrinterAdjustmentDialog::printer() const
{
    return m_printer;
}

// Goes through the combo box, so a change runs printerChanged() just as the user's own choice
// would. A name that is not in the list changes nothing.
void PrinterAdjustmentDialog::selectPrinter(const QString &queue)
{
    PrinterBox->setCurrentText(queue);
}

// Printing, measuring and storing all read the boxes through here, so their values all pass
// through onSteps() alike.
PrinterAdjustment PrinterAdjustmentDialog::shownAdjustment() const
{
    return onSteps({OffsetX->value(), OffsetY->value(), ScaleX->value(), ScaleY->value(),
                    DiscCentreX->value(), DiscCentreY->value()});
}

void PrinterAdjustmentDialog::showValues(const PrinterAdjustment &adjustment)
{
    OffsetX->setValue(adjustment.offsetX);
    OffsetY->setValue(adjustment.offsetY);
    ScaleX->setValue(adjustment.scaleX);
    ScaleY->setValue(adjustment.scaleY);
    DiscCentreX->setValue(adjustment.discCentreX);
    DiscCentreY->setValue(adjustment.discCentreY);
}

// Presets the measures to what a page that came out as intended would show, with the disc's centre
// at 0 for not measured. Figures typed before are overwritten, as they belong to another printer
// or an earlier test page.
void PrinterAdjustmentDialog::expectCorner(const CornerPlace &corner)
{
    m_expected = corner;
    LineAcross->setValue(100.0);
    LineDown->setValue(100.0);
    CornerLeft->setValue(corner.left);
    CornerTop->setValue(corner.top);
    CentreLeft->setValue(0);
    CentreTop->setValue(0);
}

// First files the values on screen under the printer being left, then moves m_printer on and loads
// the new one. The order matters, because the boxes hold the old printer's values until
// showValues() runs. On the first call, from the constructor, m_printer is still empty and there
// is nothing to file.
void PrinterAdjustmentDialog::printerChanged()
{
    if (!m_printer.isEmpty())
        m_edits.insert(m_printer, shownAdjustment());
    m_printer = PrinterBox->currentText();
    // The last test page came from the printer just left, so its adjustment must not serve as the
    // base for measures of this one. m_discCentre is reset below for the same reason.
    m_printedWith.reset();
    StatusLabel->clear();

    const QPageLayout paper = paperOf(m_printer);
    const QMarginsF margins = paper.margins(QPageLayout::Millimeter);
    PaperLabel->setText(
        QStringLiteral("%1, printable from %2 mm left and %3 mm top")
            .arg(paperName(paper.pageSize()), formatMm(margins.left()), formatMm(margins.top())));
    expectCorner(expectedCorner(paper));
    m_paper = paper;
    m_discCentre.reset();

    // Values edited earlier in this dialog win over the stored ones, so switching away and back
    // loses nothing.
    if (m_edits.contains(m_printer)) {
        showValues(m_edits.value(m_printer));
        return;
    }
    PrinterAdjustment kept;
    try {
        kept = storedAdjustment(m_printer);
    } catch (const Error &error) {
        // Shown as none; OK keeps whatever is shown instead.
        StatusLabel->setText(error.message() + u'.');
        // The throw came before the assignment, so `kept` still has its default values.
        m_edits.insert(m_printer, kept);
    }
    showValues(kept);
}

// Changes only the boxes; the store keeps the old values until OK.
void PrinterAdjustmentDialog::resetClick()
{
    showValues(PrinterAdjustment{});
}

// Prints with the values on screen, so an adjustment can be tried before it is kept. What the page
// was printed with is recorded only after printTestPage() returns: if that throws, m_printedWith
// and the expected places still describe the page before.
void PrinterAdjustmentDialog::printTestPageClick()
{
    const PrinterAdjustment adjustment = shownAdjustment();
    const auto printer = makeSystemPrinter(m_printer, adjustment);
    StatusLabel->clear();
    printTestPage(*printer, m_disc);
    m_printedWith = adjustment;
    // Taken from the printer that did the job, so the expected corner and centre fit the paper it
    // used.
    m_paper = printer->paper();
    expectCorner(expectedCorner(m_paper));
    m_discCentre = testPageDiscCentre(m_paper, m_disc, adjustment);
    StatusLabel->setText(
        QStringLiteral("The test page went to %1. Measure it and enter what you find below.")
            .arg(m_printer));
}

// Corrects the adjustment the test page was printed with, not the one now in the boxes, which may
// have been edited since. After a test page, a second click with the same measures therefore gives
// the same offsets and scales instead of correcting twice. Three checks can end it with a message
// and the boxes untouched: half a disc centre, a centre where the page has no disc, and a result
// beyond the limits.
void PrinterAdjustmentDialog::useMeasuresClick()
{
    const TestPageMeasures measured{LineAcross->value(), LineDown->value(), CornerLeft->value(),
                                    CornerTop->value()};
    // With no test page printed since this printer was chosen, the values shown are taken as those
    // of the page measured.
    const PrinterAdjustment printedWith = m_printedWith.value_or(shownAdjustment());
    // 0 stands for "not measured", so 60 for X with Y left at 0 is half a point and is turned down
    // below.
    const bool centreLeft = CentreLeft->value() > 0;
    const bool centreTop = CentreTop->value() > 0;
    if (centreLeft != centreTop) {
        StatusLabel->setText(QStringLiteral("Enter both figures of where the disc's centre "
                                            "landed, or neither."));
        return;
    }
    // Where the last test page drew it, or where one printed with these values would.
    const std::optional<CornerPlace> drawn =
        m_printedWith ? m_discCentre : testPageDiscCentre(m_paper, m_disc, printedWith);
    if (centreLeft && !drawn) {
        StatusLabel->setText(QStringLiteral("The test page for this printer's paper carries no "
                                            "disc; measure the strip's corner instead."));
        return;
    }
    // A measured centre takes the place of the corner, while the line lengths count either way.
    // `drawn` has a value whenever centreLeft is true, because the check above has returned
    // otherwise.
    PrinterAdjustment result =
        centreLeft ? adjustmentFromDiscCentre(printedWith, measured, m_paper, *drawn,
                                              {CentreLeft->value(), CentreTop->value()})
                   : adjustmentFromMeasures(printedWith, measured, m_expected);
    // The measures move and scale the page; where discs go stays as shown.
    const PrinterAdjustment shown = shownAdjustment();
    result.discCentreX = shown.discCentreX;
    result.discCentreY = shown.discCentreY;
    // Has to come before showValues(): a spin box cuts a value beyond its range down to the limit
    // without a word, and the fault would no longer show.
    if (const QString fault = adjustmentFault(result); !fault.isEmpty()) {
        StatusLabel->setText(
            QStringLiteral("These measures need more than an adjustment can give. %1").arg(fault));
        return;
    }
    showValues(result);
    StatusLabel->setText(QStringLiteral("Set from the measures; OK keeps them. A test page "
                                        "printed now should measure as it should."));
}

// The printer on screen has not been filed by printerChanged() yet, so its values join m_edits
// here. A fault in them keeps the dialog open and nothing is stored.
void PrinterAdjustmentDialog::accept()
{
    if (!m_printer.isEmpty()) {
        const PrinterAdjustment shown = shownAdjustment();
        if (const QString fault = adjustmentFault(shown); !fault.isEmpty()) {
            StatusLabel->setText(fault);
            return;
        }
        m_edits.insert(m_printer, shown);
    }
    // Holds each printer that was shown, altered or not, since printerChanged() files every one it
    // leaves.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        storeAdjustment(it.key(), it.value());
    // Not reached if storeAdjustment() throws, so the dialog then stays open with its values.
    QDialog::accept();
}
