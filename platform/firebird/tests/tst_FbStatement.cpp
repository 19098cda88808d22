/*
 * Tests statements run through the Firebird layer, most of them against one table, KINDS, with
 * columns of many types. Values go in as parameters and come back either as a table image read
 * into memory or as CBOR streamed by Oxal_FbWriteQueryImage, and the two ways are held against
 * each other, budgets included. The attachment opened in initTestCase serves all the tests, and
 * cleanup empties KINDS after each one, so they may reuse the same IDs. Further tests cover
 * prepared statements run again, affected rows, procedure output and the errors of failing
 * statements.
 */
#include "FbTestDatabase.h"

#include "Oxal_FbError.h"
#include "Oxal_FbResultBudget.h"
#include "Oxal_FbStatement.h"
#include "Oxal_TableImage.h"

#include <QCborStreamWriter>
#include <QCborValue>
#include <QDateTime>

#include <functional>

class TstFbStatement : public QObject
{
    Q_OBJECT

private slots:
    // In KINDS only ID is declared not null, so a test can insert ID and the one column it is
    // about and leave the rest NULL.
    void initTestCase()
    {
        QVERIFY(m_database.prepare());
        m_attachment = m_database.create();
        TFbTestDatabase::run(m_attachment, QStringLiteral(
            "create table KINDS (ID integer not null primary key, SMALL_V smallint, INT_V integer, "
            "BIG_V bigint, NUM_V numeric(15,2), DEC_V decimal(18,4), FLOAT_V double precision, "
            "REAL_V float, CHAR_V char(5), TEXT_V varchar(40), DATE_V date, TIME_V time, "
            "STAMP_V timestamp, BOOL_V boolean, MEMO_V blob sub_type text, BIN_V blob sub_type binary, "
            "RAW_V varchar(8) character set octets)"));
        TFbTestDatabase::run(m_attachment, QStringLiteral(
            "create procedure SPLIT_AMOUNT (TOTAL numeric(15,2), PARTS integer) "
            "returns (SHARE numeric(15,2), REST numeric(15,2)) as "
            "begin SHARE = cast(TOTAL / PARTS as numeric(15,2)); REST = TOTAL - SHARE * PARTS; end"));
    }

    // Qt Test calls this after every data row as well, when the test's local transaction has
    // already gone out of scope. Rows left behind would make the next insert of ID 1 fail on the
    // primary key.
    void cleanup()
    {
        TFbTestDatabase::run(m_attachment, QStringLiteral("delete from KINDS"));
    }

