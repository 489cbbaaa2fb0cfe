#pragma once

// Titles in the scripts beyond Latin, Greek and Cyrillic, and short sheets in legacy Chinese
// encodings that uchardet guesses wrong.

#include <QByteArray>
#include <QString>

namespace scripts {

struct Title
{
    const char *script;
    QString text;
};

inline const Title Titles[] = {
    {"Japanese", QStringLiteral("夜の歌")},
    {"Chinese, simplified", QStringLiteral("晴天简体")},
    {"Chinese, traditional", QStringLiteral("七里香繁體")},
    {"Korean", QStringLiteral("아리랑")},
    {"Arabic", QStringLiteral("أغنية الصباح")},
    {"Hebrew", QStringLiteral("שיר הבוקר")},
    {"Hindi", QStringLiteral("सुबह का गीत")},
    {"Thai", QStringLiteral("เพลงยามเช้า")},
};

// The marks a right-to-left title is drawn between on a line: first strong isolate, pop
// isolate, right-to-left mark.
inline const QString Fsi = QStringLiteral("\u2068");
inline const QString Pdi = QStringLiteral("\u2069");
inline const QString Rlm = QStringLiteral("\u200F");

// A character no face a fresh set-up installs has: the first of the private use area.
inline const QString Undrawable = QStringLiteral("\uE000");

// One track each: "晴天" in GBK, which uchardet takes for a Greek code page, and "七里香" in
// Big5, which it cannot place at all.
inline const QByteArray GbkSheet =
    "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"\xC7\xE7\xCC\xEC\"\n"
    "    INDEX 01 00:00:00\n";
inline const QString GbkTitle = QStringLiteral("晴天");
inline const QByteArray Big5Sheet = "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"\xA4"
                                    "C\xA8\xBD\xAD\xBB\"\n    INDEX 01 00:00:00\n";
inline const QString Big5Title = QStringLiteral("七里香");

} // namespace scripts
