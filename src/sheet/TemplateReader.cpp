/*
 * Parses label templates and paper sizes from XML and decides which templates can be offered. One
 * pass over a file sorts its templates into stocks, aliases, refusals and names not offered; a
 * template with a fault is still read to its end, so the stream stays in step. A template with
 * labels of its own and no fault so far then has its geometry checked: sizes, label count, the
 * paper's edge and overlaps. An XML fault or a file past its limits gives a single refusal in
 * place of everything gathered.
 */
#include "sheet/TemplateReader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString lengthsText()
{
    return QStringLiteral("a number, and pt, in, mm, cm or pc");
}

// One template file, read from its root to its end. Each template's first fault is kept and
// the template read on to its end, so that the next one starts where it should.
class Reader
{
public:
    Reader(const QByteArray &xml, const QString &file, const PaperSizes &papers)
        : m_xml(xml), m_file(file), m_papers(papers), m_empty(xml.trimmed().isEmpty())
    {
    }

    TemplateFile read()
    {
        TemplateFile out;
        // White space alone is caught before the parser sees it, so it gets this plain message and
        // not an XML error.
        if (m_empty)
            return refusedFile(QStringLiteral("it is empty"));
        if (!m_xml.readNextStartElement())
            return refusedFile(m_xml.hasError() ? xmlFault() : QStringLiteral("it is empty"));
        if (m_xml.name() != u"Glabels-templates")
            return refusedFile(QStringLiteral("it is not a label template file (its first "
                                              "element is %1, not Glabels-templates)")
                                   .arg(m_xml.name()));
        int templates = 0;
        // readNextStartElement() returns false both at the root's end tag and on an XML error; the
        // hasError() check further down tells the two apart.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"Template") {
                m_xml.skipCurrentElement();
                continue;
            }
            // Aliases and refused templates count towards the cap too.
            if (++templates > StockLimits::MaxTemplates)
                return refusedFile(QStringLiteral("it holds more than %1 templates")
                                       .arg(StockLimits::MaxTemplates));
            readTemplate(out);
        }
        // What follows the root must be nothing but comments and white space.
        while (!m_xml.atEnd())
            m_xml.readNext();
        // A file that is not well-formed is refused whole: what it seemed to hold before the
        // fault is not to be trusted.
        if (m_xml.hasError())
            return refusedFile(xmlFault());
        return out;
    }