    void valueRoundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        // An invalid variant marks the cases where the value should come back as it went in;
        // valueRoundTrip then puts the value itself in its place.
        const QVariant same;
        // Integers come back as qlonglong whatever the width of the column, so the expected value
        // is spelled with that type.
        QTest::newRow("smallint") << "SMALL_V" << QVariant(-32768) << QVariant(qlonglong(-32768));
        QTest::newRow("integer") << "INT_V" << QVariant(2147483647) << QVariant(qlonglong(2147483647));
        QTest::newRow("bigint max") << "BIG_V" << QVariant(qlonglong(9223372036854775807LL)) << same;
        // Written as a subtraction because 9223372036854775808 does not fit a long long, so the
        // lowest value cannot be a plain negated literal.
        QTest::newRow("bigint min") << "BIG_V" << QVariant(qlonglong(-9223372036854775807LL - 1)) << same;
        QTest::newRow("numeric from text") << "NUM_V" << QVariant(QStringLiteral("1234567890123.45")) << same;
        QTest::newRow("numeric negative fraction") << "NUM_V" << QVariant(QStringLiteral("-0.05")) << same;
        // Numerics are read as text with all the digits of their scale: 12 in numeric(15,2)
        // becomes 12.00, and the double 0.1 below becomes 0.10.
        QTest::newRow("numeric from integer") << "NUM_V" << QVariant(12) << QVariant(QStringLiteral("12.00"));
        QTest::newRow("numeric from double") << "NUM_V" << QVariant(0.1) << QVariant(QStringLiteral("0.10"));
        // Eighteen digits, the full width of decimal(18,4) and more than a double can hold
        // exactly, so a detour through floating point would show.
        QTest::newRow("decimal") << "DEC_V" << QVariant(QStringLiteral("-99999999999999.9999")) << same;
        QTest::newRow("double") << "FLOAT_V" << QVariant(1.0 / 3.0) << same;
        QTest::newRow("float") << "REAL_V" << QVariant(0.5) << same;
        // The database pads char(5) with blanks to its full length; the two letters must come back
        // without them.
        QTest::newRow("char padded") << "CHAR_V" << QVariant(QStringLiteral("Αβ")) << same;
        QTest::newRow("greek varchar") << "TEXT_V" << QVariant(QStringLiteral("Δικηγορικό Γραφείο «Τ»")) << same;
        QTest::newRow("empty varchar") << "TEXT_V" << QVariant(QStringLiteral("")) << same;
        QTest::newRow("quote in text") << "TEXT_V" << QVariant(QStringLiteral("O'Brien; drop table KINDS")) << same;
        QTest::newRow("date") << "DATE_V" << QVariant(QDate(2026, 2, 28)) << same;
        QTest::newRow("first date") << "DATE_V" << QVariant(QDate(1, 1, 1)) << same;
        QTest::newRow("database's day zero") << "DATE_V" << QVariant(QDate(1858, 11, 17)) << same;
        // Firebird counts days from 17 November 1858, so this date is stored as -1 and checks that
        // negative day numbers convert.
        QTest::newRow("day before it") << "DATE_V" << QVariant(QDate(1858, 11, 16)) << same;
        QTest::newRow("leap day") << "DATE_V" << QVariant(QDate(2000, 2, 29)) << same;
        QTest::newRow("last date") << "DATE_V" << QVariant(QDate(9999, 12, 31)) << same;
        // Firebird keeps times in ten-thousandths of a second, so 123 ms becomes 1230 units and
        // loses nothing.
        QTest::newRow("time with ms") << "TIME_V" << QVariant(QTime(23, 59, 58, 123)) << same;
        QTest::newRow("timestamp") << "STAMP_V" << QVariant(QDateTime(QDate(1999, 12, 31), QTime(8, 5, 1, 7))) << same;
        QTest::newRow("date into timestamp") << "STAMP_V" << QVariant(QDate(2026, 1, 2))
                                             << QVariant(QDateTime(QDate(2026, 1, 2), QTime(0, 0)));
        QTest::newRow("true") << "BOOL_V" << QVariant(true) << same;
        QTest::newRow("false") << "BOOL_V" << QVariant(false) << same;
        QTest::newRow("memo") << "MEMO_V" << QVariant(QStringLiteral("Γραμμή 1\nΓραμμή 2")) << same;
        // The length is passed because the first byte is zero; without it QByteArray would stop
        // there and the value would have no bytes.
        QTest::newRow("binary blob") << "BIN_V" << QVariant(QByteArray("\x00\x01\xff\xfe", 4)) << same;
        // An octets column holds bytes, not text: it comes back as a QByteArray and keeps its last
        // byte, a blank, which must not be trimmed as padding.
        QTest::newRow("octets") << "RAW_V" << QVariant(QByteArray("\x00\x80 ", 3)) << same;
    }

    void valueRoundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        if (!expected.isValid())
            expected = value;
        QCOMPARE(readBack(column, value), expected);
    }

    void nullRoundTrip_data()
    {
        QTest::addColumn<QString>("column");
        for (const char *column : {"SMALL_V", "INT_V", "BIG_V", "NUM_V", "FLOAT_V", "CHAR_V", "TEXT_V", "DATE_V",
                                   "TIME_V", "STAMP_V", "BOOL_V", "MEMO_V", "BIN_V", "RAW_V"})
            QTest::newRow(column) << QString::fromLatin1(column);
    }

    void nullRoundTrip()
    {
        QFETCH(QString, column);
        const QVariant back = readBack(column, QVariant());
        QVERIFY(back.isNull());
        // NULL has to be an invalid variant, not merely a typed null one. A missing row cannot
        // pass for it either, as readBack then returns a text.
        QVERIFY(!back.isValid());
    }

    // A reply writes its rows straight into CBOR: what arrives is what the
    // rows read as values would have made, NULLs and every kind of column
    // alike, and the reply's budget counts them the same.
    void streamedImageIsTheReadOne_data() { valueRoundTrip_data(); }

    // The first row has at most one column filled besides ID and the second has none, so NULLs are
    // written in all the other columns and also below a value in the same column.
    void streamedImageIsTheReadOne()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        TOxalFbTransaction transaction(m_attachment);
        Oxal_FbExecute(transaction, QStringLiteral("insert into KINDS (ID, %1) values (1, ?)").arg(column), {value});
        Oxal_FbExecute(transaction, QStringLiteral("insert into KINDS (ID) values (2)"));
        const QString sql = QStringLiteral("select * from KINDS order by ID");
        // Zero sets no limit here; the budgets only count, which lets the two totals be compared
        // at the end.
        TOxalFbResultBudget readBudget(0, 0);
        const TOxalTableImage read = Oxal_FbQueryImage(transaction, sql, {}, &readBudget);
        QByteArray streamed;
        TOxalFbResultBudget streamedBudget(0, 0);
        {
            QCborStreamWriter writer(&streamed);
            Oxal_FbWriteQueryImage(writer, transaction, sql, {}, &streamedBudget);
        }
        transaction.rollback();
        TOxalTableImage expected, arrived;
        // The read image is passed through CBOR too, so that both sides have had the same
        // conversion of value types and can be compared directly.
        QVERIFY(Oxal_TableImageFromCbor(Oxal_TableImageToCbor(read), expected));
        QString error;
        QVERIFY2(Oxal_TableImageFromCbor(QCborValue::fromCbor(streamed), arrived, &error), qPrintable(error));
        QCOMPARE(arrived, expected);
        QCOMPARE(streamedBudget.takenBytes(), readBudget.takenBytes());
    }

    // A long result's later rows are fetched on a thread of their own while
    // the earlier ones are written: every row still arrives once, in order
    // and whole, across the point where that starts and every block's edge,
    // and its budget counts what the read rows count.
    void longResultStreamedIsTheReadOne_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("one") << 1;
        // Counts just below, at and just above 2000 catch a row lost or doubled at that edge;
        // 25013 goes far past it and ends on no round number.
        for (const int rows : {1999, 2000, 2001, 2150, 25013})
            QTest::newRow(qPrintable(QString::number(rows))) << rows;
    }

    void longResultStreamedIsTheReadOne()
    {
        QFETCH(int, rows);
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbResultBudget readBudget(0, 0);
        const TOxalTableImage read = Oxal_FbQueryImage(transaction, CountedRows, {rows, 0}, &readBudget);
        QCOMPARE(read.rows.size(), rows);
        // The read image is first checked against what CountedRows computes, for two results wrong
        // in the same way would still equal each other.
        for (int n = 0; n < rows; ++n) {
            QCOMPARE(read.rows.at(n).value(0).toInt(), n);
            QCOMPARE(read.rows.at(n).value(1).toString(), QStringLiteral("Γραμμή %1").arg(n));
        }
        TOxalFbResultBudget streamedBudget(0, 0);
        const TOxalTableImage streamed = streamedImage(transaction, CountedRows, {rows, 0}, &streamedBudget);
        TOxalTableImage expected;
        QVERIFY(Oxal_TableImageFromCbor(Oxal_TableImageToCbor(read), expected));
        QCOMPARE(streamed, expected);
        QCOMPARE(streamedBudget.takenBytes(), readBudget.takenBytes());
    }

    // A long result stopped by its budget, or by a failure of the database
    // past its first rows, ends the reply with that error, and the
    // transaction and the statement go on as after any other.
    void longResultStopsAsAnyOther_data()
    {
        // failingRow counts from 1 while N counts from 0: with 2001 the database has given out
        // 2000 rows, N 0 to 1999, when the division fails. Zero never matches N + 1 and so means
        // no failure.
        QTest::addColumn<int>("failingRow");
        QTest::addColumn<qint64>("maxRows");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("budget among the first rows") << 0 << qint64(1500) << "";
        QTest::newRow("budget past them") << 0 << qint64(9000) << "";
        QTest::newRow("failure past them") << 7000 << qint64(0) << "divide by zero";
        QTest::newRow("failure at a block's start") << 2001 << qint64(0) << "divide by zero";
    }

    void longResultStopsAsAnyOther()
    {
        QFETCH(int, failingRow);
        QFETCH(qint64, maxRows);
        QFETCH(QString, textPart);
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement statement(transaction, CountedRows);
        // Each read gets a budget of its own, so that it is measured from zero. The lambda returns
        // nothing because the QTest macros leave it with a bare return; a failed check there ends
        // the lambda, not the whole test.
        const auto expectStop = [&](const std::function<void(TOxalFbResultBudget &)> &read) {
            TOxalFbResultBudget budget(maxRows, 0);
            try {
                read(budget);
                QFAIL("the whole result was read");
            } catch (const EOxalFbResultTooLarge &) {
                QVERIFY(textPart.isEmpty());
            } catch (const EOxalFbError &error) {
                QVERIFY2(!textPart.isEmpty() && error.message().contains(textPart), qPrintable(error.message()));
            }
        };
        // The second round executes the statement that was stopped in the first, so a cursor or a
        // fetch still open from it would show up here. The plain read in between prepares a
        // statement of its own in the same transaction.
        for (int run = 0; run < 2; ++run) {
            expectStop([&](TOxalFbResultBudget &budget) {
                QByteArray bytes;
                QCborStreamWriter writer(&bytes);
                Oxal_FbWriteQueryImage(writer, statement, {20000, failingRow}, &budget);
            });
            expectStop([&](TOxalFbResultBudget &budget) {
                Oxal_FbQueryImage(transaction, CountedRows, {20000, failingRow}, &budget);
            });
        }
        TOxalFbResultBudget none(0, 0);
        QByteArray bytes;
        QCborStreamWriter writer(&bytes);
        // The same statement, stopped twice by now, must still deliver a complete result: 3000
        // rows, the last with N 2999.
        Oxal_FbWriteQueryImage(writer, statement, {3000, 0}, &none);
        TOxalTableImage image;
        QVERIFY(Oxal_TableImageFromCbor(QCborValue::fromCbor(bytes), image));
        QCOMPARE(image.rows.size(), 3000);
        QCOMPARE(image.rows.last().value(0).toLongLong(), 2999);
        QCOMPARE(Oxal_FbQueryImage(transaction, QStringLiteral("select 1 from rdb$database")).rows.size(), 1);
    }

    void largeBlobsRoundTrip()
    {
        // Both values are larger than the 64 KB a Firebird blob takes in one segment, so they have
        // to travel in several pieces: 300000 bytes here and, for the text, 20000 times six
        // characters, which is 220000 bytes in UTF-8. A piece may then end in the middle of a
        // Greek letter.
        QByteArray bytes(300000, '\0');
        // Steps of 7 run through all 256 byte values before repeating, zero among them, so a
        // conversion to text or a cut at a zero byte would show.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        const QString text = QStringLiteral("Ωμέγα ").repeated(20000);
        TOxalFbTransaction transaction(m_attachment);
        Oxal_FbExecute(transaction, QStringLiteral("insert into KINDS (ID, MEMO_V, BIN_V) values (1, ?, ?)"),
                       {text, bytes});
        const TOxalTableImage back =
            Oxal_FbQueryImage(transaction, QStringLiteral("select MEMO_V, BIN_V from KINDS"));
        QCOMPARE(back.rows[0][0].toString(), text);
        QCOMPARE(back.rows[0][1].toByteArray(), bytes);
    }

    void imageDescribesItsFields()
    {
        TOxalFbTransaction transaction(m_attachment);
        const TOxalTableImage image = Oxal_FbQueryImage(
            transaction, QStringLiteral("select k.ID, k.NUM_V as AMOUNT, k.TEXT_V, k.CHAR_V, k.MEMO_V, k.BIN_V, "
                                        "k.DATE_V, k.BOOL_V, k.BIG_V + 1 as NEXT_BIG from KINDS k"));
        // An alias changes the field's name but not its origin: AMOUNT still points to
        // KINDS.NUM_V. The 40 and 5 are lengths in characters, and only ID, the one column
        // declared not null, is marked true.
        const QList<TOxalImageField> expected = {
            {"ID", "integer", 0, 0, true, "KINDS", "KINDS.ID"},
            {"AMOUNT", "numeric", 0, 2, false, "KINDS", "KINDS.NUM_V"},
            {"TEXT_V", "varchar", 40, 0, false, "KINDS", "KINDS.TEXT_V"},
            {"CHAR_V", "char", 5, 0, false, "KINDS", "KINDS.CHAR_V"},
            {"MEMO_V", "memo", 0, 0, false, "KINDS", "KINDS.MEMO_V"},
            {"BIN_V", "blob", 0, 0, false, "KINDS", "KINDS.BIN_V"},
            {"DATE_V", "date", 0, 0, false, "KINDS", "KINDS.DATE_V"},
            {"BOOL_V", "boolean", 0, 0, false, "KINDS", "KINDS.BOOL_V"},
            {"NEXT_BIG", "bigint", 0, 0, false, "", ""},
        };
        QCOMPARE(image.fields, expected);
        // KINDS is empty at this point, so the field descriptions have to be complete without a
        // single row to derive them from.
        QVERIFY(image.rows.isEmpty());
    }

    void columnsGiveNameAliasAndRelation()
    {
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement statement(transaction, QStringLiteral("select DEC_V as D from KINDS"));
        QCOMPARE(statement.columns().size(), 1);
        const TOxalFbColumn &column = statement.columns().first();
        QCOMPARE(column.name, QStringLiteral("DEC_V"));
        QCOMPARE(column.alias, QStringLiteral("D"));
        QCOMPARE(column.relation, QStringLiteral("KINDS"));
        // Given as a count of decimals; Firebird itself reports the scale of decimal(18,4) as -4.
        QCOMPARE(column.scale, 4);
        QVERIFY(column.nullable);
    }

    void preparedStatementRunsAgainWithNewValues()
    {
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement insert(transaction, QStringLiteral("insert into KINDS (ID, TEXT_V) values (?, ?)"));
        QCOMPARE(insert.parameterCount(), 2);
        for (int id = 1; id <= 3; ++id) {
            insert.execute({id, QStringLiteral("row %1").arg(id)});
            QCOMPARE(insert.affectedRows(), 1);
        }
        TOxalFbStatement select(transaction, QStringLiteral("select TEXT_V from KINDS where ID >= ? order by ID"));
        QStringList texts;
        // The second run starts after the first was fetched to its end. From 2 gives rows 2 and 3,
        // from 3 gives row 3 alone, hence row 3 twice in the list.
        for (int from : {2, 3}) {
            select.execute({from});
            QList<QVariant> row;
            while (select.fetch(row))
                texts.append(row[0].toString());
        }
        QCOMPARE(texts, QStringList({"row 2", "row 3", "row 3"}));
    }

    // Runs whose values keep their types and fit the kept room reuse the
    // parameter message; each run still stores its own values.
    void parameterMessageKeptWhileValuesFit_data()
    {
        QTest::addColumn<QList<QVariantList>>("runs");
        QTest::addColumn<int>("formats");
        const QVariant null;
        // This is 200000 bytes in UTF-8, followed in the first case by a memo of one letter: so
        // large a difference in memo length must not cause a new format.
        const QString memo(100000, u'μ');
        QTest::newRow("same types, texts within the room")
            << QList<QVariantList>{{QStringLiteral("α"), 5, memo}, {QStringLiteral("ββ"), 6, QStringLiteral("m")}} << 1;
        QTest::newRow("a NULL fits any slot")
            << QList<QVariantList>{{QStringLiteral("a"), 5, QStringLiteral("m")}, {null, null, null},
                                   {QStringLiteral("c"), 7, QStringLiteral("n")}} << 1;
        // A slot first filled with NULL does not fit a later value. The text and the memo both
        // change in the second run, yet one rebuild covers them.
        QTest::newRow("a value after a first NULL")
            << QList<QVariantList>{{null, 5, null}, {QStringLiteral("b"), 6, QStringLiteral("m")}} << 2;
        // Forty letters outgrow the room made for one, so the second run builds a new format; the
        // third fits into it.
        QTest::newRow("a text past the room")
            << QList<QVariantList>{{QStringLiteral("a"), 5, null}, {QString(40, u'x'), 6, null},
                                   {QStringLiteral("c"), 7, null}} << 2;
        QTest::newRow("another type")
            << QList<QVariantList>{{QStringLiteral("a"), 5, null}, {QStringLiteral("b"), QStringLiteral("6"), null}} << 2;
    }

    void parameterMessageKeptWhileValuesFit()
    {
        QFETCH(QList<QVariantList>, runs);
        QFETCH(int, formats);
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement insert(transaction,
                                QStringLiteral("insert into KINDS (ID, TEXT_V, INT_V, MEMO_V) values (?, ?, ?, ?)"));
        // The run's index becomes the ID, so ordering by ID gives the rows back in the order of
        // the runs. It is an int each time and thus never forces a new format.
        for (qsizetype i = 0; i < runs.size(); ++i)
            insert.execute(QVariantList{int(i)} + runs.at(i));
        QCOMPARE(insert.parameterFormatsBuilt(), formats);
        const TOxalTableImage back =
            Oxal_FbQueryImage(transaction, QStringLiteral("select TEXT_V, INT_V, MEMO_V from KINDS order by ID"));
        QCOMPARE(back.rows.size(), runs.size());
        for (qsizetype i = 0; i < runs.size(); ++i)
            for (qsizetype column = 0; column < 3; ++column)
                QCOMPARE(back.rows.at(i).at(column).toString(), runs.at(i).at(column).toString());
        transaction.rollback();
    }

    void affectedRowsOfUpdateAndDelete()
    {
        TOxalFbTransaction transaction(m_attachment);
        // IDs 1, 3 and 5 get INT_V 1, so the update touches 3 rows; the first delete takes all 5
        // and the second finds none.
        for (int id = 1; id <= 5; ++id)
            Oxal_FbExecute(transaction, QStringLiteral("insert into KINDS (ID, INT_V) values (?, ?)"), {id, id % 2});
        QCOMPARE(Oxal_FbExecute(transaction, QStringLiteral("update KINDS set INT_V = 7 where INT_V = ?"), {1}), 3);
        QCOMPARE(Oxal_FbExecute(transaction, QStringLiteral("delete from KINDS")), 5);
        QCOMPARE(Oxal_FbExecute(transaction, QStringLiteral("delete from KINDS")), 0);
    }

    void statementReturningOneRow()
    {
        TOxalFbTransaction transaction(m_attachment);
        const TOxalTableImage returned = Oxal_FbQueryImage(
            transaction, QStringLiteral("insert into KINDS (ID, TEXT_V) values (?, ?) returning ID, TEXT_V"),
            {41, QStringLiteral("x")});
        QCOMPARE(returned.rows, QList<QList<QVariant>>({{qlonglong(41), QStringLiteral("x")}}));
    }

    void executeProcedureGivesItsOutputRow()
    {
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement statement(transaction, QStringLiteral("execute procedure SPLIT_AMOUNT(?, ?)"));
        statement.execute({QStringLiteral("100.00"), 3});
        QList<QVariant> row;
        QVERIFY(statement.fetch(row));
        // 100.00 / 3 becomes 33.33, and three such shares make 99.99, leaving 0.01.
        QCOMPARE(row, QList<QVariant>({QStringLiteral("33.33"), QStringLiteral("0.01")}));
        QVERIFY(!statement.fetch(row));
    }

    void failuresThrowFirebirdsText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<QVariant>>("parameters");
        QTest::addColumn<QString>("textPart");
        QTest::addColumn<bool>("fromFirebird");
        QTest::newRow("syntax") << "selec 1 from rdb$database" << QList<QVariant>() << "Token unknown" << true;
        QTest::newRow("unknown table") << "select * from NOWHERE" << QList<QVariant>() << "NOWHERE" << true;
        QTest::newRow("bad number text") << "insert into KINDS (ID, NUM_V) values (1, ?)"
                                         << QList<QVariant>({QStringLiteral("12,5")}) << "conversion" << true;
        QTest::newRow("text too long") << "insert into KINDS (ID, CHAR_V) values (1, ?)"
                                       << QList<QVariant>({QStringLiteral("123456")}) << "truncation" << true;
        QTest::newRow("not null") << "insert into KINDS (ID) values (?)" << QList<QVariant>({QVariant()})
                                  << "ID" << true;
        // This case and the next are refused by the layer itself, so their errors carry no
        // Firebird code; the cases above get theirs from the database.
        QTest::newRow("too few parameters") << "select * from KINDS where ID = ?" << QList<QVariant>()
                                            << "takes 1 parameters, 0 given" << false;
        QTest::newRow("unsupported type") << "select * from KINDS where ID = ?"
                                          << QList<QVariant>({QVariant(QStringList())}) << "QStringList" << false;
    }

    void failuresThrowFirebirdsText()
    {
        QFETCH(QString, sql);
        QFETCH(QList<QVariant>, parameters);
        QFETCH(QString, textPart);
        QFETCH(bool, fromFirebird);
        TOxalFbTransaction transaction(m_attachment);
        try {
            Oxal_FbQueryImage(transaction, sql, parameters);
            QFAIL("the statement ran");
        } catch (const EOxalFbError &error) {
            QVERIFY2(error.message().contains(textPart), qPrintable(error.message()));
            QCOMPARE(error.gdsCode() != 0, fromFirebird);
        }
        // The attachment and the transaction stay usable after a failure.
        QCOMPARE(Oxal_FbQueryImage(transaction, QStringLiteral("select 1 from rdb$database")).rows.size(), 1);
    }

    void duplicateKeyIsToldApart_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same primary key") << "insert into KINDS (ID) values (1)" << true;
        // This breaks a constraint on the same column, yet it must not be taken for a duplicate.
        QTest::newRow("not null") << "insert into KINDS (ID) values (null)" << false;
        QTest::newRow("unknown table") << "insert into NOWHERE (ID) values (1)" << false;
    }

    void duplicateKeyIsToldApart()
    {
        QFETCH(QString, sql);
        QFETCH(bool, duplicate);
        // Inserted before the transaction below starts, so that the first case meets an existing
        // row with the same ID.
        TFbTestDatabase::run(m_attachment, QStringLiteral("insert into KINDS (ID) values (1)"));
        TOxalFbTransaction transaction(m_attachment);
        try {
            Oxal_FbExecute(transaction, sql);
            QFAIL("the statement ran");
        } catch (const EOxalFbError &error) {
            QCOMPARE(error.isDuplicateKey(), duplicate);
        }
    }

    void statementInAFinishedTransactionFails()
    {
        TOxalFbTransaction transaction(m_attachment);
        TOxalFbStatement statement(transaction, QStringLiteral("select ID from KINDS"));
        transaction.commit();
        QVERIFY_THROWS_EXCEPTION(EOxalFbError, statement.execute());
    }

