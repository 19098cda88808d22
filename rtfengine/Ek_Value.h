#pragma once

#include <QtCore/QList>

class EkField;
class QByteArray;
class QImage;
class TEkReportVariable;

// One operand, argument or result of an expression: a report variable (named
// or local), a dataset field, a picture or a stream of bytes, or nothing.
struct EkValue {
    enum class Kind : quint8 { Empty, Variable, Field, Picture, Stream };

    Kind kind = Kind::Empty;
    TEkReportVariable *variable = nullptr;
    EkField *field = nullptr;
    QImage *picture = nullptr;
    QByteArray *stream = nullptr;

    static EkValue ofVariable(TEkReportVariable *v) { EkValue r; r.kind = Kind::Variable; r.variable = v; return r; }
    static EkValue ofField(EkField *f) { EkValue r; r.kind = Kind::Field; r.field = f; return r; }
    static EkValue ofPicture(QImage *p) { EkValue r; r.kind = Kind::Picture; r.picture = p; return r; }
    static EkValue ofStream(QByteArray *s) { EkValue r; r.kind = Kind::Stream; r.stream = s; return r; }

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isVariable() const { return kind == Kind::Variable; }
    bool isField() const { return kind == Kind::Field; }
    bool isFieldOrVariable() const { return isField() || isVariable(); }
};

using TEkUDFArgs = QList<EkValue>;
