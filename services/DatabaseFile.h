#pragma once

#include <QString>

// One database of QML's LocalStorage as it lies on disk: the SQLite file
// "<base>.sqlite" and "<base>.ini" beside it. LocalStorage reads the .ini
// before it opens the database and refuses a .sqlite whose .ini is missing
// or lacks the version ("SQL: database version mismatch"); it makes the
// .sqlite a moment before it writes the .ini, so a first start ended in
// between, a full disk or a deleted .ini leave a sound database that
// LocalStorage would never open again. The two files are judged as one here,
// before LocalStorage opens them.
class DatabaseFile {
public:
    enum class State {
        // No file yet, an empty one, or one SQLite reads and finds whole.
        Sound,
        // Another program holds a lock on it.
        InUse,
        // The user may not read it.
        Denied,
        // Not a database SQLite reads, or a damaged one that gives no row.
        Unreadable,
        // SQLite reads it and finds rows in it, but its integrity check
        // flags it (error: what the check found). Its store judges it by
        // the row it reads, and rebuild()s it before writing to it.
        Flagged
    };

    struct Check {
        State state = State::Sound;
        // What the system or SQLite said; empty for a sound file.
        QString error;
    };

    // base: the path without its extension, as LocalStorage names it.
    explicit DatabaseFile(const QString &base);

    // The files of the database of that name under an offline-storage path.
    static DatabaseFile named(const QString &offlineStoragePath, const QString &name);

    // The directory of LocalStorage's files under an offline-storage path.
    static QString directory(const QString &offlineStoragePath);

    // Why a file of this database would have a path SQLite cannot open: the
    // database file and the journal it keeps beside it, which also covers
    // the file a rebuild writes and its journal (names as long as those).
    // The copy a rebuild keeps has a longer name but is written by the
    // program itself, which opens longer paths. Empty when every one can be.
    QString pathTooLong() const;

    QString sqlitePath() const;
    QString iniPath() const;

    // Judges the database file: its permissions, whether SQLite reads it
    // (waiting at most busyTimeoutMs for another program's lock) and SQLite's
    // integrity check; a file the check flags is flagged when SQLite reads
    // every table of it and finds at least one row, else unreadable. A sound
    // or flagged, non-empty file whose .ini is missing or incomplete gets the
    // .ini that LocalStorage writes for a new database of that name, version,
    // description and estimated size. Before that, a lock left beside the
    // .ini by a program killed while LocalStorage wrote it is removed, and so
    // is a link in the .ini's place while there is no database yet (which
    // LocalStorage would write through). Nothing else is written, and nothing
    // at all to a file that is neither sound nor flagged.
    Check prepare(const QString &name, const QString &version, const QString &description,
                  int estimatedSize, int busyTimeoutMs) const;

    struct Rebuilt {
        bool done = false;
        // The copy of the flagged file kept beside it (empty when none was
        // asked for).
        QString copyPath;
        // Why it could not be done; empty when done.
        QString error;
    };

    // Rebuilds a flagged file so that later writes land in a file SQLite
    // finds whole: keeps a copy of it beside it ("<base>.flagged-<date
    // time>.sqlite", mode 0600, under that name only once it is whole; not
    // when keepCopy is false), writes every table and row SQLite reads in it
    // into a new file of the same directory (mode 0600, never through a
    // link), checks that file whole and holding as many rows, and renames it
    // into the file's place; the .ini stays as it is. Where the database
    // file is a link, the file it names is rebuilt so, beside itself, and the
    // link stays (the copy is kept beside the link). LocalStorage's own
    // connection to the file is closed first: it opens the file again at its
    // next use. When anything fails the file is left as it was, and neither
    // the copy nor the new file is left behind.
    Rebuilt rebuild(int busyTimeoutMs, bool keepCopy = true) const;

    // "sound", "inUse", "denied", "unreadable" or "flagged".
    static QString stateName(State state);

private:
    Check judge(int busyTimeoutMs) const;
    Check judgeFlagged(const QString &connection, const QString &findings) const;
    void closeLocalStorageConnection() const;
    QString fileItself(QString *error) const;
    QString copyAside(const QString &file, QString *error) const;
    QString writeRebuilt(const QString &file, int busyTimeoutMs, QString *error) const;
    bool iniComplete(const QString &name, const QString &version) const;
    Check writeIni(const QString &name, const QString &version, const QString &description,
                   int estimatedSize) const;

    QString m_base;
};
