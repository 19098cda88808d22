#pragma once

#include <QString>
#include <QVariant>

class QIODevice;

// The data types a parameter of the direct SQL layer knows of. A parameter
// starts `Unknown` and takes the type of what it is given; `Blob` and `Memo`
// decide how a value is stored.
enum class TOxalDbParamType { Unknown, Blob, Memo };

// One named parameter of a direct query. A name used more than once in the
// statement is one parameter, bound in every place.
class TOxalDbParam
{
public:
    explicit TOxalDbParam(const QString &name = {}) : m_name(name) {}

    const QString &Name() const { return m_name; }
    TOxalDbParamType DataType() const { return m_dataType; }
    void setDataType(TOxalDbParamType type) { m_dataType = type; }

    // An array of bytes makes the parameter a blob first; a blob takes the
    // value's bytes, a memo its text, any other parameter the value itself.
    void setValue(const QVariant &value);
    const QVariant &Value() const { return m_value; }
    void Clear() { m_value = QVariant(); }
    bool IsNull() const { return m_value.isNull(); }
    // The rest of `stream` as the value of a blob or memo of `blobType`.
    void LoadFromStream(QIODevice &stream, TOxalDbParamType blobType);

private:
    QString m_name;
    TOxalDbParamType m_dataType = TOxalDbParamType::Unknown;
    QVariant m_value;
};
