#pragma once

#include <Oxal_DbConnection.h>

class TOxalScript;

// The scripts' direct connection to the office's own database. It carries
// the installation's password for that database, which no script may read:
// its script class answers DbPassword empty, however a script reaches the
// connection (a set's or a transaction's Connection, an event's Sender).
class TOfficeDbConnection : public TOxalDbConnection
{
    Q_OBJECT
public:
    using TOxalDbConnection::TOxalDbConnection;

    // The class and what it hides, after the direct SQL layer's classes.
    static void Declare(TOxalScript &script);
};
