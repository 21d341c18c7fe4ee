#pragma once

#include <QString>

// The per-user data directory: the expanded %APPDATA% with "Ormel\Keyloft"
// appended, every byte of the path as the environment gave it. It holds the
// vault's databases and is the user's alone: after links are followed it
// belongs to the effective user, and neither the directory nor any directory
// above it can be changed by another user. A directory above it must belong
// to the user or to root (in a user namespace also to the overflow uid,
// which stands for owners outside it, nearly always the host's root), and
// only a sticky one (where nobody may move another's entries) may be written
// by others or by a group, unless that group has no member but the user (a
// user private group under umask 002). Only an absolute application-data
// directory is used.
namespace DataDirectory {

// The data directory for the engine's offline storage, vetted and made
// ready: every link resolved, made when missing (0700), set to 0700 when it
// exists; LocalStorage's Databases directory in it made and checked the same
// way, and the files there must be the user's and are set to 0600. The whole
// verdict comes first: a start that refuses changes nothing. A mode is never
// set through a link, nor on anything outside the data directory (a
// Databases directory that is a link, a file a link there names, a file with
// another name elsewhere). Empty when the directory cannot be found, made,
// used or trusted, or when a file of the vault would have a path too long to
// be opened; error then names the directory and says why, in the system's
// words where the system refused (paths with every byte kept, see
// compat/PathBytes). The directory is named by its resolved path, or, where
// that path is no text Qt and SQLite would both turn back into its bytes, by
// a descriptor kept open on it for the run ("/proc/self/fd/N"). A directory
// vetted once is given again without a second look for the rest of the run
// (the GUI thread's only).
QString offlineStoragePath(QString *error = nullptr);

// A path the program uses (the data directory's, or one below it) as it
// names the file on disk: the descriptor's path replaced by the directory's
// own, every byte kept (compat/PathBytes), for standard error.
QString realPath(const QString &path);

// realPath as a person can read it (a byte that is no text shown as U+FFFD),
// for windows and the log.
QString shown(const QString &path);

// Removes the program's own temporary files that a program killed while
// writing left in the vetted data directory: the new file of a rebuild and
// its journal (also one beside the file a link in Databases names, and the
// names earlier versions gave it), the copy of a flagged file not yet whole,
// a settings file or device id not yet renamed into place. Only names the
// program makes, only the user's regular files. Call once this program
// holds the directory's lock, before any store opens a database.
void removeLeftovers();

} // namespace DataDirectory
