#pragma once

#include "Tavrion_LargeReplyTurns.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>
#include <utility>

struct TOxalReply;
class TTavrionUnsentBytes;

// What a handler writes the value of a large reply into. A reply that a
// client waits for goes in parts as it is written: each time the bytes fill
// a part, that part goes to the client (see TOxalReply::isPart), and the
// server holds no more than a part and what waits for the client, whatever
// the size of the whole. Otherwise, and for the rest after the last part,
// the bytes stay here for the reply itself.
class TTavrionReplyParts final : public QIODevice
{
public:
    // Hands one part to the client and returns once there is room for the
    // next; false when the client has gone.
    using Sender = std::function<bool(const TOxalReply &part)>;

    // `send` empty: the value stays whole.
    // With `turns`, each part after the first is built in a turn of those.
    TTavrionReplyParts(qint64 replyId, qsizetype partBytes, Sender send, TTavrionUnsentBytes &unsent,
                       TTavrionLargeReplyTurns *turns = nullptr);
    ~TTavrionReplyParts() override;

    bool inParts() const { return bool(m_send); }
    qsizetype partBytes() const { return m_partBytes; }
    // Between rows: each full part goes to the client. The part being built
    // is drawn on the budget of unsent bytes from its first byte, and the
    // next one before the full part is handed over, so before any of its
    // rows is read. Throws when that is spent or the client has gone, which
    // ends the reply.
    void sendFullPart();
    // What is left: the whole value, or what follows the last part sent.
    QByteArray takeRest() { return std::exchange(m_bytes, QByteArray()); }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    const qint64 m_replyId;
    const qsizetype m_partBytes;
    const Sender m_send;
    TTavrionUnsentBytes &m_unsent;
    qint64 m_drawn = 0; // on m_unsent, for the part being built and the one handed over
    // Held while the next part is built, not while the client takes one.
    TTavrionLargeReplyTurns::THeld m_turn;
    QByteArray m_bytes;
};