private:
    // Builds a fresh result holding one line, so stocks and aliases already gathered from the file
    // are dropped.
    TemplateFile refusedFile(const QString &why) const
    {
        TemplateFile out;
        out.refused << QStringLiteral("%1: %2").arg(m_file, why);
        return out;
    }

    QString xmlFault() const
    {
        QString where = QStringLiteral("line %1").arg(m_xml.lineNumber());
        // A template cut off by an XML error leaves its name in m_current, so the line can say
        // which one it was.
        if (!m_current.isEmpty())
            where += QStringLiteral(", in %1").arg(m_current);
        return QStringLiteral("%1: the XML cannot be read: %2").arg(where, m_xml.errorString());
    }

    void fail(const QString &why)
    {
        // One fault can lead to others, as a length that fails reads as zero; only the first
        // reason reaches the user.
        if (m_fault.isEmpty())
            m_fault = why;
    }

    // A length the element gives, else none; a fault when it is required and missing, or is not
    // a length of a known unit, or past any paper.
    Length length(QLatin1StringView name, bool required = true)
    {
        // Zero stands for an absent optional length, such as a disc without a hole. After a fault
        // the zero does no harm, since the template is refused.
        return optionalLength(name, required).value_or(Length());
    }

    // An absent attribute is a fault only when required, but one that is present and malformed is
    // a fault either way.
    std::optional<Length> optionalLength(QLatin1StringView name, bool required = false)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (!attributes.hasAttribute(name)) {
            if (required)
                fail(QStringLiteral("its %1 has no %2").arg(m_xml.name(), name));
            return std::nullopt;
        }
        return checkedLength(QString(name), attributes.value(name));
    }

    std::optional<Length> checkedLength(QStringView name, QStringView text)
    {
        const std::optional<Length> length = parseLength(text);
        if (!length) {
            fail(QStringLiteral("its %1's %2 \"%3\" is not a length (%4)")
                     .arg(m_xml.name(), name, text.left(40), lengthsText()));
            return std::nullopt;
        }
        // Only the size is limited here, in either direction: a negative length passes, and
        // stockFault() judges it by what it measures.
        if (std::abs(length->mm()) > StockLimits::MaxLength.mm()) {
            fail(QStringLiteral("its %1's %2 \"%3\" is longer than %4 m")
                     .arg(m_xml.name(), name, text.left(40))
                     .arg(StockLimits::MaxLength.mm() / 1000));
            return std::nullopt;
        }
        return length;
    }

    // A missing attribute reads as empty text, fails toInt() and is refused like any bad number.
    // The cap holds for one direction only; nx times ny is checked in stockFault().
    int count(QLatin1StringView name)
    {
        const QStringView text = m_xml.attributes().value(name);
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok || value < 1 || value > StockLimits::MaxLabels) {
            fail(QStringLiteral("its Layout's %1 \"%2\" is not a count of 1 to %3")
                     .arg(name, text.left(40))
                     .arg(StockLimits::MaxLabels));
            return 1;
        }
        return value;
    }

    // Runs of white space inside the value shrink to one space, so names that differ only in
    // spacing come out the same. A missing attribute gives an empty text.
    QString text(QLatin1StringView name) const
    {
        return m_xml.attributes().value(name).toString().simplified();
    }

    // Starts on the Template's start tag and stops at its end tag, or at an XML error. The
    // template's own attributes are read first, because attributes() speaks of the current element
    // and the loop moves on to the children.
    void readTemplate(TemplateFile &out)
    {
        Stock stock;
        stock.file = m_file;
        stock.brand = text("brand"_L1);
        stock.part = text("part"_L1);
        stock.description = text("_description"_L1);
        if (stock.description.isEmpty())
            stock.description = text("description"_L1);
        m_current = stock.name();
        // Without this the previous template's fault would refuse this one too.
        m_fault.clear();
        if (stock.brand.isEmpty() || stock.part.isEmpty())
            fail(QStringLiteral("it has no brand or no part"));
        if (stock.name().size() > 200 || stock.description.size() > 1000)
            fail(QStringLiteral("its name or description is too long"));
        const QString equiv = text("equiv"_L1);
        // An alias offers the sheet of the template it names, so it needs no paper of its own.
        if (equiv.isEmpty())
            readPaper(stock.paper);

        bool otherKinds = false;
        while (m_xml.readNextStartElement()) {
            const QStringView element = m_xml.name();
            if (element == u"Meta") {
                // Categories past the cap are left out without a fault, unlike labels, layouts and
                // markups.
                if (const QString category = text("category"_L1); !category.isEmpty())
                    if (stock.categories.size() < StockLimits::MaxMarkups)
                        stock.categories << category;
                m_xml.skipCurrentElement();
            } else if (element == u"Label-cd" || element == u"Label-rectangle") {
                // A kind past the cap is still read, since readLabel() is what moves the stream
                // past it; it is just not stored.
                if (int(stock.labels.size()) >= StockLimits::MaxLabelKinds)
                    fail(QStringLiteral("it has more than %1 kinds of label")
                             .arg(StockLimits::MaxLabelKinds));
                StockLabel label;
                readLabel(label);
                if (int(stock.labels.size()) < StockLimits::MaxLabelKinds)
                    stock.labels.push_back(std::move(label));
            } else {
                // One label of another kind is enough to keep the whole template off offer, even
                // beside discs or rectangles.
                otherKinds = otherKinds || element.startsWith(u"Label-");
                m_xml.skipCurrentElement();
            }
        }
        // A fault of the XML names the template it was found in.
        if (m_xml.hasError())
            return;
        // The name is copied before m_current is cleared; once cleared, an XML fault between
        // templates is not put down to this one.
        const QString name = m_current;
        m_current.clear();
        if (!equiv.isEmpty()) {
            // The target takes this template's brand: brand "X", part "12" and equiv "10" make "X
            // 12" an alias of "X 10".
            if (m_fault.isEmpty())
                out.aliases.push_back({name, stock.brand + QLatin1Char(' ') + equiv, m_file});
            else
                out.refused << refusal(name);
            return;
        }
        // Round, elliptical and continuous labels: stock this program has no use for.
        if (otherKinds) {
            // Only the name is noted, with no refusal line, even if a fault was found on the way.
            out.notOffered << name;
            return;
        }
        if (stock.labels.empty())
            fail(QStringLiteral("it has no labels"));
        // The geometry is checked only while no fault is known, because after one the lengths may
        // be zero and the counts 1.
        if (m_fault.isEmpty())
            if (const std::optional<QString> fault = stockFault(stock))
                fail(*fault);
        if (m_fault.isEmpty()) {
            out.stocks.push_back(std::move(stock));
        } else {
            out.refused << refusal(name);
            // Noted as well as refused, so that StockList drops an alias of this template without
            // a second line about it.
            out.notOffered << name;
        }
    }

    QString refusal(const QString &name) const
    {
        // With neither brand nor part the name is a single space, shown as "?". The three texts go
        // in with one arg() call, so a "%1" inside a name is not filled in.
        return QStringLiteral("%1: %2: %3")
            .arg(m_file, name.trimmed().isEmpty() ? QStringLiteral("?") : name, m_fault);
    }

    void readPaper(Paper &paper)
    {
        const QString size = text("size"_L1);
        // The paper's name stays empty here, which makes paperText() give its measures instead.
        if (size.isEmpty() || size == u"Other") {
            paper.width = length("width"_L1);
            paper.height = length("height"_L1);
            return;
        }
        const auto known = m_papers.constFind(size);
        if (known == m_papers.cend()) {
            fail(QStringLiteral("its paper \"%1\" is not a size it knows").arg(size.left(40)));
            return;
        }
        paper = *known;
    }

    // Like readTemplate(), takes the element's attributes before stepping into its children, and
    // leaves the stream at the label's end tag.
    void readLabel(StockLabel &label)
    {
        if (m_xml.name() == u"Label-cd") {
            label.shape = LabelShape::Disc;
            label.radius = length("radius"_L1);
            label.hole = length("hole"_L1, false);
            label.cutWidth = optionalLength("width"_L1);
            label.cutHeight = optionalLength("height"_L1);
        } else {
            label.shape = LabelShape::Rectangle;
            label.width = length("width"_L1);
            label.height = length("height"_L1);
            label.round = length("round"_L1, false);
        }
        label.waste = length("waste"_L1, false);

        while (m_xml.readNextStartElement()) {
            const QStringView element = m_xml.name();
            // Folds and other markups are kept in two lists but share one cap.
            const int markups = int(label.folds.size() + label.markups.size());
            if (element == u"Layout") {
                // The braces evaluate from left to right, so a bad nx is reported before a bad ny.
                // A single row or column needs no dy or dx; with nx 2 and no dx, both labels land
                // on the same spot, which the overlap check looks for.
                if (int(label.layouts.size()) >= StockLimits::MaxLayouts)
                    fail(QStringLiteral("a label has more than %1 layouts")
                             .arg(StockLimits::MaxLayouts));
                else
                    label.layouts.push_back({count("nx"_L1), count("ny"_L1), length("x0"_L1),
                                             length("y0"_L1), length("dx"_L1, false),
                                             length("dy"_L1, false)});
            } else if (element.startsWith(u"Markup-") && markups >= StockLimits::MaxMarkups) {
                fail(QStringLiteral("a label has more than %1 markups")
                         .arg(StockLimits::MaxMarkups));
            } else if (element == u"Markup-line") {
                label.folds.push_back(
                    {length("x1"_L1), length("y1"_L1), length("x2"_L1), length("y2"_L1)});
            } else if (element.startsWith(u"Markup-")) {
                Markup markup{element.toString(), {}};
                // Each attribute must be a length; one that is not refuses the template.
                for (const QXmlStreamAttribute &attribute : m_xml.attributes())
                    if (const std::optional<Length> value =
                            checkedLength(attribute.name(), attribute.value()))
                        markup.lengths.emplace_back(attribute.name().toString(), *value);
                label.markups.push_back(std::move(markup));
            }
            // Passes over the element's children and end tag. Without it the loop would take the
            // end tag of a Layout for the label's own and stop early.
            m_xml.skipCurrentElement();
        }
    }

    QXmlStreamReader m_xml;
    QString m_file;
    // A reference, not a copy: the sizes must outlive the reader.
    const PaperSizes &m_papers;
    // The template being read, empty between templates.
    QString m_current;
    // The first fault of the current template; empty means none so far.
    QString m_fault;
    bool m_empty;
};

