#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QFont;
class QPaintDevice;

// The texts drawn into a PDF, glyph by glyph, in the order Qt's PDF engine meets the glyphs,
// and the text each glyph stands for. Qt's map from a font's glyphs back to text takes, for
// each glyph, the lowest code point the face maps to it: where a face draws 青 and the
// radical ⻘ alike, search and copy give the radical. What was drawn says which it was.
class DrawnText
{
public:
    // One glyph as drawn: the face it came from (an index into faces()) and its index there.
    struct Glyph
    {
        int face = 0;
        unsigned glyph = 0;
    };

    // Lays the text out as QPainter::drawText() does with the font on the device and the
    // painter's direction, and keeps what it draws. A PDF's painter takes the direction from
    // the text: one that opens with a right-to-left mark is laid out right to left.
    void add(const QString &text, const QFont &font, QPaintDevice *device,
             Qt::LayoutDirection direction);
    void clear();

    // The faces in the order first drawn: each font Qt puts in the PDF, in the order it
    // numbers them.
    const std::vector<QString> &faces() const { return m_faces; }
    // Every glyph in the order drawn.
    const std::vector<Glyph> &drawn() const { return m_drawn; }
    // The text a glyph stands for: of the texts it was drawn for, the one it was drawn for most
    // often; empty for a glyph that only adds to another's text.
    QString text(int face, unsigned glyph) const;
    // Whether each glyph stands for one printable ASCII character, which Qt's map already
    // gives it.
    bool plain() const { return m_plain; }

private:
    int faceIndex(const QString &name);
    void stands(int face, unsigned glyph, const QString &text);

    std::vector<QString> m_faces;
    std::vector<Glyph> m_drawn;
    // Per face and glyph, how often it was drawn for each text.
    QHash<quint64, QHash<QString, int>> m_texts;
    bool m_plain = true;
};