private:
    // As many rows as asked, each with a text, a date, an amount, a NULL
    // now and then and a double; with a failing row above 0 the database
    // fails on that row.
    static inline const QString CountedRows = QStringLiteral(
        "execute block (ROWS_WANTED integer = ?, FAILING integer = ?) returns (N integer, T varchar(60), "
        "D date, A numeric(15,2), MAYBE integer, F double precision) as "
        "begin N = 0; while (N < ROWS_WANTED) do begin "
        "if (N + 1 = FAILING) then N = N / 0; "
        "T = 'Γραμμή ' || N; D = dateadd(mod(N, 900) day to date '2026-01-01'); A = N * 1.25; "
        "MAYBE = iif(mod(N, 7) = 0, null, N); F = N / 3.0; suspend; N = N + 1; end end");

    static TOxalTableImage streamedImage(TOxalFbTransaction &transaction, const QString &sql,
                                         const QList<QVariant> &parameters, TOxalFbResultBudget *budget)
    {
        QByteArray bytes;
        {
            QCborStreamWriter writer(&bytes);
            Oxal_FbWriteQueryImage(writer, transaction, sql, parameters, budget);
        }
        TOxalTableImage image;
        QString error;
        // A function that returns a value cannot use QVERIFY with its bare return, so an
        // unreadable stream is only warned of here and left to the caller's comparison to fail.
        if (!Oxal_TableImageFromCbor(QCborValue::fromCbor(bytes), image, &error))
            qWarning("the streamed image does not read: %s", qPrintable(error));
        return image;
    }

    QVariant readBack(const QString &column, const QVariant &value)
    {
        TOxalFbTransaction transaction(m_attachment);
        // Only the column name is put into the SQL text, as a name cannot be a parameter; the
        // value travels as one.
        Oxal_FbExecute(transaction, QStringLiteral("insert into KINDS (ID, %1) values (1, ?)").arg(column), {value});
        const TOxalTableImage back =
            Oxal_FbQueryImage(transaction, QStringLiteral("select %1 from KINDS where ID = ?").arg(column), {1});
        transaction.rollback();
        // With no row the default text comes back, which keeps a lost row apart from a NULL.
        return back.rows.value(0).value(0, QStringLiteral("no row"));
    }

    TFbTestDatabase m_database;
    // Declared after m_database because members are destroyed in reverse order: the attachment
    // goes before the database object that created it.
    TOxalFbAttachment m_attachment;
};

QTEST_GUILESS_MAIN(TstFbStatement)
#include "tst_FbStatement.moc"
