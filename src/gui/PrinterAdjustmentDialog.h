#pragma once

#include "cover/DiscLabel.h"
#include "layout/TestPage.h"
#include "page/PrinterAdjustment.h"

#include <QDialog>
#include <QMap>
#include <QPageLayout>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// "Printer Adjustment…": each printer's offset and scale, a test page to measure it by, and
// what was measured on that page turned into the values. Nothing is kept until OK. The test
// page carries the disc given, whose centre may be measured instead of the strip's corner.
class PrinterAdjustmentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrinterAdjustmentDialog(QWidget *parent = nullptr, const DiscLabel &disc = {});

    // The printer whose values are shown; the default printer at first.
    QString printer() const;
    void selectPrinter(const QString &queue);
    PrinterAdjustment shownAdjustment() const;

    // Keeps the values of every printer that was changed, then closes.
    void accept() override;

    void resetClick();
    void printTestPageClick();
    void useMeasuresClick();

    QComboBox *PrinterBox;
    QLabel *PaperLabel;
    QDoubleSpinBox *OffsetX;
    QDoubleSpinBox *OffsetY;
    QDoubleSpinBox *ScaleX;
    QDoubleSpinBox *ScaleY;
    // Where this printer's disc labels go; at 0 ("the label's") each label's own centre.
    QDoubleSpinBox *DiscCentreX;
    QDoubleSpinBox *DiscCentreY;
    QPushButton *ResetButton;
    QPushButton *TestPageButton;
    QDoubleSpinBox *LineAcross;
    QDoubleSpinBox *LineDown;
    QDoubleSpinBox *CornerLeft;
    QDoubleSpinBox *CornerTop;
    // Where the disc's cross landed; at 0 ("not measured") the corner gives the offset.
    QDoubleSpinBox *CentreLeft;
    QDoubleSpinBox *CentreTop;
    QPushButton *MeasuresButton;
    QLabel *StatusLabel;
    QDialogButtonBox *Buttons;

private:
    void printerChanged();
    void showValues(const PrinterAdjustment &adjustment);
    void expectCorner(const CornerPlace &corner);

    QString m_printer;
    // Values changed here, by printer, until OK keeps them.
    QMap<QString, PrinterAdjustment> m_edits;
    // What the last test page of the printer shown was printed with.
    std::optional<PrinterAdjustment> m_printedWith;
    CornerPlace m_expected;
    DiscLabel m_disc;
    // Where the last test page drew the disc's centre, if anywhere.
    std::optional<CornerPlace> m_discCentre;
    QPageLayout m_paper;
};
