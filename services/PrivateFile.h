#pragma once

#include <QByteArray>
#include <QString>

// Files the program writes beside the vault (the settings file of a database,
// the device id). Each is written whole to a new file in the same directory,
// mode 0600, and renamed into place: whatever stood at the path (a link
// included) is replaced, never written through, and no reader ever sees half
// a file.
namespace PrivateFile {

// Writes content to path as above. False when it could not be written;
// error then holds the system's reason, and nothing at path has changed.
bool replace(const QString &path, const QByteArray &content, QString *error = nullptr);

// Copies the file at from (not through a link) to a new file at to, where
// nothing may stand yet, mode 0600, its content on the disk when it returns.
// False when it could not be done: error holds the reason, and nothing of
// the copy is left.
bool copyNew(const QString &from, const QString &to, QString *error = nullptr);

// A new empty file beside path, named path and six random characters, mode
// 0600 (never a link's), for another writer to fill before it is renamed
// into place; its name, or an empty text with error set.
QString createBeside(const QString &path, QString *error = nullptr);

// Makes the names in path's directory last a crash (after a rename).
void syncDirectoryOf(const QString &path);

} // namespace PrivateFile
