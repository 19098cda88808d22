#include "Tavrion_ReplyParts.h"

#include "Tavrion_RequestError.h"
#include "Tavrion_UnsentBytes.h"

#include <Oxal_FbResultBudget.h>
#include <Oxal_WireForms.h>

#include <algorithm>
#include <utility>

TTavrionReplyParts::TTavrionReplyParts(qint64 replyId, qsizetype partBytes, Sender send, TTavrionUnsentBytes &unsent,
                                       TTavrionLargeReplyTurns *turns)
    : m_replyId(replyId)
    , m_partBytes(std::max<qsizetype>(1, partBytes))
    , m_send(std::move(send))
    , m_unsent(unsent)
    , m_turn(turns)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The part being built holds its bytes from its first row on. The first
    // counts whatever the budget, so that small replies always pass.
    if (m_send) {
        m_unsent.add(m_partBytes);
        m_drawn = m_partBytes;
    }
}

TTavrionReplyParts::~TTavrionReplyParts()
{
    m_unsent.add(-m_drawn);
}

qint64 TTavrionReplyParts::writeData(const char *data, qint64 size)
{
    m_bytes.append(data, qsizetype(size));
    return size;
}

void TTavrionReplyParts::sendFullPart()
{
    if (!m_send || m_bytes.size() < m_partBytes)
        return;
    m_turn.release();
    while (m_bytes.size() >= m_partBytes) {
        // The next part's bytes, before any of its rows is read.
        if (!m_unsent.take(m_partBytes))
            throw EOxalFbResultTooLarge(TavrionBusySending);
        m_drawn += m_partBytes;
        QByteArray part = m_bytes.first(m_partBytes);
        m_bytes.remove(0, m_partBytes);
        const bool wanted = m_send(TOxalReply::part(m_replyId, std::move(part), false));
        m_unsent.add(-m_partBytes); // the connection counts it from here on, while it waits
        m_drawn -= m_partBytes;
        if (!wanted)
            throw ETavrionRequestError(QStringLiteral("the client has gone"));
    }
    m_turn.acquire();
}
