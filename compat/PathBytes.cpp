#include "compat/PathBytes.h"

#include <QFile>
#include <QTextCodec>

namespace compat {

namespace {

constexpr ushort kKeptByteBase = 0xDC00;

bool isKeptByte(QChar c) {
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

bool localeIsUtf8() {
    const QTextCodec *codec = QTextCodec::codecForLocale();
    return !codec || codec->mibEnum() == 106;
}

// The length of the well-formed UTF-8 sequence at data[i] (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF), 0 when there is
// none; its code point in *code.
int utf8Sequence(const QByteArray &data, int i, uint *code) {
    const auto byte = [&](int k) { return static_cast<uchar>(data.at(k)); };
    const uchar lead = byte(i);
    int length = 0;
    uint value = 0;
    uint least = 0;
    if (lead < 0x80) {
        *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (i + length > data.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *code = value;
    return length;
}

QString fromUtf8KeepingBytes(const QByteArray &bytes) {
    QString out;
    out.reserve(bytes.size());
    for (int i = 0; i < bytes.size();) {
        uint code = 0;
        const int length = utf8Sequence(bytes, i, &code);
        if (length == 0) {
            out += QChar(ushort(kKeptByteBase + static_cast<uchar>(bytes.at(i))));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            out += QChar(QChar::highSurrogate(code));
            out += QChar(QChar::lowSurrogate(code));
        } else {
            out += QChar(ushort(code));
        }
        i += length;
    }
    return out;
}

} // namespace

QString pathFromBytes(const QByteArray &bytes) {
    if (!localeIsUtf8()) {
        // A single-byte locale gives every byte a character; whatever does
        // not come back as it was is kept byte by byte.
        const QString decoded = QFile::decodeName(bytes);
        if (QFile::encodeName(decoded) == bytes)
            return decoded;
    }
    return fromUtf8KeepingBytes(bytes);
}

QByteArray pathBytes(const QString &path) {
    bool keeps = false;
    for (const QChar c : path) {
        if (isKeptByte(c)) {
            keeps = true;
            break;
        }
    }
    if (!keeps)
        return QFile::encodeName(path);
    QByteArray out;
    out.reserve(path.size() * 3);
    QString run;
    const auto flush = [&]() {
        out += run.toUtf8();
        run.clear();
    };
    for (const QChar c : path) {
        if (isKeptByte(c)) {
            flush();
            out += char(c.unicode() - kKeptByteBase);
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

QString pathShown(const QString &path) {
    QString out = path;
    for (QChar &c : out) {
        if (isKeptByte(c))
            c = QChar::ReplacementCharacter;
    }
    return out;
}

int pathToWide(const QString &path, wchar_t *out) {
    int n = 0;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            out[n++] = static_cast<wchar_t>(QChar::surrogateToUcs4(c, path.at(i + 1)));
            ++i;
        } else {
            // A lone surrogate (a kept byte) stays the value it is.
            out[n++] = static_cast<wchar_t>(c.unicode());
        }
    }
    out[n] = L'\0';
    return n;
}

} // namespace compat
