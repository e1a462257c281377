#pragma once
// The 255-character limits cut texts by UTF-16 units, as the limits were always counted,
// but never between the two halves of a character outside the Basic Multilingual Plane
// (an emoji): half a pair is no character and would be saved and printed as garbage.
#include <QString>
#include <QStringView>

// The first `n` units of `text`, or one fewer when the cut would split a surrogate pair.
inline QStringView leftOnCharacter(QStringView text, qsizetype n)
{
    if (n >= text.size())
        return text;
    if (n > 0 && text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    return text.left(n);
}

inline QString leftOnCharacter(const QString &text, qsizetype n)
{
    return n >= text.size() ? text : leftOnCharacter(QStringView(text), n).toString();
}
