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

} // namespace PrivateFile
