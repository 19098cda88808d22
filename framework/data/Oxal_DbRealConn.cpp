#include "Oxal_DbRealConn.h"

#include <Oxal_FbError.h>

QString TOxalDbRealConn::attachText() const
{
    return m_server.isEmpty() ? m_database : m_server + u':' + m_database;
}

void TOxalDbRealConn::open()
{
    m_attachment = TOxalFbAttachment::attach(attachText(), m_login);
}

void TOxalDbRealConn::close()
{
    try {
        m_attachment.detach();
    } catch (const EOxalFbError &) {
        // A lost connection has nothing left to close; the attachment is released.
    }
}