// A label's box on the paper, from its top-left corner. When round is set the label is a full disc
// and width is its diameter.
struct Box
{
    Length left;
    Length top;
    Length width;
    Length height;
    bool round = false;
};

// How far two labels reach into each other: by the distance of their centres for two discs,
// else by their boxes; at most zero when they do not meet.
Length overlap(const Box &a, const Box &b)
{
    // Half the summed widths is the sum of the radii: two 117 mm discs with centres 120 mm apart
    // give 117 - 120 = -3, a gap of 3 mm.
    if (a.round && b.round) {
        const double dx = ((a.left + a.width / 2) - (b.left + b.width / 2)).mm();
        const double dy = ((a.top + a.height / 2) - (b.top + b.height / 2)).mm();
        return (a.width + b.width) / 2 - Length::mm(std::hypot(dx, dy));
    }
    // Boxes meet only if they do so both ways, hence the smaller figure: 5 mm across and -2 mm
    // down give -2, no overlap. A disc beside a rectangle is measured by its box, corners
    // included.
    const Length across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const Length down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return std::min(across, down);
}

// Checks what one label shows by itself, before its box is placed anywhere.
std::optional<QString> labelFault(const StockLabel &label)
{
    const Length zero;
    if (label.shape == LabelShape::Disc) {
        if (label.radius <= zero)
            return QStringLiteral("a disc has no radius");
        // A hole of zero passes, one as wide as the disc does not.
        if (label.hole < zero || label.hole >= label.radius)
            return QStringLiteral("a disc's hole is not inside it");
        // Each cut side may be as long as the diameter: radius 40 mm allows up to 80 mm.
        if ((label.cutWidth && (*label.cutWidth <= zero || *label.cutWidth > label.radius * 2)) ||
            (label.cutHeight && (*label.cutHeight <= zero || *label.cutHeight > label.radius * 2)))
            return QStringLiteral("a disc is cut to a size it does not fill");
    } else if (label.width <= zero || label.height <= zero || label.round < zero) {
        return QStringLiteral("a label has no width or no height");
    }
    if (label.waste < zero)
        return QStringLiteral("a label's waste is less than nothing");
    if (label.layouts.empty())
        return QStringLiteral("a label has no layout");
    return std::nullopt;
}

} // namespace

