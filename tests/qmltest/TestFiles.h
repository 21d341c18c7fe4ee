#pragma once

#include <QObject>
#include <QStringList>

// Files as the tests look at them and damage them by hand: digests, the
// numbers of an SQLite header, the names in a directory, and LocalStorage's
// connection to a database closed as at a new start of the program.
class TestFiles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // SHA-256 of the file in hex; empty when it cannot be read.
    Q_INVOKABLE QString sha256(const QString &path) const;
    // The 4-byte big-endian number at offset; -1 when it cannot be read.
    Q_INVOKABLE double number(const QString &path, int offset) const;
    // Writes value as a 4-byte big-endian number at offset.
    Q_INVOKABLE bool setNumber(const QString &path, int offset, double value) const;
    // Appends count zero bytes.
    Q_INVOKABLE bool appendZeros(const QString &path, int count) const;
    Q_INVOKABLE bool remove(const QString &path) const;
    // The names of the files in dir, sorted.
    Q_INVOKABLE QStringList entries(const QString &dir) const;
    // Closes LocalStorage's connection to the database of that name: its
    // next use opens the file again, as a new start of the program would.
    Q_INVOKABLE void closeDatabase(const QString &name) const;
};
