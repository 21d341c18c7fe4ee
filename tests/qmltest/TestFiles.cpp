#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>

QString TestFiles::sha256(const QString &path) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return QString::fromLatin1(hash.result().toHex());
}

double TestFiles::number(const QString &path, int offset) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(offset))
        return -1;
    const QByteArray b = f.read(4);
    if (b.size() != 4)
        return -1;
    return double(quint32(quint8(b[0])) << 24 | quint32(quint8(b[1])) << 16 |
                  quint32(quint8(b[2])) << 8 | quint32(quint8(b[3])));
}

bool TestFiles::setNumber(const QString &path, int offset, double value) const {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(offset))
        return false;
    const auto v = quint32(value);
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return f.write(b, 4) == 4 && f.flush();
}

bool TestFiles::appendZeros(const QString &path, int count) const {
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(QByteArray(count, '\0')) == count && f.flush();
}

bool TestFiles::remove(const QString &path) const {
    return QFile::remove(path);
}

QStringList TestFiles::entries(const QString &dir) const {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void TestFiles::closeDatabase(const QString &name) const {
    // LocalStorage names its connection after the MD5 of the database's name.
    const QString connection = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5).toHex());
    if (QSqlDatabase::contains(connection))
        QSqlDatabase::database(connection, false).close();
}