// A different root element gives no sizes. An entry without an id, or with a side that is missing,
// malformed, not above zero or too long, is passed over and the rest are still read.
PaperSizes readPaperSizes(const QByteArray &xml)
{
    PaperSizes papers;
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement() || reader.name() != u"Glabels-paper-sizes")
        return papers;
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString id = attributes.value("id"_L1).toString();
        const std::optional<Length> width = parseLength(attributes.value("width"_L1));
        const std::optional<Length> height = parseLength(attributes.value("height"_L1));
        if (reader.name() == u"Paper-size" && !id.isEmpty() && width && height &&
            *width > Length() && *height > Length() && *width <= StockLimits::MaxLength &&
            *height <= StockLimits::MaxLength)
            papers.insert(id, {id, *width, *height});
        reader.skipCurrentElement();
    }
    return papers;
}

TemplateFile readTemplates(const QByteArray &xml, const QString &file, const PaperSizes &papers)
{
    // Checked before any parsing. readTemplateFile() hands over at most one byte more than the
    // cap, which is enough to end up here.
    if (xml.size() > StockLimits::MaxFileBytes) {
        TemplateFile out;
        out.refused << QStringLiteral("%1: it is larger than %2 KiB")
                           .arg(file)
                           .arg(StockLimits::MaxFileBytes / 1024);
        return out;
    }
    return Reader(xml, file, papers).read();
}

