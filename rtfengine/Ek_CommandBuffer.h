#pragma once

#include "Ek_Types.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Payloads of the block records.
struct EkBlockRecord {
    QString formatting;   // text A: the codes that were inside the command
    QString paragraph;    // text B: what the paragraph rule took with it
    qint16 block = 0;
    bool skipWhenTrue = false; // ckIf only
};

struct EkExpressionHead {
    TEkRowContent row;
    bool print = false;
    bool condition = false;
    qint16 block = 0;
};

struct EkCallRecord {
    qint32 function = 0;
    qint32 argCount = 0;
    qint32 parent = 0;
    qint32 position = 0;
    qint32 iif = 0;
};

struct EkRecordHeader {
    qint32 kind = ckBegin;
    qint32 templatePos = 0;
    qint32 skip = 0;
};

// The compiled template: a byte stream of records (header, payload, link)
// with a string table beside it. Integers are 4-byte little-endian unless a
// field says otherwise; records never hold texts, only string-table indexes.
class EkCommandBuffer {
public:
    static constexpr int rowSize = 38;

    EkCommandBuffer();

    void create();
    void free();
    void rewind();

    int AddCmString(const QString &text);
    QString GetCmString(int index) const;

    int position() const { return m_pos; }
    void seek(int position) { m_pos = position; }
    int size() const { return int(m_data.size()); }
    int lastId() const { return m_lastId; }
    int lastFpnt() const { return m_lastFpnt; }
    int recordStart() const { return m_cmPos; }
    int skipValue() const { return m_skip; }

    // Writing; `templatePos` is the template reading position of the report.
    void WriteCmHeader(qint32 kind, int payloadSize, int templatePos);
    void WriteCmLink();
    void WriteCmBegin(int templatePos);
    void WriteCmEnd(int templatePos);
    void WriteCmText(int templatePos);
    void writeEmptyRecord(qint32 kind, int templatePos);
    void WriteCmFormattingOnly(const QString &text, int templatePos);
    void writeBlock(qint32 kind, const EkBlockRecord &record, int templatePos);
    void WriteCmScanNext(qint16 block, int templatePos);
    void WriteCmOperand(qint32 kind, const TEkRowContent &row, int templatePos);
    void WriteCmExpression(const EkExpressionHead &head, int templatePos);
    void WriteCmExpressionEnd(int templatePos);
    void WriteCmCall(const EkCallRecord &call, int templatePos);

    // Reading: the header moves the report's template position (passed by
    // reference) to the record's own and remembers the one before it.
    bool atEnd() const { return m_pos >= m_data.size(); }
    EkRecordHeader ReadCmHeader(int &templatePos);
    void ReadCmLink();
    void skipPayload();
    QString readFormattingOnly();
    EkBlockRecord readBlock(qint32 kind);
    qint16 ReadCmScanNext();
    TEkRowContent ReadCmOperand();
    EkExpressionHead ReadCmExpression();
    EkCallRecord ReadCmCall();
    // Rewrites NField, DefinedType and Defined of the operand record starting
    // at `recordStart`, leaving the read position after that record.
    void PatchCmOperand(int recordStart, qint32 nField, quint8 definedType, bool defined, int &templatePos);

private:
    void writeInt(qint32 value);
    void writeInt16(qint16 value);
    void writeByte(quint8 value);
    void writeBool(bool value) { writeInt(value ? 1 : 0); }
    void writeString(const QString &text) { writeInt(AddCmString(text)); }
    void writeRow(const TEkRowContent &row);
    qint32 readInt();
    qint16 readInt16();
    quint8 readByte();
    bool readBool() { return readInt() != 0; }
    QString readString() { return GetCmString(readInt()); }
    TEkRowContent readRow();

    QByteArray m_data;
    int m_pos = 0;
    QStringList m_strings;
    int m_cmPos = 0;
    qint32 m_lastId = ckBegin;
    int m_lastFpnt = 0;
    qint32 m_skip = 0;
};
