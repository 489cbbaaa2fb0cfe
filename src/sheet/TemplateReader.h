#pragma once

#include "sheet/Stock.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The reader of label stock templates in the gLabels format: a Glabels-templates file of
// Template elements. A template file is input from anywhere, so each template is checked as it
// is read; one that fails is not offered, and the reason is one line.

namespace StockLimits {
// The largest template file of the data is 94 KB.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
inline constexpr int MaxTemplates = 5000;
// Of one template: kinds of label, layouts of each, labels in all (the data's most is 270),
// markups of each kind.
inline constexpr int MaxLabelKinds = 16;
inline constexpr int MaxLayouts = 100;
inline constexpr int MaxLabels = 1000;
inline constexpr int MaxMarkups = 100;
// Any one length: more than any sheet a printer takes.
inline constexpr Length MaxLength = Length::mm(10000);
// How far a label may reach past the paper or into the next one before the template is
// refused: the data's own rounding reaches 0.35 mm, a printer's registration is worse than
// 0.5 mm, and the one sheet of discs drawn wrong overlaps by 2.3 mm.
inline constexpr Length Tolerance = Length::mm(0.5);
} // namespace StockLimits

// Named paper sizes, by their id ("A4", "US-Letter"), as paper-sizes.xml gives them.
using PaperSizes = QHash<QString, Paper>;
// Each size that can be read; the others are left out.
PaperSizes readPaperSizes(const QByteArray &xml);

// "BRAND PART" sold as the same sheet as another stock of the same brand.
struct StockAlias
{
    QString name;
    QString target;
    QString file;
};

// What one file holds: the stocks that passed, the aliases it names, and one line for each
// template that did not, naming the file and the template's "BRAND PART". The names of those
// and of the templates of other kinds of label (round, elliptical) are kept, so that an alias
// of one of them is passed over as they are.
struct TemplateFile
{
    std::vector<Stock> stocks;
    std::vector<StockAlias> aliases;
    QStringList refused;
    QStringList notOffered;
};

TemplateFile readTemplateFile(const QString &path, const PaperSizes &papers);
// The same on bytes already read; file names them in the lines.
TemplateFile readTemplates(const QByteArray &xml, const QString &file, const PaperSizes &papers);

// What is wrong with a stock's measures, in one sentence: a label past the paper, two labels
// overlapping, a size that cannot be; nothing when it can be printed on.
std::optional<QString> stockFault(const Stock &stock);
