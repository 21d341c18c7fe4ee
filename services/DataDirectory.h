#pragma once

#include <QString>

// The per-user data directory: the expanded %APPDATA% with "Ormel\Keyloft"
// appended. It holds the vault's databases and is the user's alone: after
// links are followed it belongs to the effective user and neither group nor
// others may write it, nor any directory above it (but a sticky one such as
// /tmp), so that no one else can put files in it or swap it for another. Only
// an absolute application-data directory is used.
namespace DataDirectory {

// The data directory with every link resolved, made when missing (0700) and
// set to 0700 when it exists; LocalStorage's Databases directory in it is
// made and checked the same way, and the files there must be the user's and
// are set to 0600. Empty when the directory cannot be found, made, used or
// trusted, or when the vault file's path would be too long for SQLite; error
// then names the directory and says why, in the system's words where the
// system refused. Nothing is made or changed in a directory that is refused.
// A directory vetted once is given again without a second look for the rest
// of the run (the GUI thread's only).
QString offlineStoragePath(QString *error = nullptr);

} // namespace DataDirectory
