#pragma once

#include <QtGlobal>

class QString;

// What the framework asks of the host.

// The computer's name; empty when the system does not tell.
QString Oxal_GetComputerName();

// Only the running program carries a version (the application version the
// program sets, up to four numbers); for other files the outputs are left as
// they are and the result is false.
bool Oxal_GetFileVersion(const QString &filePath, quint16 &major, quint16 &minor, quint16 &release, quint16 &build);
// "major.minor.release.build"; "0.0.0.0" for a file without a version.
QString Oxal_GetFileVersionStr(const QString &filePath);

// The IPv4 addresses of the host's own name, in dotted form, joined by the
// separator. Where the name resolves to loopback addresses only (as a Debian
// host name does), the addresses of the host's network interfaces stand in.
QString Oxal_GetLocalIPs(const QString &separator);

// The user's documents folder, without a trailing "/".
QString Oxal_GetDocumentsFolder();

// The framework's code of a Windows version (3051 ... 6010, -1 for anything
// else); on other systems -1.
int Oxal_WindowsVersionCodeOf(int major, int minor, bool ntPlatform);
int Oxal_WindowsVersionCode();
