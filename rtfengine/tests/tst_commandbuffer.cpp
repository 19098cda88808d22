/*
 * Checks the command buffer by writing records, rewinding and reading them back in the same order.
 * A reader takes a record's header first and then the payload that fits its kind, since the next
 * header is found where that payload ends. The tests cover merged text records, record sizes, the
 * string table, patching an operand in place and block records.
 */
#include "Ek_CommandBuffer.h"

#include <QtTest/QtTest>

class TestCommandBuffer : public QObject {
    Q_OBJECT

private slots:
    void consecutiveTextIsOneRecord()
    {
        EkCommandBuffer buffer;
        buffer.WriteCmBegin(1);
        buffer.WriteCmText(5);
        buffer.WriteCmText(9);
        buffer.WriteCmEnd(12);
        buffer.rewind();
        int pos = 0;
        QCOMPARE(buffer.ReadCmHeader(pos).kind, int(ckBegin));
        buffer.ReadCmLink();
        const EkRecordHeader text = buffer.ReadCmHeader(pos);
        QCOMPARE(text.kind, int(ckText));
        // The second text write moved the end of the first record from 5 to 9 instead of adding a
        // record. The text starts at lastFpnt, the position 1 of the begin record.
        QCOMPARE(text.templatePos, 9);
        QCOMPARE(buffer.lastFpnt(), 1);
        buffer.ReadCmLink();
        QCOMPARE(buffer.ReadCmHeader(pos).kind, int(ckEnd));
    }

    void recordsEndWithTheirOwnStart()
    {
        EkCommandBuffer buffer;
        buffer.WriteCmBegin(1);
        // Taken before the write, so it is the offset that recordStart must give back once the
        // call has been read.
        const int start = buffer.position();
        buffer.WriteCmCall(EkCallRecord{-16, 2, 0, 0, 0}, 3);
        buffer.rewind();
        int pos = 0;
        buffer.ReadCmHeader(pos);
        buffer.ReadCmLink();
        const EkRecordHeader header = buffer.ReadCmHeader(pos);
        QCOMPARE(header.skip, 24);
        const EkCallRecord call = buffer.ReadCmCall();
        QCOMPARE(call.function, -16);
        QCOMPARE(call.argCount, 2);
        QCOMPARE(buffer.recordStart(), start);
    }

    void stringTableOutsideGivesEmpty()
    {
        EkCommandBuffer buffer;
        QCOMPARE(buffer.AddCmString(QStringLiteral("a")), 0);
        QCOMPARE(buffer.GetCmString(0), QStringLiteral("a"));
        // With one string stored, -1 and 1 lie just outside either end of the table.
        QCOMPARE(buffer.GetCmString(-1), QString());
        QCOMPARE(buffer.GetCmString(1), QString());
    }

    void patchChangesOnlyTheResolution()
    {
        EkCommandBuffer buffer;
        TEkRowContent row;
        row.stestf = QStringLiteral("\\\\A:NAME\\\\");
        row.Dalias = QStringLiteral("A");
        row.Field = QStringLiteral("NAME");
        row.sout = QStringLiteral("\\b0 ");
        row.fmt = TEkFieldFormat{3, 10, 2};
        const int start = buffer.position();
        buffer.WriteCmOperand(ckField, row, 7);
        // The record takes 16 bytes besides the row itself.
        QCOMPARE(buffer.position() - start, 12 + EkCommandBuffer::rowSize + 4);
        buffer.WriteCmEnd(8);
        int pos = 0;
        // The end record is already behind the operand here, so the patch must keep the record's
        // size. It sets the field number, the defined type and the defined flag; texts, format,
        // ftype and template position 7 must come back as written.
        buffer.PatchCmOperand(start, 4, rcnottext, true, pos);
        buffer.rewind();
        buffer.ReadCmHeader(pos);
        QCOMPARE(pos, 7);
        const TEkRowContent read = buffer.ReadCmOperand();
        QCOMPARE(read.stestf, row.stestf);
        QCOMPARE(read.Dalias, row.Dalias);
        QCOMPARE(read.Field, row.Field);
        QCOMPARE(read.sout, row.sout);
        QCOMPARE(read.fmt.fmtnumber, 3);
        QCOMPARE(read.fmt.precision, 10);
        QCOMPARE(read.ftype, rcsimple);
        QCOMPARE(read.NField, 4);
        QCOMPARE(read.DefinedType, quint8(rcnottext));
        QVERIFY(read.Defined);
        QCOMPARE(buffer.ReadCmHeader(pos).kind, int(ckEnd));
    }

    void blockRecordsRoundTrip()
    {
        EkCommandBuffer buffer;
        buffer.writeBlock(ckIf, EkBlockRecord{QStringLiteral("\\b "), QStringLiteral("\\par"), 3, true}, 4);
        buffer.writeBlock(ckEndScan, EkBlockRecord{QStringLiteral("x"), QString(), 2, false}, 5);
        buffer.rewind();
        int pos = 0;
        QCOMPARE(buffer.ReadCmHeader(pos).skip, 18);
        const EkBlockRecord ifRecord = buffer.readBlock(ckIf);
        QCOMPARE(ifRecord.paragraph, QStringLiteral("\\par"));
        QCOMPARE(ifRecord.block, qint16(3));
        QVERIFY(ifRecord.skipWhenTrue);
        // This header reads correctly only if readBlock consumed the whole payload of the first
        // block.
        QCOMPARE(buffer.ReadCmHeader(pos).kind, int(ckEndScan));
        QCOMPARE(buffer.readBlock(ckEndScan).formatting, QStringLiteral("x"));
        // No end record was written, so atEnd is what tells that the records are used up.
        QVERIFY(buffer.atEnd());
    }
};

QTEST_APPLESS_MAIN(TestCommandBuffer)
#include "tst_commandbuffer.moc"
