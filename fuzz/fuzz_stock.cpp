// Feeds arbitrary bytes to the label stock reader as a template file. It must refuse what it
// cannot take with lines, never crash, leak or hang, and offer only stock that passes the
// checks: each label on the paper and none in another.

#include "sheet/TemplateReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const PaperSizes papers{
        {QStringLiteral("A4"), {QStringLiteral("A4"), Length::mm(210), Length::mm(297)}},
        {QStringLiteral("US-Letter"),
         {QStringLiteral("US-Letter"), Length::in(8.5), Length::in(11)}}};
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TemplateFile file = readTemplates(bytes, QStringLiteral("fuzz.xml"), papers);
    for (const Stock &stock : file.stocks) {
        if (stockFault(stock) || stock.places().empty() ||
            stock.places().size() > std::size_t(StockLimits::MaxLabels))
            std::abort();
        labelsText(stock);
    }
    for (const QString &line : file.refused)
        if (!line.startsWith(QStringLiteral("fuzz.xml: ")) || line.contains(QLatin1Char('\n')))
            std::abort();
    return 0;
}
