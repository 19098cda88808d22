#pragma once

#include <QMutex>
#include <QString>

#include <cstdio>

class QHostAddress;

// The server's log: one line per event, with the local time, appended to a
// file or written to standard error. Any thread may write; lines never mix.
class TTavrionLog
{
public:
    // Standard error.
    TTavrionLog();
    ~TTavrionLog();
    TTavrionLog(const TTavrionLog &) = delete;
    TTavrionLog &operator=(const TTavrionLog &) = delete;

    // Appends to `fileName` from now on; false with the reason in `error`.
    bool openFile(const QString &fileName, QString *error);
    // Line breaks inside `text` become blanks, so that an event stays one line.
    void write(const QString &text);

private:
    QMutex m_mutex;
    std::FILE *m_file = nullptr;
};

// How a client's address reads in the log: IPv4 clients of a dual-stack
// listener without their "::ffff:" prefix.
QString Tavrion_AddressText(const QHostAddress &address);
