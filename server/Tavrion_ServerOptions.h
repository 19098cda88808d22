#pragma once

#include "Tavrion_Log.h"
#include "Tavrion_LoginThrottle.h"
#include "Tavrion_Schema.h"

#include <Oxal_FbLogin.h>

#include <QHostAddress>
#include <QString>

#include <algorithm>
#include <memory>
#include <mutex>

class TTavrionAttachmentPool;
class TTavrionLargeReplyTurns;
class TTavrionUnsentBytes;

struct TTavrionServerOptions
{
    QString database;           // an embedded path, or host:path on a Firebird server
    // Who the server's own attachments are: the database's owner. The
    // embedded engine takes the name alone; a Firebird server wants its
    // password too.
    TOxalFbLogin owner;
    quint16 port = 10021;       // 0: any free port
    // The address listened on: every address of the machine, as an office's
    // server must be reached from the workstations, unless one is named.
    QHostAddress listenAddress = QHostAddress::Any;
    bool compress = false;      // deflate every frame sent, not only to clients that deflate theirs
    QString adminPassword;      // needed only when the database is created
    // Whether a database the server creates waits for the disk at every
    // commit; off only for a throw-away database, as a test's, which is then
    // made in a fraction of the time.
    bool forcedWrites = true;
    // Where the server's own Firebird root goes (see Oxal_FbPrepareRoot);
    // empty: the user's cache folder.
    QString firebirdRootParent;
    // The middleware cluster whose subjects carry asynchronous replies.
    QString cluster = QStringLiteral("VELL_CLUSTER");
    // The only folder that backups are written to; empty: backups are refused.
    QString backupFolder;
    // Held by the one backup that runs; made by the server for its connections.
    std::shared_ptr<std::mutex> backupTurn;
    // The server's log file; empty: standard error.
    QString logFile;
    // Where every connection writes its log lines; the server opens logFile into it.
    std::shared_ptr<TTavrionLog> log = std::make_shared<TTavrionLog>();
    // The schema scripts a new database is made from and an older one is
    // brought up to.
    QString schemaFolder = TavrionBuiltInSchema;
    // The database user, and its password on a Firebird server, that runs
    // the clients' statements; each logged-in user adds his own SQL role.
    // On a Firebird server the user is set up at every start, with a fresh
    // random password when none is given.
    QString clientUser = QStringLiteral("TAVRION_CLIENT");
    QString clientPassword;
    // Clients served at once; one more is answered with an error and closed.
    int maxConnections = 200;
    // Connections that have not logged in yet may be held open only so long
    // and only so many, so that nobody who reaches the port can keep the
    // office's users out: in all (0: a quarter of maxConnections) and from
    // one remote address.
    int loginTimeoutSeconds = 15;
    int maxBeforeLogin = 0;
    int maxBeforeLoginPerAddress = 8;
    // While more than half of those places are taken, a connection that has
    // sent nothing for this long gives its place up.
    int beforeLoginQuietMs = 2000;
    // Connections logged in as one user at once, so that a script or a
    // stuck workstation logging in again and again keeps nobody else out.
    int maxConnectionsPerUser = 10;
    // How long refused logins make the next ones of their name or address
    // wait (see TTavrionLoginThrottle); tests that count guesses shorten it.
    TTavrionLoginDelays loginDelays;
    // What one client may leave unread of the replies and notices sent to
    // it; past it the client counts as stalled and is dropped rather than
    // let it hold the server's memory.
    qint64 maxUnreadBytes = 64 * 1024 * 1024;
    // What the server may hold of replies and notices not yet sent, for all
    // its clients together (0: an eighth of the machine's memory). While it
    // is spent a large reply is refused ("the server is busy sending; try
    // again"); small replies, logins and notices still pass. Counted in
    // `unsent`, which the server makes.
    qint64 maxUnsentBytes = 0;
    std::shared_ptr<TTavrionUnsentBytes> unsent;
    // The turns of the large replies at the database (see
    // TTavrionLargeReplyTurns), which the server makes.
    std::shared_ptr<TTavrionLargeReplyTurns> largeReplies;
    // Messages one client may publish in a second; the rest of that second's
    // are refused ("try again"), so that one client in a loop can't fill
    // every other client's queue. A publication whose copies for all its
    // subscribers pass what the budget of unsent bytes has left is refused
    // the same way, unless it is small.
    int maxPublicationsPerSecond = 200;
    // TCP keepalive: a client whose machine has gone silent for this long is
    // probed, and dropped with its locks and login row when the probes stay
    // unanswered (20 + 3 x 10 seconds: within a minute).
    int keepAliveIdleSeconds = 20;
    int keepAliveIntervalSeconds = 10;
    int keepAliveProbes = 3;
    // The rows and bytes (roughly, as held in memory) that the results of
    // one reply may take; a query beyond either is stopped on the database
    // and answered with an error. A reply that goes in one frame takes at
    // most 64 MB whatever this says: the server holds it whole.
    qint64 maxReplyRows = 500000;
    qint64 maxReplyBytes = 1024LL * 1024 * 1024;
    // A client's query result larger than this goes in parts of this size
    // as it is read (0: every reply in one frame), so that the server holds
    // one part and the few that wait for the client, not the whole result,
    // and the client reads the first rows while the server reads the rest.
    qint64 replyPartBytes = 16 * 1024;
    // A client that takes nothing of a reply in parts for this long counts
    // as stalled and is dropped.
    int maxReaderStallSeconds = 60;
    // A session that sends no request for this long ends: its next request
    // is answered "not logged in" (0: sessions never end while connected).
    int sessionIdleSeconds = 12 * 60 * 60;

    // Attachments opened ahead of the logins that need them (see
    // TTavrionAttachmentPool), sized to the burst of logins the office
    // expects: of the server's own (-1: a quarter of the connections that
    // may log in at once), and for each user who may log in, with his role
    // (-1: as many as the server's own, shared out among those users, at
    // least one each). Each one open costs the engine memory, and its
    // closing at a stop as much time as its opening. 0 and 0: none; each
    // login opens its own.
    int spareOwnerAttachments = -1;
    int spareClientAttachments = -1;
    // How long a start waits for the spares before it listens.
    int spareWarmUpSeconds = 30;
    // Users who come or go, rights that change and an engine that restarted
    // while nobody logged in are seen by the spares within this.
    int spareRefreshMs = 5000;
    // The attachment pool the server makes for its connections.
    std::shared_ptr<TTavrionAttachmentPool> attachments;

    // maxBeforeLogin as it holds: never none at all.
    int beforeLoginCap() const { return maxBeforeLogin > 0 ? maxBeforeLogin : std::max(1, maxConnections / 4); }
    int spareOwners() const
    {
        return spareOwnerAttachments >= 0 ? spareOwnerAttachments : std::max(1, beforeLoginCap() / 4);
    }
};
