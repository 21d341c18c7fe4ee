#pragma once

#include <QByteArray>
#include <QString>

// Files the program writes beside the vault (the settings file of a database,
// the device id, the copy of a flagged vault, a rebuilt vault). Each is
// written whole to a new file of its own in the same directory, mode 0600,
// and renamed into place: whatever stood at the path (a link included) is
// replaced, never written through, and no reader ever sees half a file. A
// program killed meanwhile leaves only the new file under its temporary
// name (replace: the file's and ".XXXXXX", six random letters or digits;
// createBeside: see there). Paths are as compat/PathBytes makes them.
namespace compat::PrivateFile {

// Writes content to path as above (the new file is path and ".XXXXXX", six
// random characters). False when it could not be written; error then holds
// the system's reason, and nothing at path has changed.
bool replace(const QString &path, const QByteArray &content, QString *error = nullptr);

// Copies the file at from to a new file at to, where nothing may stand yet,
// mode 0600: the copy is written beside to under a name of createBeside's,
// put on the disk, and only then given the name to (never over anything
// that appeared there meanwhile). False when it could not be done: error
// holds the reason, and nothing of the copy is left.
bool copyNew(const QString &from, const QString &to, QString *error = nullptr);

// A new empty file beside path, mode 0600 (never a link's), for another
// writer to fill before it is renamed into place; its name, or an empty text
// with error set. The name is as long as path's own when that has more than
// seven characters (its last seven replaced by "~" and six random
// characters), so that a path SQLite opens has a new file SQLite opens too.
QString createBeside(const QString &path, QString *error = nullptr);

// Whether name (a file name, no directory) is one that createBeside makes
// for the file named target in the same directory, or the journal SQLite
// keeps beside such a file ("-journal").
bool isBesideOf(const QString &name, const QString &target);

// Renames from to to, where nothing may stand: false (errno EEXIST) when
// something does.
bool renameNew(const QString &from, const QString &to);

// Makes the names in path's directory last a crash (after a rename).
void syncDirectoryOf(const QString &path);

} // namespace compat::PrivateFile
