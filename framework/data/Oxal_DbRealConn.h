#pragma once

#include <Oxal_FbAttachment.h>
#include <Oxal_FbLogin.h>

#include <QString>

// The wrapped connection of the Firebird road: the parameters last applied
// and, while connected, the attachment. The database is an embedded path
// when no server is named, else Firebird's "host/port:file".
class TOxalDbRealConn
{
public:
    explicit TOxalDbRealConn(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }

    void setDatabase(const QString &database) { m_database = database; }
    const QString &database() const { return m_database; }
    // "host/port", or empty for the embedded engine.
    void setServer(const QString &server) { m_server = server; }
    const QString &server() const { return m_server; }
    void setLogin(const TOxalFbLogin &login) { m_login = login; }
    QString attachText() const;

    // Throws EOxalFbError when the database refuses.
    void open();
    void close();
    bool isConnected() const { return m_attachment.isAttached(); }
    const TOxalFbAttachment &attachment() const { return m_attachment; }

private:
    QString m_name;
    QString m_database;
    QString m_server;
    TOxalFbLogin m_login;
    TOxalFbAttachment m_attachment;
};
