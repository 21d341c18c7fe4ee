#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes, and not every byte sequence is text: a directory
// named in Latin-1 under a UTF-8 locale holds bytes that no character
// stands for. Qt's own conversion puts U+FFFD in their place, and the path
// it gives back leads elsewhere. These conversions keep every byte: a byte
// that is not part of a character in the locale's encoding becomes one of
// the lone surrogates U+DC80..U+DCFF (which no real text holds) and turns
// back into that byte, so that a path read from the environment is the path
// used.
namespace compat {

// The path for the bytes given, every byte kept as above.
QString pathFromBytes(const QByteArray &bytes);

// The bytes of a path made by pathFromBytes (or of any text).
QByteArray pathBytes(const QString &path);

// The path as a person can read it: each kept byte shown as U+FFFD.
QString pathShown(const QString &path);

// Writes path as wide characters (UCS-4, what wchar_t holds here) to out,
// kept bytes included, followed by a zero; returns the number of characters
// written before the zero. out must hold path.size() + 1 characters.
int pathToWide(const QString &path, wchar_t *out);

} // namespace compat
