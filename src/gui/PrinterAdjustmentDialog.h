#pragma once

#include "layout/TestPage.h"
#include "page/PrinterAdjustment.h"

#include <QDialog>
#include <QMap>
#include <optional>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

// "Printer Adjustment…": each printer's offset and scale, a test page to measure it by, and
// what was measured on that page turned into the values. Nothing is kept until OK.
class PrinterAdjustmentDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrinterAdjustmentDialog(QWidget *parent = nullptr);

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
    QPushButton *ResetButton;
    QPushButton *TestPageButton;
    QDoubleSpinBox *LineAcross;
    QDoubleSpinBox *LineDown;
    QDoubleSpinBox *CornerLeft;
    QDoubleSpinBox *CornerTop;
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
};