TemplateFile readTemplateFile(const QString &path, const PaperSizes &papers)
{
    QFile file(path);
    TemplateFile out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.refused << QStringLiteral("%1: it cannot be read: %2").arg(path, file.errorString());
        return out;
    }
    // One byte past the cap is enough to know the file is too large, however large it is.
    return readTemplates(file.read(StockLimits::MaxFileBytes + 1), path, papers);
}

// The order matters: the label count is bounded before places() makes an entry for each label and
// before the pairs are compared, whose number grows with the square of the count.
std::optional<QString> stockFault(const Stock &stock)
{
    const Length zero;
    if (stock.paper.width <= zero || stock.paper.height <= zero ||
        stock.paper.width > StockLimits::MaxLength || stock.paper.height > StockLimits::MaxLength)
        return QStringLiteral("its paper has no size");
    qint64 labels = 0;
    for (const StockLabel &label : stock.labels) {
        if (std::optional<QString> fault = labelFault(label))
            return fault;
        for (const StockLayout &layout : label.layouts) {
            if (layout.nx < 1 || layout.ny < 1)
                return QStringLiteral("a layout holds no labels");
            // Summed over all kinds and layouts, in 64 bits, and checked after each layout, so the
            // cap is for the whole sheet.
            labels += qint64(layout.nx) * layout.ny;
            if (labels > StockLimits::MaxLabels)
                return QStringLiteral("it holds more than %1 labels").arg(StockLimits::MaxLabels);
        }
    }

    std::vector<Box> boxes;
    for (const LabelPlace &place : stock.places()) {
        const StockLabel &label = stock.labels[place.label];
        boxes.push_back({place.x, place.y, label.boxWidth(), label.boxHeight(), label.isRound()});
    }
    const Length tolerance = StockLimits::Tolerance;
    for (int i = 0; i < int(boxes.size()); ++i) {
        const Box &box = boxes[i];
        // The largest reach over the four edges, negative when the box is well inside. On paper
        // 210 mm wide, a box at 100 mm and 117 mm wide gives 217 - 210 = 7.
        const Length past = std::max({-box.left, -box.top, box.left + box.width - stock.paper.width,
                                      box.top + box.height - stock.paper.height});
        if (past > tolerance)
            return QStringLiteral("label %1 reaches %2 mm past the paper's edge")
                .arg(i + 1)
                .arg(mmText(past));
    }
    // Each pair is compared once. The numbers in the message count from 1 in the order of
    // places().
    for (int i = 0; i < int(boxes.size()); ++i)
        for (int j = i + 1; j < int(boxes.size()); ++j)
            if (const Length by = overlap(boxes[i], boxes[j]); by > tolerance)
                return QStringLiteral("labels %1 and %2 overlap by %3 mm")
                    .arg(i + 1)
                    .arg(j + 1)
                    .arg(mmText(by));
    return std::nullopt;
}
